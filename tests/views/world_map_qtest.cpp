// The world map on real widgets and the delivered tour: a pupil before the
// exam of a review city reads the warning and starts the exam; the records'
// map marks a chosen player's city; the lap flight repaints only the plane;
// every city's texts fit their places.
//
// With TOLVAN_SCREENSHOT_DIR set, the map before a review city and the
// records' map are saved as PNGs there.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <map>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/screen_kit/set_outcome.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "views/drills/integer_drill_screen.h"
#include "views/tour/tour_backdrop.h"
#include "views/tour/world_map_screen.h"
#include "support/build_paths.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// The real screens on the delivered tour, with two registered players,
// たろう (player 1, placed by each test) and はなこ in Tokyo.
struct Program : ScreensOnTour {
    Program() {
        ProgramState& s = world.state;
        s.PlayerCount = 2;
        s.Players[2] = PlayerRecord{};
        s.Players[2].Name = "はなこ      ";
        s.CurrentPlayer = 1;
        s.PlayerName = s.Players[1].Name;
    }
    // Player 1 at a position, about to study the stage of the next one.
    void at(int position, int laps = 0) {
        world.state.Players[1].Position = static_cast<std::int16_t>(position);
        world.state.Players[1].Laps = static_cast<std::int16_t>(laps);
        world.state.CurrentStage = world.state.Order[static_cast<std::size_t>(position + 1)].Stage;
    }
    WorldMapScreen* openMap(MapMode mode) {
        navigator.open(MapRequest{mode});
        return qobject_cast<WorldMapScreen*>(navigator.current());
    }
};

// The button of that caption, found as a screen reader finds it.
QPushButton* ButtonNamed(QWidget* screen, const QString& caption) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(screen);
    for (int k = 0; root && k < root->childCount(); ++k) {
        QAccessibleInterface* child = root->child(k);
        if (child->role() == QAccessible::Button && child->text(QAccessible::Name) == caption &&
            !child->state().invisible)
            return qobject_cast<QPushButton*>(child->object());
    }
    return nullptr;
}

// Counts the paint events of every control of a screen and collects, in
// the screen's coordinates, what the controls other than the plane drew and
// every place the plane has been.
class PaintWatch : public QObject {
public:
    std::map<QString, int> paints;
    QRegion othersRepainted;
    QRegion planeWay;
    QString described;

    explicit PaintWatch(QWidget* screen, QWidget* plane) : planeWay(plane->geometry()), screen_(screen) {
        for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move && watched->objectName() == QStringLiteral("Image2"))
            planeWay += static_cast<QWidget*>(watched)->geometry();
        if (event->type() == QEvent::Paint) {
            ++paints[watched->objectName()];
            auto* w = static_cast<QWidget*>(watched);
            if (w->objectName() != QStringLiteral("Image2")) {
                const QPoint origin = w->mapTo(screen_, QPoint());
                const QRegion painted = static_cast<QPaintEvent*>(event)->region().translated(origin);
                othersRepainted += painted;
                const QRect r = painted.boundingRect();
                described += QStringLiteral("%1 at %2,%3 %4x%5; ")
                                 .arg(w->objectName())
                                 .arg(r.x())
                                 .arg(r.y())
                                 .arg(r.width())
                                 .arg(r.height());
            }
        }
        return false;
    }

private:
    QWidget* screen_;
};

}  // namespace

class WorldMapTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    void beforeAReviewCityThePupilIsWarnedAndStartsTheExam();
    void aPassedExamOpensTheMapOfTheArrival();
    void recordsMapMarksTheChosenPlayersCity();
    void lapFlightRepaintsOnlyThePlaneAndEndsAtTheClosingScreen();
    void everyCitysTextsFitTheirPlaces();
};

