// A pupil who has just flown round the world watches the closing screen:
// the firework over the world picture, the record that replaces the
// congratulations and fills in one value a second, and "戻る", found by a
// screen reader by its caption, back to the main menu. A result file that
// cannot be read ends the program with its numbered message. At the end
// "賞状をプリント" saves the certificate as a PDF (its figures those on the
// screen, and the same as the certificate command makes from the same
// files) or opens the system's print dialog.
//
// With TOLVAN_SCREENSHOT_DIR set, the firework and the summary are saved as
// PNG files there (tools/take_screenshots.sh runs this under Xvfb).

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "support/error_lines.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/result_records.h"
#include "support/screen_program.h"
#include "tour/certificate.h"
#include "views/tour/closing_screen.h"
#include "support/build_paths.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

ResultRecord Result(std::int16_t mode, const char* date, std::int16_t correct, std::int16_t seconds) {
    // Each result keeps its mode, date, correct count and seconds. The second and third arguments,
    // the passed flag and the time of day are fixed.
    return tolvan::testing::Result(mode, 1, 0, correct, seconds, true, std::string(date) + " 093000 ");
}

// The nine record values, in the order they appear, one per timer tick at 1000 ms.
const char* const kValueNames[] = {"lbl_kiroku_0", "lbl_kiroku_1", "lbl_kiroku_2", "lbl_kiroku_3", "lbl_kiroku_4",
                                   "lbl_kiroku_5", "lbl_kiroku_6", "lbl_kiroku_7", "lbl_kiroku_8"};
// The headings appear together when the record replaces the congratulations. None of them is shown
// during the firework.
const char* const kHeadingNames[] = {"Lbl_Kiroku1",   "lbl_Kiroku2",   "lbl_kiroku3",   "lbl_Kiroku4",
                                     "lbl_Kiroku_s1", "lbl_kiroku_s2", "lbl_kiroku_s3", "lbl_Kiroku5",
                                     "lbl_Kiroku_r1", "lbl_Kiroku_r2", "lbl_kiroku_r3"};

// The node of the accessibility tree below `node` with that name.
QAccessibleInterface* FindAccessible(QAccessibleInterface* node, const QString& name) {
    if (!node) return nullptr;
    // Hidden nodes are skipped, so an invisible control with the same name never matches. The
    // search is depth-first and returns the first visible match.
    if (node->text(QAccessible::Name) == name && !node->state().invisible) return node;
    for (int k = 0; k < node->childCount(); ++k)
        if (QAccessibleInterface* found = FindAccessible(node->child(k), name)) return found;
    return nullptr;
}

// Hanako (player 1) has finished her trip: 86 exams passed of 90, three
// practice sets, from 12 April to 16 May.
struct TripDone : PupilAtScreens {
    TripDone() {
        state.CurrentPlayer = 1;
        // The name keeps its trailing spaces. The firework's name label shows it exactly as
        // stored.
        state.PlayerName = "はなこ      ";
        PlayerRecord& p = state.Players[1];
        p.ExamCount = 90;
        p.ExamPassCount = 86;
        p.PracticeCount = 3;
        p.PracticePassCount = 2;
    }
    // Exam-mode results of 10 and 9 correct average 95 points, and the practice result of 7 gives
    // 70. The seconds 1200 + 1200 + 1325 = 3725 make 1 hour 2 minutes 5 seconds. The 35 days count
    // both the first and the last result's day.
    void writeResults() const {
        std::string bytes;
        bytes += EncodeResultRecord(Result(1, "20240412", 10, 1200));
        bytes += EncodeResultRecord(Result(2, "20240420", 7, 1200));
        bytes += EncodeResultRecord(Result(1, "20240516", 9, 1325));
        records.write("Kiroku50.dat", bytes);
    }
    ClosingScreen* open() {
        navigator.open(ScreenRequest{Screen::Closing});
        // qobject_cast gives null if the navigator shows some other screen. Each caller verifies
        // the result.
        return qobject_cast<ClosingScreen*>(navigator.current());
    }
};

}  // namespace

class ClosingScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void fireworkThenTheRecordValueByValueThenBackToTheMenu();
    void backLeavesDuringTheFirework();
    void anUnreadableResultFileEndsTheProgramWithItsMessage();
    void theCertificateIsSavedWithTheScreensFiguresOrPrinted();
};

