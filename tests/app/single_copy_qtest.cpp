// Starting the game while it runs leaves one running copy: the second start
// asks the first to come forward and ends at once.

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "support/build_paths.h"

class SingleCopyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    QTemporaryDir records_;
    // The test's own process id makes the name unique, so parallel runs do not find each other's
    // copy.
    QString instance_ = QStringLiteral("tolvan5-test-%1").arg(QCoreApplication::applicationPid());

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets both copies start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TOLVAN5_CONFIG_DIR", config_.path());
        // XDG_DATA_HOME points into the temporary folder as well, along with the config folder.
        env.insert("XDG_DATA_HOME", config_.path());
        env.insert("TOLVAN5_INSTANCE", instance_);
        return env;
    }

    bool running() const {
        QLocalSocket probe;
        // The probe connects in the abstract namespace, so the program's server must listen there
        // under the same name.
        probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        probe.connectToServer(instance_);
        // True only once some copy accepts connections within 200 ms.
        return probe.waitForConnected(200);
    }

private slots:
    void initTestCase() {
        // Keep the records of these runs out of the build folder.
        QFile settings(config_.filePath("Tolvan.Dat"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        // Points the records to records_, a temporary folder, so test runs never write them into
        // the build folder.
        settings.write(QStringLiteral("[Kiroku]\nFILE=1\nDriveA=%1\n").arg(records_.path()).toUtf8());
    }

    void secondStartEndsAndLeavesTheFirstRunning() {
        QProcess first;
        first.setProcessEnvironment(environment());
        first.start(TOLVAN_BINARY, {});
        QVERIFY(first.waitForStarted());
        // Gives the first copy up to 20 seconds to start listening.
        QTRY_VERIFY_WITH_TIMEOUT(running(), 20000);

        QProcess second;
        second.setProcessEnvironment(environment());
        QElapsedTimer timer;
        timer.start();
        second.start(TOLVAN_BINARY, {});
        // The second copy must end on its own within 10 seconds, normally and with code 0.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The first copy is still running and still accepts connections.
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(running());

        // Ended and waited for, so no copy outlives the test.
        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }

    void helpListsTheCommands() {
        QProcess help;
        help.setProcessEnvironment(environment());
        help.start(TOLVAN_BINARY, {"--help"});
        QVERIFY(help.waitForFinished(10000));
        QCOMPARE(help.exitCode(), 0);
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        // The help text must list the questions command with its STAGE argument.
        QVERIFY(text.contains("questions STAGE"));
    }
};

// The test itself shows no widgets; only the started copies run the program.
QTEST_GUILESS_MAIN(SingleCopyTest)
#include "single_copy_qtest.moc"
