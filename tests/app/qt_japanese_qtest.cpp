// Qt's own dialogs speak Japanese once the program has set up its
// application: the standard buttons of a message box and a button box, and
// the save dialog "CSVで保存" opens, titled and named for everyone's results.
//
// With TOLVAN_SCREENSHOT_DIR set, the save dialog is saved as a PNG there.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/application_setup.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"

using namespace tolvan;
using namespace tolvan::testing;

class QtJapaneseTest : public QObject {
    Q_OBJECT

private slots:
    // Sets up the running QApplication before any test, so every dialog built after it is prepared
    // as the program prepares its own.
    void initTestCase() { SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void standardButtonsAreJapanese();
    void theSaveDialogOfTheRecordsIsJapanese();
};

void QtJapaneseTest::standardButtonsAreJapanese() {
    // Each standard button is paired with the Japanese text it must carry.
    const std::pair<QDialogButtonBox::StandardButton, const char*> buttons[] = {
        {QDialogButtonBox::Cancel, "キャンセル"}, {QDialogButtonBox::Save, "保存"}, {QDialogButtonBox::Close, "閉じる"}};
    QDialogButtonBox box;
    QMessageBox message;
    for (const auto& [which, japanese] : buttons) {
        box.addButton(which);
        // The same value is cast to QMessageBox::StandardButton, since both enums share their
        // button values.
        message.addButton(static_cast<QMessageBox::StandardButton>(which));
        // The '&' mnemonic and everything from '(' on are stripped, so a label with a bracketed
        // accelerator compares on its text alone.
        QCOMPARE(box.button(which)->text().remove(QLatin1Char('&')).section(QLatin1Char('('), 0, 0),
                 QString::fromUtf8(japanese));
        QCOMPARE(message.button(static_cast<QMessageBox::StandardButton>(which))
                     ->text()
                     .remove(QLatin1Char('&'))
                     .section(QLatin1Char('('), 0, 0),
                 QString::fromUtf8(japanese));
    }
}

void QtJapaneseTest::theSaveDialogOfTheRecordsIsJapanese() {
    PupilAtScreens adult;   // the program's own dialogs, not fakes
    adult.navigator.open(ScreenRequest{Screen::RecordsOverview});
    QPointer<QWidget> overview = adult.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(overview));

    QString title, fileName;
    QStringList texts;
    // The click below opens a modal dialog and does not return until it closes, so this timer, run
    // inside the dialog's event loop, reads it and then shuts it.
    QTimer look;
    look.setInterval(20);
    connect(&look, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped first, so the slot does not fire again while it works.
        look.stop();
        // Lets the dialog finish laying out its children before they are read.
        QApplication::processEvents();
        title = dialog->windowTitle();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible()) texts << label->text();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isVisible()) texts << button->text();
        // Only found when the file dialog is Qt's own widget dialog; otherwise fileName stays
        // empty and the comparison below fails.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) fileName = name->text();
        Screenshot(dialog, "records_save_dialog.png");
        // Rejecting closes the dialog, which lets the click return.
        dialog->reject();
    });
    look.start();
    Click(overview, "cmdSaveCsv");
    // The title is only set by the timer's slot, so it being non-empty means the dialog was seen.
    QTRY_VERIFY(!title.isEmpty());

    QCOMPARE(title, QStringLiteral("全員の成績をCSVファイルに保存"));
    QCOMPARE(fileName, QStringLiteral("トルバン成績_全員.csv"));
    // All captions joined with '|' are printed on failure, to show what the dialog actually said.
    const QString shown = texts.join(QLatin1Char('|'));
    // None of the English captions may appear among the visible labels and buttons.
    for (const char* english : {"Look in:", "File name:", "Files of type:", "&Save", "Save", "Cancel"})
        QVERIFY2(!texts.contains(QString::fromUtf8(english)), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("キャンセル")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("保存")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("ファイル名")), qPrintable(shown));
}

QTEST_MAIN(QtJapaneseTest)
#include "qt_japanese_qtest.moc"