void ClosingScreenTest::fireworkThenTheRecordValueByValueThenBackToTheMenu() {
    TripDone trip;
    trip.writeResults();
    // QPointer becomes null once the screen is deleted. This lets the test wait for the screen to
    // leave.
    QPointer<ClosingScreen> screen = trip.open();
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->window()->windowTitle(), QStringLiteral("トルバン５"));
    FireworkCanvas& canvas = screen->canvas();
    QVERIFY(canvas.hasPicture());   // world5.bmp from the program folder
    QVERIFY(canvas.pictureShown());
    QCOMPARE(canvas.geometry(), screen->rect());

    // ---- the firework -------------------------------------------------------
    auto* timer = Child<QTimer>(screen, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    const ClosingView& v = screen->model().view();
    while (v.fireworkTick < 20) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(canvas.boxesDrawn(), 100 * v.fireworkTick);
    QCOMPARE(Text(screen, "lblName"), QStringLiteral("はなこ      "));
    QCOMPARE(Text(screen, "Lbloiwai1"), QStringLiteral("おめでとう！\nよくがんばったね。"));
    QCOMPARE(Text(screen, "lbl_oiwai2"), QStringLiteral("これで、君は小５のトルバンだ！"));
    QVERIFY(Shown(screen, "Lbloiwai1"));
    QVERIFY(Shown(screen, "lbl_oiwai2"));
    QVERIFY(Shown(screen, "cmdCancel"));
    for (const char* name : kHeadingNames) QVERIFY2(!Shown(screen, name), name);
    for (const char* name : kValueNames) QVERIFY2(!Shown(screen, name), name);
    QVERIFY(!Shown(screen, "lbl_kiroku6"));
    Screenshot(screen, "closing-firework.png");

    // ---- the record ---------------------------------------------------------
    while (screen->model().fireworkRunning()) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(v.fireworkTick, 31);
    QCOMPARE(canvas.boxesDrawn(), 3100);
    QVERIFY(!canvas.pictureShown());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(Text(screen, "lblName"), QStringLiteral("はなこの、トルバンへの記録"));
    QVERIFY(!Shown(screen, "Lbloiwai1"));
    QVERIFY(!Shown(screen, "lbl_oiwai2"));
    for (const char* name : kHeadingNames) QVERIFY2(Shown(screen, name), name);
    QCOMPARE(Text(screen, "Lbl_Kiroku1"), QStringLiteral("チャレンジ開始日:"));
    QCOMPARE(Text(screen, "lbl_Kiroku4"), QStringLiteral("試験モードの記録"));

    const QStringList expected = {QStringLiteral("24/04/12"), QStringLiteral(" 35日"),
                                  QStringLiteral("1時間2分5秒"), QStringLiteral("90"),
                                  QStringLiteral("86"),         QStringLiteral(" 95点"),
                                  QStringLiteral("3"),          QStringLiteral("2"),
                                  QStringLiteral(" 70点")};
    // Each tick shows one more value. The footer appears with the ninth value, and the timer stops
    // after it.
    for (int k = 1; k <= 9; ++k) {
        while (v.valuesShown < k) QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        for (int j = 0; j < 9; ++j) QCOMPARE(Shown(screen, kValueNames[j]), j < k);
        QCOMPARE(Text(screen, kValueNames[k - 1]), expected[k - 1]);
        QCOMPARE(Shown(screen, "lbl_kiroku6"), k == 9);
    }
    QVERIFY(!timer->isActive());
    QCOMPARE(Text(screen, "lbl_kiroku6"), QStringLiteral("成績の記録を送るとトルバンとして認定されます。"));
    Screenshot(screen, "closing-summary.png");

    // ---- what a screen reader finds, and "戻る" through it ------------------
    const QStringList names = AccessibleNames(screen);
    for (const QString& text : expected + QStringList{QStringLiteral("戻る"), QStringLiteral("平均点:"),
                                                      QStringLiteral("はなこの、トルバンへの記録")})
        QVERIFY2(names.contains(text), qPrintable(text));
    // The button is found and pressed through the accessibility tree, the way a screen reader
    // would.
    QAccessibleInterface* back =
        FindAccessible(QAccessible::queryAccessibleInterface(screen), QStringLiteral("戻る"));
    QVERIFY(back);
    QCOMPARE(back->role(), QAccessible::Button);
    QVERIFY(back->actionInterface());
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_VERIFY runs the event loop until the screen is deleted.
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(trip.navigator.currentScreen(), Screen::Menu);
    QCOMPARE(trip.exits, 0);
}