void WorldMapTest::beforeAReviewCityThePupilIsWarnedAndStartsTheExam() {
    Program p;
    p.at(9);   // Phnom Penh; next Bangkok, a review city falling back to Shanghai
    QPointer<WorldMapScreen> map = p.openMap(MapMode::ExamStart);
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QCOMPARE(map->window()->windowTitle(), QStringLiteral("トルバン５"));
    QCOMPARE(map->helpContext(), 361);
    // The map has no close control: the window stays with the map in it.
    QVERIFY(!map->window()->close());
    QCOMPARE(p.navigator.current(), map.data());
    QVERIFY(!Shown(map, "LblNext4"));
    QVERIFY(!Shown(map, "cmdCancel"));

    // The first tick writes the texts and the warning.
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "LblNext4"), 3000);
    QCOMPARE(Text(map, "lblname"), QStringLiteral("たろう は"));
    QCOMPARE(Text(map, "lblcity"), QStringLiteral("プノンペン(カンボジア)"));
    QCOMPARE(Text(map, "lbl1"), QStringLiteral("にいるんだ。"));
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("●バンコク(タイ)"));
    QCOMPARE(Text(map, "lblNext3"), QStringLiteral("めざしてがんばろう。"));
    QCOMPARE(Text(map, "LblNext4"), QStringLiteral("ここは恐怖の復習問題都市。"));
    QCOMPARE(Text(map, "LblNext5"), QStringLiteral("合格しないと、"));
    QCOMPARE(Text(map, "LblNext6"), QStringLiteral("▲シャンハイ"));
    QCOMPARE(Text(map, "LblNext7"), QStringLiteral("まで、戻ってしまうぞ！"));
    QVERIFY(!Shown(map, "lblNext1"));
    QVERIFY(Shown(map, "lblcityn"));
    QVERIFY(Shown(map, "LblCity_Modori"));
    QVERIFY(Shown(map, "Image2"));
    for (const char* hidden : {"cmdPlayer0", "cmdPlayer1", "Image3", "Image4"}) QVERIFY2(!Shown(map, hidden), hidden);
    // The markers sit on their cities: Bangkok and Shanghai.
    const QPoint bangkok(p.world.state.Cities[10].MapX / 15, (480 + p.world.state.Cities[10].MapY) / 15);
    const QPoint shanghai(p.world.state.Cities[4].MapX / 15, (480 + p.world.state.Cities[4].MapY) / 15);
    QVERIFY((Child(map, "lblcityn")->geometry().center() - bangkok).manhattanLength() <= 2);
    QVERIFY((Child(map, "LblCity_Modori")->geometry().center() - shanghai).manhattanLength() <= 2);
    // The route so far: Tokyo to Phnom Penh, and the leg on to Bangkok.
    auto* backdrop = map->findChild<TourBackdrop*>();
    QVERIFY(backdrop);
    QCOMPARE(backdrop->route().size(), std::size_t{10});

    // A second later the button shows, and the markers blink.
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 3000);
    const QStringList names = AccessibleNames(map);
    for (const char* caption : {"スタート", "東京", "たろう は", "ここは恐怖の復習問題都市。", "▲シャンハイ", "ヨーロッパ",
                                "アジア", "アフリカ", "北アメリカ", "南アメリカ", "オセアニア", "●", "▲", "飛行機"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);
    QPushButton* start = ButtonNamed(map, QStringLiteral("スタート"));
    QVERIFY(start);
    QCOMPARE(start->objectName(), QStringLiteral("cmdCancel"));
    Screenshot(map, "map_exam_start_review.png");

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(p.navigator.currentScreen(), Screen::IntegerDrill);
    QVERIFY(qobject_cast<IntegerDrillScreen*>(p.navigator.current()));
    QTRY_VERIFY(!map);
}

void WorldMapTest::aPassedExamOpensTheMapOfTheArrival() {
    Program p;
    p.at(4);
    ProgramState& s = p.world.state;
    s.AnsweredCount = 10;
    s.CorrectCount = 10;
    s.ElapsedSeconds = 200;
    const std::optional<ScreenRequest> next = EndOfGrading(s, p.services, FinishedSet{s.CurrentStage, PlayMode::Exam});
    QVERIFY(next);
    p.navigator.open(*next);
    auto* map = qobject_cast<WorldMapScreen*>(p.navigator.current());
    QVERIFY(map);
    QCOMPARE(map->model().mode(), MapMode::AfterPass);
    QCOMPARE(s.Players[1].Position, 5);
    QTRY_COMPARE_WITH_TIMEOUT(Text(map, "lbl1"), QStringLiteral("まで来たんだ。"), 3000);
    QCOMPARE(Text(map, "lblcity"), QStringLiteral("ホンコン(中国)"));
    QCOMPARE(Text(map, "lblNext1"), QStringLiteral("次は"));
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("●マニラ(フィリピン)"));
    QTRY_VERIFY_WITH_TIMEOUT(Shown(map, "cmdCancel"), 3000);
    QCOMPARE(Child<QPushButton>(map, "cmdCancel")->text(), QStringLiteral("戻る"));
    Click(map, "cmdCancel");
    QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
}

