#include "views/menu/main_menu_screen.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "ui/outlined_label.h"
#include "ui/pictures.h"
#include "ui/plane_picture.h"
#include "views/tour/tour_backdrop.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr const char* kSoundOffName = "音を消す";
constexpr const char* kSoundOnName = "音を出す";

// The buttons in a row below the map, the title and the version above it;
// the map picture fills the rest (left 0, top 720, 9840 x 5805). "地理クイズ"
// and "クイズ終わり" share their place.
const LayoutTable kLayout = {
    {"Label1", K::Label, kMenuTitle, 150, 40, 5100, 560, 17, true},
    // Wide enough for the quiz's "マウスでクリックしよう"; the version's text
    // stays right of it.
    {"Label3", K::Label, kMenuSubtitle, 5300, 170, 3300, 420, 12, true},
    {"lblVersion", K::Label, "", 7600, 60, 2000, 300, 8, false, kRight},
    {"cmdStart", K::Button, "勉強をする", 570, 6570, 1500, 480, 12},
    {"cmdSeiseki", K::Button, "成績を見る", 2190, 6570, 1500, 480, 12},
    {"cmdSettei", K::Button, "設定を変える", 3810, 6570, 1700, 480, 12},
    {"cmdQuiz", K::Button, "地理クイズ", 5630, 6570, 1700, 480, 12},
    {"cmdQuizEnd", K::Button, "クイズ終わり", 5630, 6570, 1700, 480, 12},
    {"cmdEnd", K::Button, "終わり", 7450, 6570, 1100, 480, 12},
    {"cmdHelp", K::Button, "?", 8670, 6570, 480, 480, 12, true},
    // The sound switch; its name says what a press does.
    {"cmdSound", K::PictureButton, kSoundOffName, 9210, 6570, 480, 480, 0},
    {"lblCredit", K::Label, "© 2026 トルバン５制作チーム　地図：Natural Earth", 150, 7070, 9420, 240, 8, false, kCentre},
    // The plane's two pictures, copied into Image2; never shown themselves.
    {"Image3", K::Picture, "", 0, 0, kMenuPlaneSize, kMenuPlaneSize, 0},
    {"Image4", K::Picture, "", 0, 0, kMenuPlaneSize, kMenuPlaneSize, 0},
};

// Five fonts in all (17, 12 and 10 points bold, 12 and 8 plain): every
// other size would cost the first menu a font of its own to load.
// The world clock's captions and times sit beside their cities, the
// continents' names on the continents, the city of the animation along the
// bottom of the map and a review city's warning in the South Pacific.
const LayoutTable kMapLabels = {
    {"lbl_Europe", K::OutlinedText, "ヨーロッパ", 900, 1450, 1200, 300, 10, true},
    {"Lbl_Asia", K::OutlinedText, "アジア", 2250, 2280, 1000, 300, 10, true},
    {"Lalbl_Africa", K::OutlinedText, "アフリカ", 450, 3150, 1100, 300, 10, true},
    {"lbl_N_America", K::OutlinedText, "北アメリカ", 7050, 1750, 1300, 300, 10, true},
    {"lbl_S_America", K::OutlinedText, "南アメリカ", 8650, 3820, 1060, 300, 10, true},
    {"lbl_Auseania", K::OutlinedText, "オセアニア", 3500, 5330, 1200, 300, 10, true},

    {"Label50", K::OutlinedText, "日本", 4650, 1950, 1000, 270, 10, true},
    {"LBLJST0", K::OutlinedText, "", 4650, 2200, 1700, 480, 17, true},
    {"Label51", K::OutlinedText, "シンガポール", 2000, 4450, 1400, 270, 10, true},
    {"LBLJST1", K::OutlinedText, "", 2000, 4700, 1400, 300, 10, true},
    {"Label6", K::OutlinedText, "ロンドン", 80, 1030, 1000, 270, 10, true},
    {"LBLJST2", K::OutlinedText, "", 80, 1280, 1000, 300, 10, true},
    {"Label54", K::OutlinedText, "ワシントン", 8600, 2780, 1100, 270, 10, true},
    {"LBLJST3", K::OutlinedText, "", 8600, 3030, 1100, 300, 10, true},
    {"Label53", K::OutlinedText, "ハワイ", 6200, 3250, 1000, 270, 10, true},
    {"LBLJST4", K::OutlinedText, "", 6200, 3500, 1000, 300, 10, true},
    {"Label52", K::OutlinedText, "キャンベラ", 3400, 4700, 1000, 270, 10, true},
    {"LBLJST5", K::OutlinedText, "", 3400, 4950, 1000, 300, 10, true},
    {"Label55", K::OutlinedText, "モスクワ", 2000, 1330, 1000, 270, 10, true},
    {"LBLJST6", K::OutlinedText, "", 2000, 1580, 1000, 300, 10, true},

    {"lblCITY1", K::OutlinedText, kTourStartText, 0, 0, 2100, 330, 10, true},
    {"lblcity2", K::OutlinedText, "●", 0, 0, kMenuMarkerWidth, kMenuMarkerHeight, 12, true, kCentre},
    {"lblcityn", K::OutlinedText, "", 150, 5880, 5300, 560, 17, true},
    {"LblHukushuu", K::OutlinedText, "ここは、恐怖の復習都市", 5500, 5180, 4150, 330, 12, true},
    {"LblHukushuu2", K::OutlinedText, "合格しないと", 5500, 5510, 4150, 330, 12, true},
    {"lblModori_city", K::OutlinedText, "", 5500, 5840, 4150, 330, 12, true},
    {"LblHukushuu3", K::OutlinedText, "まで戻るよ！", 5500, 6170, 4150, 330, 12, true},
    // The plane flies over the labels; the markers are raised above it.
    {"Image2", K::Plane, "", 0, 0, kMenuPlaneSize, kMenuPlaneSize, 0},
};