void ClosingScreenTest::backLeavesDuringTheFirework() {
    TripDone trip;
    trip.writeResults();
    QPointer<ClosingScreen> screen = trip.open();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    auto* timer = Child<QTimer>(screen, "Timer1");
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // After a single tick the firework is still running when "戻る" is clicked.
    QVERIFY(screen->model().fireworkRunning());
    Click(screen, "cmdCancel");
    // Leaving mid-firework stops the timer as well as closing the screen.
    QVERIFY(!timer->isActive());
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(trip.navigator.currentScreen(), Screen::Menu);
}

void ClosingScreenTest::anUnreadableResultFileEndsTheProgramWithItsMessage() {
    TripDone trip;   // no result file written
    BoxAnswerer boxes;
    QPointer<ClosingScreen> screen = trip.open();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    auto* timer = Child<QTimer>(screen, "Timer1");
    // Ticks until the firework ends, or until the screen leaves or is deleted. With no result
    // file, the missing-file error ends the program.
    while (screen && screen->model().fireworkRunning() && !screen->model().hasLeft())
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // The program ends exactly once, after one message box. The box shows error 53 and names the
    // missing file.
    QTRY_COMPARE(trip.exits, 1);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(QString::fromStdString(tolvan::testing::ErrorLines(boxes.texts[0].toStdString())),
             QStringLiteral("エラー 53: ファイルが見つかりません.\n処理を中止します。"));
    QVERIFY(boxes.texts[0].contains(QStringLiteral("Kiroku50.dat")));
}

namespace {

// A program's standard output; its status must be 0.
QString Output(const QString& program, const QStringList& args, const QProcessEnvironment& env = {}) {
    QProcess process;
    if (!env.isEmpty()) process.setProcessEnvironment(env);
    process.start(program, args);
    // A run that times out after 60 seconds or exits nonzero logs its standard error and returns
    // an empty string. The caller's comparison then fails.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << program << args << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Blankless(QString text) {
    // Removes ASCII white space and the ideographic space, so differences in PDF layout spacing do
    // not count.
    text.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
    return text;
}

}  // namespace

