// A pupil plays the geography quiz on the main menu's real widgets: starts
// it, misses with a press far from the city asked (through the city's name
// at the bottom of the map, which lets presses through), finds the city and
// goes on, misses the next one five times and sees the answer, declines to
// go on, and finds the menu as it was; "クイズ終わり" ends a quiz as well.
//
// With TOLVAN_SCREENSHOT_DIR set, the quiz is saved as a PNG there with the
// red marker on a city just found.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>


#include "app/program.h"
#include "core/files/data_files.h"
#include "core/state/names.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/menu/main_menu_screen.h"
#include "views/tour/tour_backdrop.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// The delivered tour, one registered player, the world clock at 0:30 in Tokyo.
struct Quiz : PupilAtScreens {
    Quiz() {
        [&] { QVERIFY(LoadDataFiles(state).ok()); }();
        state.PlayerCount = 1;
        state.Players[1].Name = "はなこ      ";
        zones.times = {{"Asia/Tokyo", {2026, 1, 15, 0, 30, 15, 0}}, {"Europe/London", {2026, 1, 14, 15, 30, 15, 0}}};
    }
    MainMenuScreen* openMenu() {
        navigator.show(Screen::Menu);
        return qobject_cast<MainMenuScreen*>(navigator.current());
    }
};

const char* const kHiddenDuringTheQuiz[] = {
    "cmdQuiz",  "cmdEnd",       "cmdStart",     "cmdSettei",     "cmdSeiseki",    "lblCredit", "lblVersion",
    "Image2",   "lblCITY1",     "lbl_Europe",   "Lbl_Asia",      "Lalbl_Africa",  "lbl_N_America",
    "lbl_S_America", "lbl_Auseania", "LblHukushuu", "LblHukushuu2", "LblHukushuu3", "lblModori_city",
    "Label50",  "Label51",      "Label52",      "Label53",       "Label54",       "Label55",   "Label6",
    "LBLJST0",  "LBLJST1",      "LBLJST2",      "LBLJST3",       "LBLJST4",       "LBLJST5",   "LBLJST6",
    "lblcity2",
};

// The pixel of a point in twips on the menu.
QPoint Pixel(MainMenuScreen* menu, TwipPoint at) { return {menu->px(at.x), menu->px(at.y)}; }

// The pixel of the city the quiz asks for.
QPoint AskedCity(MainMenuScreen* menu) { return Pixel(menu, menu->model().geometry().city(menu->model().quizCity())); }

// A pixel on the map half the map's width away from the city asked.
QPoint FarFromAskedCity(MainMenuScreen* menu) {
    const QPoint city = AskedCity(menu);
    const QRect map = menu->backdrop().mapRect();
    return {city.x() < map.center().x() ? city.x() + map.width() / 2 : city.x() - map.width() / 2, city.y()};
}

// A press as the window system delivers it: to whatever control lies on
// top at that point of the menu.
void PressThroughTheWindow(MainMenuScreen* menu, QPoint at) {
    QWidget* window = menu->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, menu->mapTo(window, at));
}

void CheckMenuRestored(MainMenuScreen* menu) {
    QCOMPARE(Text(menu, "Label1"), QStringLiteral("めざせ！　トルバン (５年用)"));
    QCOMPARE(Text(menu, "Label3"), QStringLiteral("算数で世界一周"));
    for (const char* name : {"cmdStart", "cmdSeiseki", "cmdSettei", "cmdQuiz", "cmdEnd"}) {
        QVERIFY2(Shown(menu, name), name);
        QVERIFY2(Child(menu, name)->isEnabled(), name);
    }
    for (const char* name : {"lblCredit", "lblVersion", "Image2", "lblCITY1", "lbl_Europe", "Label50", "LBLJST0",
                             "LBLJST6", "Label6"})
        QVERIFY2(Shown(menu, name), name);
    QVERIFY(!Shown(menu, "cmdQuizEnd"));
    QVERIFY(!Shown(menu, "lblcity2"));
    QVERIFY(!Shown(menu, "lblcityn"));
    QCOMPARE(Text(menu, "LBLJST0"), QStringLiteral("12:30am"));
    QCOMPARE(Text(menu, "lblCITY1"), QStringLiteral("スタート　東京"));
    QVERIFY(menu->backdrop().route().empty());
    QTimer* timer = Child<QTimer>(menu, "Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1500);
    QVERIFY(!menu->model().quizOn());
    QCOMPARE(menu->model().legCounter(), 0);
    const QStringList names = AccessibleNames(menu);
    QVERIFY(names.contains(QStringLiteral("地理クイズ")));
    QVERIFY(!names.contains(QStringLiteral("クイズ終わり")));
}

}  // namespace

class GeographyQuizTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void pupilFindsACityMissesOneFiveTimesAndStops();
    void quizEndButtonRestoresTheMenu();
};