// The letters are white but for these.
const char* const kYellowLabels[] = {"LBLJST0", "lblcityn"};
const char* const kRedLabels[] = {"lblcity2", "lblModori_city"};

// The times in the order of kWorldClock, and the captions above them.
const char* const kClockTimes[kWorldClockCities] = {"LBLJST0", "LBLJST1", "LBLJST2", "LBLJST3",
                                                    "LBLJST4", "LBLJST5", "LBLJST6"};
const char* const kClockCaptions[kWorldClockCities] = {"Label50", "Label51", "Label6", "Label54",
                                                       "Label53", "Label52", "Label55"};
const char* const kContinents[] = {"lbl_Europe", "Lbl_Asia", "Lalbl_Africa", "lbl_N_America", "lbl_S_America",
                                   "lbl_Auseania"};
const char* const kReviewLabels[] = {"LblHukushuu", "LblHukushuu2", "lblModori_city", "LblHukushuu3"};

void SetText(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) label->setText(shown);
}

}  // namespace

MainMenuScreen::MainMenuScreen(ScreenContext& context)
    : ScreenViewOf(context, "MainMenuScreen"), random_(SeededRandom::fromClock()) {
    setModel(std::make_unique<MainMenuModel>(context.state, context.services, random_));
    setBackground(QColor(0x7c, 0xc6, 0xf5));
    const QString appPath = QString::fromStdString(context.state.AppPath);
    backdrop_ = new TourBackdrop(this, scale(), appPath, kMenuMapLeft, kMenuMapTop);

    layout_.build(kLayout);
    const QString ink = QStringLiteral("color: #0d2a6b;");
    for (const char* name : {"Label1", "Label3", "lblVersion", "lblCredit"}) layout_.widget(name)->setStyleSheet(ink);

    layout_.widget("Image3")->hide();
    layout_.widget("Image4")->hide();

    layout_.build(kMapLabels);
    showMapLabels();

    onClick("cmdStart", &MainMenuModel::pressStart);
    onClick("cmdSeiseki", &MainMenuModel::pressRecords);
    onClick("cmdSettei", &MainMenuModel::pressSettings);
    onClick("cmdQuiz", &MainMenuModel::pressQuiz);
    onClick("cmdQuizEnd", &MainMenuModel::pressQuizEnd);
    onClick("cmdEnd", &MainMenuModel::pressEnd);
    layout_.button("cmdSound")->setIconSize(QSize(px(360), px(360)));
    loadPictures();
    onClick("cmdSound", &MainMenuModel::pressSound);
    // Presses on the map go to the geography quiz.
    backdrop_->onMapPressed = [this](TwipPoint at) { run([this, at] { model().pressMap(at); }); };
    // "?" opens the help's contents.
    onClick("cmdHelp", [this] { showHelp(0); });
    onClose(&MainMenuModel::closeWindow);

    // Escape ends the quiz; the menu itself has nothing to cancel.
    setCancelControl(layout_.button("cmdQuizEnd"));
    start(ModelOpens::WhenBuilt);
}

void MainMenuScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    layout_.plane("Image2")->loadPictures(appPath, layout_.label("Image3"), layout_.label("Image4"));
    const QSize sound = layout_.button("cmdSound")->iconSize();
    soundOnIcon_ = LoadPicture(appPath, Picture::SoundOn, sound);
    soundOffIcon_ = LoadPicture(appPath, Picture::SoundOff, sound);
    shownSoundOn_.reset();
}

void MainMenuScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
    run([this] { apply(); });
}

void MainMenuScreen::showMapLabels() {
    const qreal outline = std::max(1.5, 22.5 / scale().twipsPerPixel());
    const QColor dark(0x10, 0x1c, 0x3c);
    for (const ControlSpec& spec : kMapLabels) {
        if (spec.kind != K::OutlinedText) continue;
        OutlinedLabel* label = layout_.outlined(spec.name);
        const auto named = [&spec](const auto& names) {
            return std::any_of(std::begin(names), std::end(names),
                               [&spec](const char* name) { return std::strcmp(name, spec.name) == 0; });
        };
        const bool red = named(kRedLabels);
        label->setFill(red ? QColor(0xe8, 0x10, 0x10) : named(kYellowLabels) ? QColor(0xff, 0xe1, 0x3c) : QColor(Qt::white));
        label->setOutline(OutlinedLabel::Outline::Around, red ? QColor(Qt::white) : dark, outline);
        // Presses reach the map beneath: the quiz's marker and question
        // never stand in the way of an answer.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    layout_.widget("Image2")->setAttribute(Qt::WA_TransparentForMouseEvents);
    mapLabel("lblcity2")->raise();
    mapLabel("lblCITY1")->raise();
}

QLabel* MainMenuScreen::mapLabel(const char* name) const { return layout_.label(name); }

void MainMenuScreen::activated() {
    ScreenViewOf::activated();
    run([this] { model().activate(); });
}

void MainMenuScreen::apply() {
    const MainMenuView& v = model().view();
    SetText(layout_.label("Label1"), v.title);
    SetText(layout_.label("Label3"), v.subtitle);
    SetText(layout_.label("lblVersion"), v.version);
    layout_.widget("lblVersion")->setVisible(v.versionVisible);
    layout_.widget("lblCredit")->setVisible(v.creditVisible);
    ApplyFlags(layout_.button("cmdStart"), v.start);
    ApplyFlags(layout_.button("cmdSeiseki"), v.records);
    ApplyFlags(layout_.button("cmdSettei"), v.settings);
    ApplyTurnFlags(layout_.button("cmdQuiz"), v.quiz, layout_.button("cmdQuizEnd"), v.quizEnd);
    ApplyFlags(layout_.button("cmdEnd"), v.end);
    if (v.soundOn != shownSoundOn_) {
        QPushButton* sound = layout_.button("cmdSound");
        sound->setIcon(v.soundOn ? soundOnIcon_ : soundOffIcon_);
        const QString name = QString::fromUtf8(v.soundOn ? kSoundOffName : kSoundOnName);
        sound->setAccessibleName(name);
        sound->setToolTip(name);
        shownSoundOn_ = v.soundOn;
    }

    for (const char* name : kContinents) mapLabel(name)->setVisible(v.continentsVisible);
    for (int k = 0; k < kWorldClockCities; ++k) {
        QLabel* time = mapLabel(kClockTimes[k]);
        SetText(time, v.clock[static_cast<std::size_t>(k)]);
        time->setVisible(v.clockVisible);
        mapLabel(kClockCaptions[k])->setVisible(v.clockVisible);
    }

    // Only the legs that came or went are painted again.
    if (!(v.legs == shownLegs_)) {
        backdrop_->setRoute(v.legs.segments(model().geometry()));
        shownLegs_ = v.legs;
    }

    layout_.plane("Image2")->fly(v.plane.heading == PlaneHeading::Right, QPoint(px(v.plane.at.x), px(v.plane.at.y)),
                                 v.plane.visible);

    layout_.outlined("lblCITY1")->showMark(QString::fromStdString(v.startGoal.text),
                                           QPoint(px(v.startGoal.at.x), px(v.startGoal.at.y)), v.startGoal.visible);

    QLabel* city = mapLabel("lblcityn");
    SetText(city, v.city);
    city->setVisible(v.cityVisible);

    SetText(mapLabel("lblModori_city"), v.fallBackCity);
    for (const char* name : kReviewLabels) mapLabel(name)->setVisible(v.reviewVisible);
    layout_.outlined("lblcity2")->showMark(QString::fromStdString(v.marker.text),
                                           QPoint(px(v.marker.at.x), px(v.marker.at.y)), v.marker.visible);
}

}  // namespace tolvan