void ClosingScreenTest::theCertificateIsSavedWithTheScreensFiguresOrPrinted() {
    // The PDF checks read text through pdftotext, so the test is skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) QSKIP("poppler-utils is not installed");
    ScreensOnFakes program;
    ProgramState& state = program.world.state;
    // The content beside the program (map, plane, cities); the records in a
    // data folder the certificate command also reads.
    const QString data = QString::fromStdString(program.world.folder.file("data"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/tolvan5")));
    // Maps, plane and cities come from the program folder. The records go under the data folder,
    // where the certificate command looks for them too.
    state.AppPath = TOLVAN_PROGRAM_DIR;
    state.RecordPath = (data + QStringLiteral("/tolvan5")).toStdString();
    QVERIFY(ReadCityTable(state.AppPath + "/city5.dat", state.Cities).ok());
    state.PlayerName = "はなこ      ";
    PlayerRecord& hanako = state.Players[1];
    hanako.Name = state.PlayerName;
    // Laps 1 gives the first-lap phrase in both the suggested file name and the certificate.
    hanako.Laps = 1;
    hanako.ExamCount = 3;
    hanako.ExamPassCount = 2;
    hanako.PracticeCount = 1;
    hanako.PracticePassCount = 1;
    std::string bytes;
    bytes += EncodeResultRecord(tolvan::testing::Result(1, 85, 85, 9, 300, true, "20240412 093000 "));
    bytes += EncodeResultRecord(tolvan::testing::Result(2, 3, 0, 8, 200, true, "20240420 093000 "));
    // The three exam-mode results score 90, 60 and 80, which make 230 over three. The page shows
    // this as 76, dropping the fraction. The practice result is not counted in the exam average.
    bytes += EncodeResultRecord(tolvan::testing::Result(1, 86, 0, 6, 300, false, "20240515 093000 "));
    bytes += EncodeResultRecord(tolvan::testing::Result(1, 86, 86, 8, 300, true, "20240516 093000 "));
    program.world.folder.write("data/tolvan5/Kiroku50.dat", bytes);
    program.world.folder.write("data/tolvan5/Player5.dat", EncodePlayerRecord(hanako));

    program.navigator.open(ScreenRequest{Screen::Closing});
    QPointer<ClosingScreen> screen = qobject_cast<ClosingScreen*>(program.navigator.current());
    QVERIFY(screen);
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    auto* timer = Child<QTimer>(screen, "Timer1");
    auto* button = Child<QPushButton>(screen, "cmdCertificate");
    // The certificate button stays hidden until the footer label appears.
    while (!Shown(screen, "lbl_kiroku6")) {
        QVERIFY(!button->isVisible());
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    }
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("賞状をプリント"));
    QVERIFY(AccessibleNames(screen).contains(QStringLiteral("賞状をプリント")));
    Screenshot(screen, "closing-certificate-button.png");

    // はい, and a place to save it.
    const QString pdf = QString::fromStdString(program.world.folder.file("賞状.pdf"));
    // The first question is answered yes, and the PDF is saved at this path.
    program.world.dialogs.answers = {true};
    program.world.dialogs.savePaths = {pdf.toStdString()};
    Click(screen, "cmdCertificate");
    QCOMPARE(program.world.dialogs.shown.front(), std::string("PDFに保存しますか？（いいえ：印刷する）"));
    QCOMPARE(program.world.dialogs.saveSuggestions, std::vector<std::string>{"賞状_はなこ_世界一周1回目.pdf"});
    QCOMPARE(program.world.dialogs.shown.back(), "賞状をPDFファイルに保存しました。\n" + pdf.toStdString());
    // Saving the certificate leaves the closing screen in place.
    QCOMPARE(program.navigator.current(), screen.data());

    // The PDF says what the screen says.
    const QString page = Blankless(Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    QCOMPARE(Text(screen, "lbl_kiroku_3"), QStringLiteral("3"));
    // The line is built from the screen's own labels, so the PDF must carry the same figures.
    const QString figures = QStringLiteral("これまでの記録試験") + Blankless(Text(screen, "lbl_kiroku_3")) +
                            QStringLiteral("回合格") + Blankless(Text(screen, "lbl_kiroku_4")) +
                            QStringLiteral("回平均点") + Blankless(Text(screen, "lbl_kiroku_5"));
    QCOMPARE(figures, QStringLiteral("これまでの記録試験3回合格2回平均点76点"));
    for (const QString& text : {QStringLiteral("はなこさん"), QStringLiteral("世界一周1回目"), figures,
                                QStringLiteral("令和6年5月16日"), QStringLiteral("めざせ！トルバン(５年用)")})
        QVERIFY2(page.contains(text), qPrintable(text + QStringLiteral(" not in ") + page));

    // The certificate command makes the same page from the same files.
    const QString made = QString::fromStdString(program.world.folder.file("made.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_HOME points the command at the same data folder, and the config folder is kept
    // apart from the user's.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.insert(QStringLiteral("TOLVAN5_CONFIG_DIR"), QString::fromStdString(program.world.folder.file("config")));
    // The command prints nothing when it succeeds. Its PDF text must match the screen's PDF
    // exactly once blanks are removed.
    QCOMPARE(Output(QString::fromUtf8(TOLVAN_BINARY),
                    {QStringLiteral("certificate"), QStringLiteral("--player"), QStringLiteral("1"),
                     QStringLiteral("-o"), made},
                    env),
             QString());
    QCOMPARE(Blankless(Output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), made, QStringLiteral("-")})),
             page);

    // いいえ: the system's print dialog; the adult cancels it.
    QString dialogSeen;
    // The print dialog blocks the click until it closes. A 10 ms timer finds the modal dialog and
    // rejects it.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, &closer, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialogSeen = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    closer.start();
    program.world.dialogs.answers = {false};
    const std::size_t boxes = program.world.dialogs.shown.size();
    Click(screen, "cmdCertificate");
    closer.stop();
    QCOMPARE(dialogSeen, QStringLiteral("QPrintDialog"));
    // Cancelling the print adds no confirmation box, and the button stays available.
    QCOMPARE(program.world.dialogs.shown.size(), boxes + 1);   // only the question
    QVERIFY(button->isVisible());

    Click(screen, "cmdCancel");
    // "戻る" still leads back to the menu after the certificate has been saved or printed.
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(program.navigator.currentScreen(), Screen::Menu);
}

QTEST_MAIN(ClosingScreenTest)
#include "closing_qtest.moc"
