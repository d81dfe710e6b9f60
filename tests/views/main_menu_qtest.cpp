// The main menu on real widgets and the delivered tour: a screen reader
// finds every button and label; the timer draws the tour leg by leg and
// moves the plane, with a review city's warning; the world clock shows its
// seven cities; "?" opens the help; "終わり" and the window's close control
// save the players; without players the pupil cannot study.
//
// With TOLVAN_SCREENSHOT_DIR set, the menu is saved as PNGs there: at a
// review city halfway round the tour, and with the whole route drawn.

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/names.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/menu/main_menu_screen.h"
#include "views/tour/tour_backdrop.h"
#include "support/build_paths.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// The real screens on the delivered tour and pictures, one registered
// player, たろう, and the world clock at 0:30:15 on 15 January 2026 in Tokyo.
struct Program : ScreensOnTour {
    Program() {
        ProgramState& s = world.state;
        s.VersionText = "1.0.0";
        s.Players[1].Position = 12;
        world.zones.times = {
            {"Asia/Tokyo", {2026, 1, 15, 0, 30, 15, 0}},        {"Asia/Singapore", {2026, 1, 14, 23, 30, 15, 0}},
            {"Europe/London", {2026, 1, 14, 15, 30, 15, 0}},    {"America/New_York", {2026, 1, 14, 10, 30, 15, 0}},
            {"Pacific/Honolulu", {2026, 1, 14, 5, 30, 15, 0}},  {"Australia/Sydney", {2026, 1, 15, 2, 30, 15, 0}},
            {"Europe/Moscow", {2026, 1, 14, 18, 30, 15, 0}},
        };
    }
    MainMenuScreen* openMenu() {
        navigator.show(Screen::Menu);
        return qobject_cast<MainMenuScreen*>(navigator.current());
    }
};

QTimer* ScreenTimer(QWidget* screen) { return screen->findChild<QTimer*>(QStringLiteral("Timer1")); }

// Where the model has put a control, in pixels.
QPoint Pixels(MainMenuScreen* menu, TwipPoint at) { return {menu->px(at.x), menu->px(at.y)}; }

}  // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void aScreenReaderFindsEveryButtonLabelAndClockTime();
    void theTimerDrawsTheTourAndMovesThePlane();
    void withoutPlayersStudyAndRecordsCannotBePressed();
    void studyOpensThePlayerSelection();
    void theQuestionMarkOpensTheHelpContents();
    void returningAfterLongUseWarns();
    void theEndAndTheCloseControlSaveThePlayers();
    void theSoundButtonSaysWhatItDoesAndKeepsTheChoice();
};

