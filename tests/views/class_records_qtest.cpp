// A teacher looks at the whole class: the records overview offers
// "クラスの成績" only when the drives name several records folders; the
// button opens the class page, whose grid shows every pupil of those
// folders, ten to a page, and Escape (or "閉じる") goes back. Every control
// reaches a screen reader.
//
// With TOLVAN_SCREENSHOT_DIR set, the class page is saved as a PNG there.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/settings_file.h"
#include "core/files/startup.h"
#include "support/qt_test_support.h"
#include "support/result_records.h"
#include "support/screen_program.h"
#include "support/temp_folder.h"
#include "views/records/class_records_screen.h"
#include "views/records/records_overview_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// A records folder of `names`, each with one exam set of stage 12.
std::string RecordsFolder(const TempFolder& root, const std::string& name, const std::vector<std::string>& names,
                          int correct) {
    // create_directories also makes the TempFolder-relative parents, and it succeeds if the folder
    // already exists.
    const std::string folder = root.file(name);
    std::filesystem::create_directories(folder);
    // The encoded player records are joined into one table, written once as Player5.dat after the
    // loop.
    std::string table;
    for (std::size_t k = 0; k < names.size(); ++k) {
        PlayerRecord p;
        p.Name = names[k];
        // Position 2 picks the city in state.Cities[2]. The class page test shows that city and
        // its country in each pupil's place column.
        p.Position = 2;
        p.ExamCount = 1;
        table += EncodePlayerRecord(p);
        // Each pupil's result file is numbered by its place in the folder. The page shows correct
        // as tens: 9 becomes 90 and 6 becomes 60.
        std::ofstream(folder + "/Kiroku5" + std::to_string(k) + ".dat", std::ios::binary)
            << EncodeResultRecord(Result(1, 12, 0, correct, 300, false, "20241104 101500 "));
    }
    std::ofstream(folder + "/Player5.dat", std::ios::binary) << table;
    return folder;
}

QTableWidget* Grid(QWidget* screen) { return Child<QTableWidget>(screen, "msgClass"); }
// Row 0 of the grid is the header row. The pupils start at row 1.
QString Cell(QWidget* screen, int row, int column) { return Grid(screen)->item(row, column)->text(); }

}  // namespace

class ClassRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // The config directory must be set before any settings are written or screens are opened.
    void initTestCase() {
        InstallScreenFont();
        // The settings file of these tests only.
        qputenv("TOLVAN5_CONFIG_DIR", QByteArray::fromStdString(config_.path()));
    }
    void theClassButtonShowsOnlyWithSeveralFolders();
    void teacherPagesThroughTheClassAndGoesBack();

private:
    TempFolder config_;
    // A new SettingsFile is made on each call, always on this test's own config folder.
    SettingsFile settings() const { return SettingsFile(config_.file(kSettingsFileName)); }
};

void ClassRecordsTest::theClassButtonShowsOnlyWithSeveralFolders() {
    TempFolder root;
    const std::string pc1 = RecordsFolder(root, "pc1", {"たろう"}, 5);
    // No drives set, and one drive set: neither case names several folders.
    for (const std::vector<std::string>& drives : std::vector<std::vector<std::string>>{{"", "", ""}, {pc1, "", ""}}) {
        for (std::size_t k = 0; k < 3; ++k) QVERIFY(settings().write("Kiroku", kDriveKeys[k], drives[k]).ok());
        // A fresh program for each configuration, so the overview reads the drives just written.
        PupilAtScreens p;
        p.navigator.open(ScreenRequest{Screen::RecordsOverview});
        QWidget* overview = p.navigator.current();
        QVERIFY(qobject_cast<RecordsOverviewScreen*>(overview));
        // isVisibleTo judges the button against the overview, so it works without the window being
        // exposed.
        QVERIFY(!Child(overview, "cmdClass")->isVisibleTo(overview));
        QVERIFY(!AccessibleNames(overview).contains(QStringLiteral("クラスの成績")));
    }
}

