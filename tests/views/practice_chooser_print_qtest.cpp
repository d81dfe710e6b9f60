// Printing from the practice chooser, on its real widgets: "プリント" turns
// print mode on and shows it, a stage button then saves that stage's
// worksheet as a PDF where the save dialog says (はい) or opens the system's
// print dialog (いいえ), and the chooser is back in its ordinary mode.
//
// With TOLVAN_SCREENSHOT_DIR set, the chooser in print mode is saved there.

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/program.h"
#include "core/state/stage_table.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/menu/practice_chooser_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

class PracticeChooserPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void printModeSavesAPdfOrOpensThePrintDialog();
};

void PracticeChooserPrintTest::printModeSavesAPdfOrOpensThePrintDialog() {
    ScreensOnFakes program;
    ProgramState& state = program.world.state;
    for (int k = 1; k <= kStageCount; ++k) {
        state.Order[static_cast<std::size_t>(k)].Stage = static_cast<std::int16_t>(k);
        state.Cities[static_cast<std::size_t>(k)].CityName = "City";
    }
    program.navigator.open(ScreenRequest{Screen::PracticeChooser});
    QPointer<QWidget> chooser = program.navigator.current();
    QVERIFY(qobject_cast<PracticeChooserScreen*>(chooser));
    QVERIFY(QTest::qWaitForWindowExposed(chooser));

    auto* print = Child<QPushButton>(chooser, "cmdPrint");
    QVERIFY(print->isVisible());
    QCOMPARE(print->text(), QStringLiteral("プリント"));
    QVERIFY(AccessibleNames(chooser).contains(QStringLiteral("プリント")));

    // Print mode shows in the subtitle and on the button.
    Click(chooser, "cmdPrint");
    QCOMPARE(Text(chooser, "lblSubTitle"), QStringLiteral("プリントする問題の、種類を選ぼう。"));
    QCOMPARE(print->text(), QStringLiteral("プリントをやめる"));
    QVERIFY(print->isChecked());
    Screenshot(chooser, "practice-chooser-print-mode.png");

    // はい: the save dialog's file gets the sheet of position 1's stage.
    const QString pdf = QString::fromStdString(program.world.folder.file("stage1.pdf"));
    program.world.dialogs.answers = {true};
    program.world.dialogs.savePaths = {pdf.toStdString()};
    Click(chooser, "cmdMondai0");
    QCOMPARE(program.world.dialogs.shown.front(), std::string("PDFに保存しますか？（いいえ：印刷する）"));
    QCOMPARE(program.world.dialogs.saveSuggestions, std::vector<std::string>{StageName(1) + ".pdf"});
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 5000);
    QCOMPARE(program.world.dialogs.shown.back(), "プリントをPDFファイルに保存しました。\n" + pdf.toStdString());
    QCOMPARE(program.navigator.current(), chooser.data());
    QCOMPARE(Text(chooser, "lblSubTitle"), QStringLiteral("練習する問題の、種類を選ぼう。"));
    QVERIFY(!print->isChecked());
    QCOMPARE(print->text(), QStringLiteral("プリント"));

    // いいえ: the system's print dialog; the adult cancels it.
    QString dialogSeen;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, &closer, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialogSeen = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    closer.start();
    Click(chooser, "cmdPrint");
    program.world.dialogs.answers = {false};
    const std::size_t boxes = program.world.dialogs.shown.size();
    Click(chooser, "cmdMondai1");
    closer.stop();
    QCOMPARE(dialogSeen, QStringLiteral("QPrintDialog"));
    QCOMPARE(program.world.dialogs.shown.size(), boxes + 1);   // only the question
    QCOMPARE(program.navigator.current(), chooser.data());
    QVERIFY(!print->isChecked());

    // Back in the ordinary mode, a stage button opens its drill.
    Click(chooser, "cmdMondai2");
    QTRY_VERIFY(program.navigator.current() != chooser.data());
    QCOMPARE(ShownDrill(program.navigator.current()).stage, 3);
}

QTEST_MAIN(PracticeChooserPrintTest)
#include "practice_chooser_print_qtest.moc"