void MainMenuTest::aScreenReaderFindsEveryButtonLabelAndClockTime() {
    Program p;
    MainMenuScreen* menu = p.openMenu();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
    QVERIFY(menu->hasCloseControl());
    const QStringList names = AccessibleNames(menu);
    for (const char* caption :
         {"勉強をする", "成績を見る", "設定を変える", "地理クイズ", "終わり", "?", "めざせ！　トルバン (５年用)",
          "算数で世界一周", "Ver 1.0.0", "© 2026 トルバン５制作チーム　地図：Natural Earth", "スタート　東京",
          "ヨーロッパ", "アジア", "アフリカ", "北アメリカ", "南アメリカ", "オセアニア", "日本", "シンガポール",
          "ロンドン", "ワシントン", "ハワイ", "キャンベラ", "モスクワ", "12:30am", "11:30 pm", "3:30 pm", "10:30 am",
          "5:30 am", "2:30 am", "6:30 pm"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    QVERIFY(!names.contains(QStringLiteral("クイズ終わり")));
    QVERIFY(!Shown(menu, "cmdQuizEnd"));
    QVERIFY(!Shown(menu, "LblHukushuu"));
    QVERIFY(!Shown(menu, "lblcity2"));
    QVERIFY(Shown(menu, "Image2"));
    QVERIFY(!Shown(menu, "Image3"));
    QVERIFY(!Shown(menu, "Image4"));
    QCOMPARE(Text(menu, "LBLJST0"), QStringLiteral("12:30am"));
    QCOMPARE(Text(menu, "LBLJST3"), QStringLiteral("10:30 am"));

    // Every text on the map fits its label.
    for (const char* name : {"lbl_Europe", "Lbl_Asia", "Lalbl_Africa", "lbl_N_America", "lbl_S_America",
                             "lbl_Auseania", "Label50", "Label51", "Label6", "Label54", "Label53", "Label52",
                             "Label55", "LBLJST0", "LBLJST1", "LBLJST2", "LBLJST3", "LBLJST4", "LBLJST5", "LBLJST6",
                             "LblHukushuu", "LblHukushuu2", "LblHukushuu3", "lblCITY1", "Label1", "Label3",
                             "lblCredit"}) {
        QLabel* label = Child<QLabel>(menu, name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }
    // Every city the tour names fits the line at the bottom, and every
    // fall-back city the warning's line.
    QLabel* city = Child<QLabel>(menu, "lblcityn");
    QLabel* back = Child<QLabel>(menu, "lblModori_city");
    for (int k = 1; k <= kCityCount; ++k) {
        const QString text = QString::fromStdString(CityText(p.world.state.Cities, k));
        QVERIFY2(city->fontMetrics().horizontalAdvance(text) <= city->width(), qPrintable(text));
        QVERIFY2(back->fontMetrics().horizontalAdvance(QStringLiteral("● ") + text) <= back->width(), qPrintable(text));
    }
}

void MainMenuTest::theSoundButtonSaysWhatItDoesAndKeepsTheChoice() {
    QTemporaryDir settings;
    const QByteArray saved = qgetenv("TOLVAN5_CONFIG_DIR");
    qputenv("TOLVAN5_CONFIG_DIR", settings.path().toUtf8());
    {
        Program p;
        MainMenuScreen* menu = p.openMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(AccessibleNames(menu).contains(QStringLiteral("音を消す")));
        QVERIFY(!Child<QPushButton>(menu, "cmdSound")->icon().isNull());
        Click(menu, "cmdSound");
        QVERIFY(!p.world.state.SoundOn);
        QVERIFY(AccessibleNames(menu).contains(QStringLiteral("音を出す")));
        QFile file(settings.filePath(QStringLiteral("Tolvan.Dat")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Tolvan5]\r\nSound=0\r\n"));
        Click(menu, "cmdSound");
        QVERIFY(p.world.state.SoundOn);
        QVERIFY(AccessibleNames(menu).contains(QStringLiteral("音を消す")));
    }
    qputenv("TOLVAN5_CONFIG_DIR", saved);
}

void MainMenuTest::theTimerDrawsTheTourAndMovesThePlane() {
    Program p;
    MainMenuScreen* menu = p.openMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTimer* timer = ScreenTimer(menu);
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1500);
    QLabel* plane = Child<QLabel>(menu, "Image2");
    QCOMPARE(plane->pos(), Pixels(menu, menu->model().view().plane.at));
    QVERIFY(menu->backdrop().route().empty());

    // The first tick of the timer itself: leg 0 from Tokyo to Seoul.
    QTRY_COMPARE_WITH_TIMEOUT(menu->backdrop().route().size(), std::size_t{1}, 4000);
    const RouteGeometry& map = menu->model().geometry();
    QCOMPARE(menu->backdrop().route()[0], map.leg(0));
    const TwipPoint seoul = map.city(1);
    QCOMPARE(plane->pos(), Pixels(menu, {seoul.x - 240, seoul.y - 480}));
    QCOMPARE(Text(menu, "lblcityn"), QStringLiteral("ソウル(韓国)"));
    QVERIFY(Shown(menu, "lblcityn"));
    QCOMPARE(plane->pixmap().cacheKey(), Child<QLabel>(menu, "Image3")->pixmap().cacheKey());

    // Three more ticks: Shanghai, a review city that sends a failed exam
    // back to Seoul, holds the screen for five seconds; the plane flew east.
    for (int k = 0; k < 3; ++k) menu->model().tick();
    QCOMPARE(menu->backdrop().route().size(), std::size_t{4});
    QCOMPARE(Text(menu, "lblcityn"), QStringLiteral("シャンハイ(中国)"));
    for (const char* name : {"LblHukushuu", "LblHukushuu2", "LblHukushuu3", "lblModori_city", "lblcity2"})
        QVERIFY2(Shown(menu, name), name);
    QCOMPARE(Text(menu, "lblModori_city"), QStringLiteral("● ソウル(韓国)"));
    QCOMPARE(Child(menu, "lblcity2")->pos(), Pixels(menu, {seoul.x - 150, seoul.y - 150}));
    QCOMPARE(timer->interval(), 5000);
    QCOMPARE(plane->pixmap().cacheKey(), Child<QLabel>(menu, "Image4")->pixmap().cacheKey());
    menu->model().tick();
    QVERIFY(!Shown(menu, "LblHukushuu"));
    QVERIFY(!Shown(menu, "lblcity2"));
    QCOMPARE(timer->interval(), 1500);

    // Halfway round: Dar es Salaam, a review city that sends the player back
    // to Prague.
    while (menu->model().legCounter() < 43) menu->model().tick();
    QCOMPARE(Text(menu, "lblcityn"), QStringLiteral("ダルエスサラーム(タンザニア)"));
    QCOMPARE(Text(menu, "lblModori_city"), QStringLiteral("● プラハ(チェコ)"));
    QVERIFY(Shown(menu, "LblHukushuu"));
    Screenshot(menu, "main_menu_review_city.png");

    // The whole route, back in Tokyo: the edge leg is drawn as its halves.
    while (menu->model().legCounter() < 86) menu->model().tick();
    QCOMPARE(Text(menu, "lblCITY1"), QStringLiteral("ゴール 東京"));
    QVERIFY(!Shown(menu, "lblcityn"));
    QCOMPARE(menu->backdrop().route().size(), std::size_t{87});
    Screenshot(menu, "main_menu_whole_route.png");
    menu->model().tick();
    QVERIFY(menu->backdrop().route().empty());
    QVERIFY(!plane->isVisible());
    QCOMPARE(Text(menu, "lblCITY1"), QString());
    QVERIFY(!menu->model().touring());
}

void MainMenuTest::withoutPlayersStudyAndRecordsCannotBePressed() {
    Program p;
    p.world.state.PlayerCount = 0;
    MainMenuScreen* menu = p.openMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(!Child<QPushButton>(menu, "cmdStart")->isEnabled());
    QVERIFY(!Child<QPushButton>(menu, "cmdSeiseki")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(menu, "cmdStart"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(menu, "cmdSeiseki"), Qt::LeftButton);
    QCOMPARE(p.navigator.current(), static_cast<ScreenView*>(menu));
    QVERIFY(Child<QPushButton>(menu, "cmdSettei")->isEnabled());
}

void MainMenuTest::studyOpensThePlayerSelection() {
    Program p;
    QPointer<MainMenuScreen> menu = p.openMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Click(menu, "cmdStart");
    QCOMPARE(p.navigator.currentScreen(), Screen::PlayerSelection);
    QTRY_VERIFY(menu.isNull());
}

void MainMenuTest::theQuestionMarkOpensTheHelpContents() {
    Program p;
    MainMenuScreen* menu = p.openMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Click(menu, "cmdHelp");
    QTextBrowser* help = p.help.window();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->source().fileName(), QStringLiteral("index.html"));
    help->close();
    QCOMPARE(p.navigator.current(), static_cast<ScreenView*>(menu));
}

void MainMenuTest::returningAfterLongUseWarns() {
    Program p;
    p.world.clock.time = {2026, 1, 15, 23, 40, 0, 0};
    QVERIFY(p.openMenu());
    QVERIFY(p.world.dialogs.shown.empty());
    // Back at the menu after midnight, 61 minutes after it was first shown.
    p.world.clock.time = {2026, 1, 16, 0, 41, 0, 0};
    MainMenuScreen* menu = p.openMenu();
    QCOMPARE(p.world.dialogs.shown,
             std::vector<std::string>{"始めてから、 60 分 以上過ぎたよ。\nもう、やめようね。"});
    QVERIFY(ScreenTimer(menu)->isActive());
}

void MainMenuTest::theEndAndTheCloseControlSaveThePlayers() {
    for (const bool closeControl : {false, true}) {
        Program p;
        MainMenuScreen* menu = p.openMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        const QString players = QString::fromStdString(PlayerFilePath(p.world.state));
        QFile::remove(players);
        if (closeControl) p.navigator.window().close();
        else Click(menu, "cmdEnd");
        QCOMPARE(p.exitCode, 0);
        QCOMPARE(p.world.calculator.closed, 1);
        QVERIFY(!p.navigator.window().isVisible());
        QFile saved(players);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QCOMPARE(bytes.size(), kPlayerRecordLength);
        QVERIFY((DecodePlayerRecord(bytes.toStdString()) == p.world.state.Players[1]));
        QVERIFY(p.world.dialogs.shown.empty());
    }
}

QTEST_MAIN(MainMenuTest)
#include "main_menu_qtest.moc"