void ClassRecordsTest::teacherPagesThroughTheClassAndGoesBack() {
    TempFolder root;
    // 5 + 5 + 2 pupils make 12, so the class needs two pages of ten.
    const std::string pc1 = RecordsFolder(root, "pc1", {"たろう", "はなこ", "いちろう", "さくら", "けん"}, 6);
    const std::string pc2 = RecordsFolder(root, "pc2", {"あおい", "ゆうと", "みお", "そうた", "ひなた"}, 9);
    const std::string pc3 = RecordsFolder(root, "pc3", {"れん", "ゆい"}, 3);
    QVERIFY(settings().write("Kiroku", "DriveA", pc1).ok());
    QVERIFY(settings().write("Kiroku", "DriveB", pc2).ok());
    QVERIFY(settings().write("Kiroku", "DriveC", pc3).ok());

    PupilAtScreens p;
    // City 2 is the one every pupil's Position names. The place cell shows it as city(country).
    p.state.Cities[2].CityName = "ペキン";
    p.state.Cities[2].CountryName = "中国";
    p.navigator.open(ScreenRequest{Screen::RecordsOverview});
    QWidget* overview = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QVERIFY(Shown(overview, "cmdClass"));
    QVERIFY(AccessibleNames(overview).contains(QStringLiteral("クラスの成績")));
    Click(overview, "cmdClass");

    QWidget* page = p.navigator.current();
    QVERIFY(qobject_cast<ClassRecordsScreen*>(page));
    QCOMPARE(Text(page, "lblTitle"), QStringLiteral("クラスの成績"));
    QCOMPARE(Text(page, "lblRange"), QStringLiteral("1人目から10人目まで（ぜんぶで12人）"));
    // With every folder read, the problems label stays hidden.
    QVERIFY(!Shown(page, "lblProblems"));
    QCOMPARE(Cell(page, 0, 0), QStringLiteral("名前"));
    QCOMPARE(Cell(page, 0, 9), QStringLiteral("苦手な分野"));
    // Sorted by name across the three folders.
    QCOMPARE(Cell(page, 1, 0), QStringLiteral("あおい"));
    // The drive column names the drive whose folder the pupil came from. This pupil's folder is
    // set as DriveB.
    QCOMPARE(Cell(page, 1, 1), QStringLiteral("ドライブB"));
    QCOMPARE(Cell(page, 1, 2), QStringLiteral("ペキン(中国)"));
    QCOMPARE(Cell(page, 1, 7), QStringLiteral("90"));
    QCOMPARE(Cell(page, 1, 8), QStringLiteral("2024/11/04"));
    // The weak-area cell pairs the stage's name with its score of 90.
    QCOMPARE(Cell(page, 1, 9), QStringLiteral("整数のわり算(90)"));
    QCOMPARE(Cell(page, 2, 0), QStringLiteral("いちろう"));
    QCOMPARE(Cell(page, 2, 1), QStringLiteral("ドライブA"));
    QCOMPARE(Cell(page, 2, 7), QStringLiteral("60"));
    // The back button is shown on the first page but cannot be pressed.
    QVERIFY(Shown(page, "cmdPrev") && !Child(page, "cmdPrev")->isEnabled());
    Screenshot(page, "class_records.png");

    // Every button by its caption, the grid by its name, each cell's text.
    const QStringList names = AccessibleNames(page);
    // Only visible buttons are checked. Hidden ones need not be announced.
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisibleTo(page)) QVERIFY2(names.contains(button->text()), qPrintable(button->text()));
    for (const char* text : {"クラスの成績の表", "あおい", "ドライブB", "1人目から10人目まで（ぜんぶで12人）"})
        QVERIFY2(names.contains(QString::fromUtf8(text)), text);

    Click(page, "cmdNext");
    QCOMPARE(Text(page, "lblRange"), QStringLiteral("11人目から12人目まで（ぜんぶで12人）"));
    // The second page holds pupils 11 and 12 in the same name order. The third row's cell is still
    // there with empty text.
    QCOMPARE(Cell(page, 1, 0), QStringLiteral("ゆうと"));
    QCOMPARE(Cell(page, 2, 0), QStringLiteral("れん"));
    QCOMPARE(Cell(page, 2, 1), QStringLiteral("ドライブC"));
    QCOMPARE(Cell(page, 3, 0), QString());
    QVERIFY(!Child(page, "cmdNext")->isEnabled());
    Click(page, "cmdPrev");
    QCOMPARE(Cell(page, 1, 0), QStringLiteral("あおい"));

    // Escape closes the page: back to the overview.
    QVERIFY(QTest::qWaitForWindowActive(page->window()));
    QTest::keyClick(page->window(), Qt::Key_Escape);
    QVERIFY(qobject_cast<RecordsOverviewScreen*>(p.navigator.current()));
    // Escape returned to the overview rather than ending the program.
    QCOMPARE(p.exits, 0);

    // A folder that has gone is named on the page, the others still shown.
    std::filesystem::remove_all(pc3);
    Click(p.navigator.current(), "cmdClass");
    page = p.navigator.current();
    QCOMPARE(Text(page, "lblRange"), QStringLiteral("1人目から10人目まで（ぜんぶで10人）"));
    QVERIFY(Shown(page, "lblProblems"));
    QVERIFY(Text(page, "lblProblems").contains(QStringLiteral("ドライブC")));
    QVERIFY(Text(page, "lblProblems").contains(QStringLiteral("フォルダがありません")));
    // The close button goes back the same way Escape does.
    Click(page, "cmdCancel");
    QVERIFY(qobject_cast<RecordsOverviewScreen*>(p.navigator.current()));
}

QTEST_MAIN(ClassRecordsTest)
#include "class_records_qtest.moc"