void GeographyQuizTest::pupilFindsACityMissesOneFiveTimesAndStops() {
    Quiz quiz;
    BoxAnswerer boxes;
    QPointer<MainMenuScreen> menu = quiz.openMenu();
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Let the tour draw its first leg, so the quiz has a route to clear.
    QTRY_COMPARE_WITH_TIMEOUT(menu->backdrop().route().size(), std::size_t{1}, 4000);

    // ---- the quiz starts ----------------------------------------------------
    Click(menu, "cmdQuiz");
    QVERIFY(menu->model().quizOn());
    QCOMPARE(Text(menu, "Label1"), QStringLiteral("この都市はどこ　？"));
    QCOMPARE(Text(menu, "Label3"), QStringLiteral("マウスでクリックしよう"));
    for (const char* name : kHiddenDuringTheQuiz) QVERIFY2(!Shown(menu, name), name);
    QVERIFY(Shown(menu, "cmdQuizEnd"));
    QVERIFY(Shown(menu, "lblcityn"));
    // The question's two lines fit their labels.
    for (const char* name : {"Label1", "Label3"}) {
        QLabel* label = Child<QLabel>(menu, name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }
    QVERIFY(menu->backdrop().route().empty());
    QVERIFY(!Child<QTimer>(menu, "Timer1")->isActive());
    const int first = menu->model().quizCity();
    QVERIFY(first >= 1 && first <= 61);
    const QString firstCity = QString::fromStdString(CityText(quiz.state.Cities, first));
    QCOMPARE(Text(menu, "lblcityn"), firstCity);
    const QStringList names = AccessibleNames(menu);
    for (const QString& name : {QStringLiteral("クイズ終わり"), QStringLiteral("この都市はどこ　？"),
                                QStringLiteral("マウスでクリックしよう"), firstCity})
        QVERIFY2(names.contains(name), qPrintable(name));
    QVERIFY(!names.contains(QStringLiteral("地理クイズ")));
    QVERIFY(!names.contains(QStringLiteral("終わり")));

    // ---- a miss, pressed on the city's name at the bottom of the map --------
    const QPoint onTheName = Child(menu, "lblcityn")->geometry().center();
    const QPoint asked = AskedCity(menu);
    QVERIFY(std::abs(onTheName.y() - asked.y()) > menu->px(400) || std::abs(onTheName.x() - asked.x()) > menu->px(400));
    PressThroughTheWindow(menu, onTheName);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("ハズレです。")});
    QCOMPARE(quiz.sounds.played, std::vector<std::string>{"fugokaku.wav"});
    QCOMPARE(menu->model().misses(), 1);
    QCOMPARE(menu->model().quizCity(), first);

    // ---- the city itself: the red marker on it, and on to the next ----------
    bool markerShown = false;
    boxes.onBox = [&](const QString& text) {
        if (text != QStringLiteral("正解です。続けますか？")) return;
        QLabel* marker = Child<QLabel>(menu, "lblcity2");
        markerShown = marker->isVisible() && marker->text() == QStringLiteral("●");
        // The marker is centred on the city, and a press on it would reach
        // the map beneath.
        QVERIFY((marker->geometry().center() - asked).manhattanLength() <= 2);
        QCOMPARE(menu->childAt(marker->geometry().center()), static_cast<QWidget*>(&menu->backdrop()));
        Screenshot(menu, "geography_quiz_hit.png");
    };
    QTest::mouseClick(&menu->backdrop(), Qt::LeftButton, {}, asked);
    QCOMPARE(boxes.texts.mid(1), QStringList{QStringLiteral("正解です。続けますか？")});
    QVERIFY(markerShown);
    QCOMPARE(quiz.sounds.played.back(), std::string("goukaku.wav"));
    QVERIFY(!Shown(menu, "lblcity2"));
    QCOMPARE(menu->model().misses(), 0);
    QVERIFY(menu->model().quizOn());
    const int second = menu->model().quizCity();
    QVERIFY(second >= 1 && second <= 61);
    QCOMPARE(Text(menu, "lblcityn"), QString::fromStdString(CityText(quiz.state.Cities, second)));

    // ---- five misses show the answer; the pupil stops ------------------------
    boxes.onBox = [&](const QString& text) {
        if (text != QStringLiteral("正解は、ここです。続けますか？")) return;
        markerShown = Shown(menu, "lblcity2");
        QVERIFY((Child(menu, "lblcity2")->geometry().center() - AskedCity(menu)).manhattanLength() <= 2);
    };
    markerShown = false;
    boxes.yes = {false};
    const QPoint far = FarFromAskedCity(menu);
    for (int miss = 1; miss <= 5; ++miss) QTest::mouseClick(&menu->backdrop(), Qt::LeftButton, {}, far);
    QCOMPARE(boxes.texts.mid(2), (QStringList{QStringLiteral("ハズレです。"), QStringLiteral("ハズレです。"),
                                              QStringLiteral("ハズレです。"), QStringLiteral("ハズレです。"),
                                              QStringLiteral("ハズレです。"),
                                              QStringLiteral("正解は、ここです。続けますか？")}));
    QVERIFY(markerShown);
    QCOMPARE(quiz.sounds.played.size(), std::size_t{7});
    QCOMPARE(boxes.titles, QStringList(8, QStringLiteral("めざせ　トルバン")));
    CheckMenuRestored(menu);

    // A press on the map now does nothing; the menu's timer draws the tour.
    QTest::mouseClick(&menu->backdrop(), Qt::LeftButton, {}, asked);
    QCOMPARE(boxes.texts.size(), 8);
    QTRY_COMPARE_WITH_TIMEOUT(menu->backdrop().route().size(), std::size_t{1}, 4000);
    QCOMPARE(quiz.navigator.current(), static_cast<ScreenView*>(menu.data()));
}

void GeographyQuizTest::quizEndButtonRestoresTheMenu() {
    Quiz quiz;
    BoxAnswerer boxes;
    MainMenuScreen* menu = quiz.openMenu();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    Click(menu, "cmdQuiz");
    QVERIFY(menu->model().quizOn());
    QTest::mouseClick(&menu->backdrop(), Qt::LeftButton, {}, FarFromAskedCity(menu));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("ハズレです。")});
    Click(menu, "cmdQuizEnd");
    CheckMenuRestored(menu);
    QCOMPARE(boxes.texts.size(), 1);
}

QTEST_MAIN(GeographyQuizTest)
#include "geography_quiz_qtest.moc"