void WorldMapTest::recordsMapMarksTheChosenPlayersCity() {
    Program p;
    p.at(66);   // Toronto
    p.world.state.Players[1].Laps = 1;
    QPointer<WorldMapScreen> map = p.openMap(MapMode::Viewing);
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("名前のボタンを押してみよう！"));
    QVERIFY(!Shown(map, "lblcityn"));
    QVERIFY(!Shown(map, "Image2"));
    QVERIFY(!Shown(map, "cmdPlayer2"));
    // The whole route: 85 legs, the edge leg in two halves.
    QCOMPARE(map->findChild<TourBackdrop*>()->route().size(), std::size_t{87});

    QPushButton* taro = ButtonNamed(map, QStringLiteral("たろう"));
    QPushButton* hanako = ButtonNamed(map, QStringLiteral("はなこ"));
    QVERIFY(taro && hanako);
    QVERIFY(ButtonNamed(map, QStringLiteral("戻る")));
    QTest::mouseClick(taro, Qt::LeftButton);
    QCOMPARE(Text(map, "lblname"), QStringLiteral("たろう は"));
    QCOMPARE(Text(map, "lblcity"), QStringLiteral("トロント(カナダ)"));
    QCOMPARE(Text(map, "lbl1"), QStringLiteral("にいるんだ。"));
    QVERIFY(Shown(map, "lblcityn"));
    Screenshot(map, "map_viewing.png");

    QTest::mouseClick(hanako, Qt::LeftButton);
    QCOMPARE(Text(map, "lblname"), QStringLiteral("はなこ は"));
    QCOMPARE(Text(map, "lblcity"), QStringLiteral("東京"));
    const QPoint tokyo(p.world.state.Cities[86].MapX / 15, (480 + p.world.state.Cities[86].MapY) / 15);
    QVERIFY((Child(map, "lblcityn")->geometry().center() - tokyo).manhattanLength() <= 2);

    QTest::mouseClick(ButtonNamed(map, QStringLiteral("戻る")), Qt::LeftButton);
    QCOMPARE(p.navigator.currentScreen(), Screen::RecordsOverview);
}

void WorldMapTest::lapFlightRepaintsOnlyThePlaneAndEndsAtTheClosingScreen() {
    Program p;
    p.at(0, 1);
    QPointer<WorldMapScreen> map = p.openMap(MapMode::AfterPass);
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QTRY_COMPARE_WITH_TIMEOUT(Text(map, "lblNext1"), QStringLiteral("やった。とうとう"), 3000);
    QCOMPARE(Text(map, "lblNext2"), QStringLiteral("世界 １周"));
    QCOMPARE(Text(map, "lblNext3"), QStringLiteral("に成功したぞ。"));
    QVERIFY(Shown(map, "Image2"));
    QTest::qWait(50);

    // Some steps of the flight: the plane moves, and nothing is drawn again
    // but what lies where the plane was and is.
    PaintWatch watch(map, Child(map, "Image2"));
    for (int step = 0; step < 5; ++step) {
        map->model().tick();
        QTest::qWait(20);
    }
    QVERIFY(watch.paints["Image2"] > 0);
    QVERIFY(watch.paints["Image1"] > 0);
    QVERIFY(!watch.othersRepainted.isEmpty());
    QVERIFY2((watch.othersRepainted - watch.planeWay).isEmpty(), qPrintable(watch.described));

    // One circle of the world, then the closing screen.
    QTRY_COMPARE_WITH_TIMEOUT(p.navigator.currentScreen(), Screen::Closing, 10000);
    QCOMPARE(p.world.state.Players[1].Laps, 1);
}

void WorldMapTest::everyCitysTextsFitTheirPlaces() {
    Program p;
    for (const MapMode mode : {MapMode::ExamStart, MapMode::AfterPass}) {
        for (int position = mode == MapMode::ExamStart ? 0 : 1; position < kCityCount; ++position) {
            p.at(position);
            WorldMapScreen map(p.context, mode);
            map.model().tick();
            for (const char* name : {"lblname", "lblcity", "lbl1", "lblNext1", "lblNext2", "lblNext3", "LblNext4",
                                     "LblNext5", "LblNext6", "LblNext7"}) {
                QLabel* label = Child<QLabel>(&map, name);
                if (label->isHidden()) continue;
                const QString where =
                    QStringLiteral("%1 at %2: %3").arg(QLatin1String(name)).arg(position).arg(label->text());
                QVERIFY2(label->sizeHint().width() <= map.layout().rect(name).width(), qPrintable(where));
                QVERIFY2(label->geometry().right() < map.width(), qPrintable(where));
            }
            // The markers stay on the screen, and the plane, centred on a
            // city, at least with its middle (the map runs to the screen's edge).
            for (const char* name : {"lblcityn", "LblCity_Modori"}) {
                QWidget* w = Child(&map, name);
                if (w->isHidden()) continue;
                QVERIFY2(map.rect().contains(w->geometry()), name);
            }
            QVERIFY(map.rect().contains(Child(&map, "Image2")->geometry().center()));
        }
    }
}

QTEST_MAIN(WorldMapTest)
#include "world_map_qtest.moc"
