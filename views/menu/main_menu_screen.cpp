#include "views/menu/main_menu_screen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStaticText>

#include <algorithm>

#include "ui/pictures.h"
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

// A label on the map: white, yellow or red letters with an outline that
// keeps them readable over sea and land.
enum class Ink { White, Yellow, Red };

struct MapLabelSpec {
    const char* name;
    const char* caption;
    int left, top, width, height;   // twips
    int fontSize;
    bool bold;
    Ink ink;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// Five fonts in all (17, 12 and 10 points bold, 12 and 8 plain): every
// other size would cost the first menu a font of its own to load.
// The world clock's captions and times sit beside their cities, the
// continents' names on the continents, the city of the animation along the
// bottom of the map and a review city's warning in the South Pacific.
const MapLabelSpec kMapLabels[] = {
    {"lbl_Europe", "ヨーロッパ", 900, 1450, 1200, 300, 10, true, Ink::White},
    {"Lbl_Asia", "アジア", 2250, 2280, 1000, 300, 10, true, Ink::White},
    {"Lalbl_Africa", "アフリカ", 450, 3150, 1100, 300, 10, true, Ink::White},
    {"lbl_N_America", "北アメリカ", 7050, 1750, 1300, 300, 10, true, Ink::White},
    {"lbl_S_America", "南アメリカ", 8650, 3820, 1060, 300, 10, true, Ink::White},
    {"lbl_Auseania", "オセアニア", 3500, 5330, 1200, 300, 10, true, Ink::White},

    {"Label50", "日本", 4650, 1950, 1000, 270, 10, true, Ink::White},
    {"LBLJST0", "", 4650, 2200, 1700, 480, 17, true, Ink::Yellow},
    {"Label51", "シンガポール", 2000, 4450, 1400, 270, 10, true, Ink::White},
    {"LBLJST1", "", 2000, 4700, 1400, 300, 10, true, Ink::White},
    {"Label6", "ロンドン", 80, 1030, 1000, 270, 10, true, Ink::White},
    {"LBLJST2", "", 80, 1280, 1000, 300, 10, true, Ink::White},
    {"Label54", "ワシントン", 8600, 2780, 1100, 270, 10, true, Ink::White},
    {"LBLJST3", "", 8600, 3030, 1100, 300, 10, true, Ink::White},
    {"Label53", "ハワイ", 6200, 3250, 1000, 270, 10, true, Ink::White},
    {"LBLJST4", "", 6200, 3500, 1000, 300, 10, true, Ink::White},
    {"Label52", "キャンベラ", 3400, 4700, 1000, 270, 10, true, Ink::White},
    {"LBLJST5", "", 3400, 4950, 1000, 300, 10, true, Ink::White},
    {"Label55", "モスクワ", 2000, 1330, 1000, 270, 10, true, Ink::White},
    {"LBLJST6", "", 2000, 1580, 1000, 300, 10, true, Ink::White},

    {"lblCITY1", kTourStartText, 0, 0, 2100, 330, 10, true, Ink::White},
    {"lblcity2", "●", 0, 0, kMenuMarkerWidth, kMenuMarkerHeight, 12, true, Ink::Red, kCentre},
    {"lblcityn", "", 150, 5880, 5300, 560, 17, true, Ink::Yellow},
    {"LblHukushuu", "ここは、恐怖の復習都市", 5500, 5180, 4150, 330, 12, true, Ink::White},
    {"LblHukushuu2", "合格しないと", 5500, 5510, 4150, 330, 12, true, Ink::White},
    {"lblModori_city", "", 5500, 5840, 4150, 330, 12, true, Ink::Red},
    {"LblHukushuu3", "まで戻るよ！", 5500, 6170, 4150, 330, 12, true, Ink::White},
};

// The times in the order of kWorldClock, and the captions above them.
const char* const kClockTimes[kWorldClockCities] = {"LBLJST0", "LBLJST1", "LBLJST2", "LBLJST3",
                                                    "LBLJST4", "LBLJST5", "LBLJST6"};
const char* const kClockCaptions[kWorldClockCities] = {"Label50", "Label51", "Label6", "Label54",
                                                       "Label53", "Label52", "Label55"};
const char* const kContinents[] = {"lbl_Europe", "Lbl_Asia", "Lalbl_Africa", "lbl_N_America", "lbl_S_America",
                                   "lbl_Auseania"};
const char* const kReviewLabels[] = {"LblHukushuu", "LblHukushuu2", "lblModori_city", "LblHukushuu3"};

// Letters drawn with an outline of a contrasting colour; no background.
class OutlinedLabel : public QLabel {
public:
    OutlinedLabel(const QString& text, QWidget* parent, QColor fill, QColor outline, qreal outlineWidth)
        : QLabel(text, parent), fill_(fill), outline_(outline), outlineWidth_(outlineWidth) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const QString shown = text();
        if (shown.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        // Laid out once for its text and font, then drawn nine times.
        if (laidOut_.text() != shown || laidOutFont_ != font()) {
            laidOutFont_ = font();
            laidOut_.setTextFormat(Qt::PlainText);
            laidOut_.setText(shown);
            laidOut_.prepare(QTransform(), font());
        }
        const QRectF area = QRectF(contentsRect()).adjusted(outlineWidth_, 0, -outlineWidth_, 0);
        const QSizeF size = laidOut_.size();
        qreal x = area.left();
        if (alignment() & Qt::AlignRight) x = area.right() - size.width();
        else if (alignment() & Qt::AlignHCenter) x = area.left() + (area.width() - size.width()) / 2;
        const QPointF at(x, area.top() + (area.height() - size.height()) / 2);
        // The outline is the text drawn round about in the outline colour:
        // glyphs come from the font cache, far cheaper than stroking a path
        // of every glyph on each tick of the clock.
        p.setPen(outline_);
        const qreal r = outlineWidth_;
        const qreal d = r * 0.7071;
        const QPointF around[] = {{-r, 0}, {r, 0}, {0, -r}, {0, r}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
        for (const QPointF& offset : around) p.drawStaticText(at + offset, laidOut_);
        p.setPen(fill_);
        p.drawStaticText(at, laidOut_);
    }

private:
    QColor fill_;
    QColor outline_;
    qreal outlineWidth_;
    QStaticText laidOut_;
    QFont laidOutFont_;
};

void SetText(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) label->setText(shown);
}

}  // namespace

MainMenuScreen::MainMenuScreen(ScreenContext& context)
    : ScreenView(context, "MainMenuScreen"), random_(SeededRandom::fromClock()) {
    model_ = std::make_unique<MainMenuModel>(context.state, context.services, random_);
    setBackground(QColor(0x7c, 0xc6, 0xf5));
    const QString appPath = QString::fromStdString(context.state.AppPath);
    backdrop_ = new TourBackdrop(this, scale(), appPath, kMenuMapLeft, kMenuMapTop);

    layout_.build(kLayout);
    const QString ink = QStringLiteral("color: #0d2a6b;");
    for (const char* name : {"Label1", "Label3", "lblVersion", "lblCredit"}) layout_.widget(name)->setStyleSheet(ink);

    layout_.widget("Image3")->hide();
    layout_.widget("Image4")->hide();

    buildMapLabels();

    connect(layout_.button("cmdStart"), &QPushButton::clicked, this, [this] { run([this] { model_->pressStart(); }); });
    connect(layout_.button("cmdSeiseki"), &QPushButton::clicked, this,
            [this] { run([this] { model_->pressRecords(); }); });
    connect(layout_.button("cmdSettei"), &QPushButton::clicked, this,
            [this] { run([this] { model_->pressSettings(); }); });
    connect(layout_.button("cmdQuiz"), &QPushButton::clicked, this, [this] { run([this] { model_->pressQuiz(); }); });
    connect(layout_.button("cmdQuizEnd"), &QPushButton::clicked, this,
            [this] { run([this] { model_->pressQuizEnd(); }); });
    connect(layout_.button("cmdEnd"), &QPushButton::clicked, this, [this] { run([this] { model_->pressEnd(); }); });
    QPushButton* sound = layout_.button("cmdSound");
    sound->setIconSize(QSize(px(360), px(360)));
    loadPictures();
    connect(sound, &QPushButton::clicked, this, [this] { run([this] { model_->pressSound(); }); });
    // Presses on the map go to the geography quiz.
    backdrop_->onMapPressed = [this](TwipPoint at) { run([this, at] { model_->pressMap(at); }); };
    // "?" opens the help's contents.
    connect(layout_.button("cmdHelp"), &QPushButton::clicked, this, [this] { run([this] { showHelp(0); }); });

    // Escape ends the quiz; the menu itself has nothing to cancel.
    setCancelControl(layout_.button("cmdQuizEnd"));
    bindModel(*model_, [this] { model_->tick(); });
    run([this] { model_->open(); });
}

void MainMenuScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    const QSize plane(px(kMenuPlaneSize), px(kMenuPlaneSize));
    planeLeft_ = LoadPicture(appPath, Picture::PlaneLeft, plane);
    planeRight_ = LoadPicture(appPath, Picture::PlaneRight, plane);
    layout_.label("Image3")->setPixmap(planeLeft_);
    layout_.label("Image4")->setPixmap(planeRight_);
    const QSize sound = layout_.button("cmdSound")->iconSize();
    soundOnIcon_ = LoadPicture(appPath, Picture::SoundOn, sound);
    soundOffIcon_ = LoadPicture(appPath, Picture::SoundOff, sound);
    shownHeading_ = -1;
    shownSoundOn_.reset();
}

void MainMenuScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
    run([this] { apply(); });
}

void MainMenuScreen::buildMapLabels() {
    const qreal outline = std::max(1.5, 22.5 / scale().twipsPerPixel());
    const QColor dark(0x10, 0x1c, 0x3c);
    for (const MapLabelSpec& spec : kMapLabels) {
        QColor fill = Qt::white, edge = dark;
        if (spec.ink == Ink::Yellow) fill = QColor(0xff, 0xe1, 0x3c);
        if (spec.ink == Ink::Red) {
            fill = QColor(0xe8, 0x10, 0x10);
            edge = Qt::white;
        }
        auto* label = new OutlinedLabel(QString::fromUtf8(spec.caption), this, fill, edge, outline);
        label->setObjectName(QString::fromLatin1(spec.name));
        label->setAlignment(spec.align);
        label->setProperty("tag", QStringLiteral("1"));
        label->setFont(scale().screenFont(spec.fontSize, spec.bold));
        // Presses reach the map beneath: the quiz's marker and question
        // never stand in the way of an answer.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout_.place(label, spec.left, spec.top, spec.width, spec.height);
        mapLabels_[spec.name] = label;
    }
    // The plane flies over the labels; the markers stay above it.
    auto* plane = new QLabel(this);
    plane->setObjectName(QStringLiteral("Image2"));
    plane->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout_.place(plane, 0, 0, kMenuPlaneSize, kMenuPlaneSize);
    mapLabels_["Image2"] = plane;
    mapLabel("lblcity2")->raise();
    mapLabel("lblCITY1")->raise();
}

QLabel* MainMenuScreen::mapLabel(const char* name) const {
    auto found = mapLabels_.find(name);
    if (found == mapLabels_.end()) qFatal("no map label %s on the menu", name);
    return found->second;
}

void MainMenuScreen::activated() {
    run([this] { model_->activate(); });
}

bool MainMenuScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void MainMenuScreen::apply() {
    const MainMenuView& v = model_->view();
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
        backdrop_->setRoute(v.legs.segments(model_->geometry()));
        shownLegs_ = v.legs;
    }

    QLabel* plane = mapLabel("Image2");
    const int heading = static_cast<int>(v.plane.heading);
    if (heading != shownHeading_) {
        plane->setPixmap(v.plane.heading == PlaneHeading::Right ? planeRight_ : planeLeft_);
        shownHeading_ = heading;
    }
    plane->move(px(v.plane.at.x), px(v.plane.at.y));
    plane->setVisible(v.plane.visible);

    QLabel* startGoal = mapLabel("lblCITY1");
    SetText(startGoal, v.startGoal.text);
    startGoal->move(px(v.startGoal.at.x), px(v.startGoal.at.y));
    startGoal->setVisible(v.startGoal.visible);

    QLabel* city = mapLabel("lblcityn");
    SetText(city, v.city);
    city->setVisible(v.cityVisible);

    SetText(mapLabel("lblModori_city"), v.fallBackCity);
    for (const char* name : kReviewLabels) mapLabel(name)->setVisible(v.reviewVisible);
    QLabel* marker = mapLabel("lblcity2");
    SetText(marker, v.marker.text);
    marker->move(px(v.marker.at.x), px(v.marker.at.y));
    marker->setVisible(v.marker.visible);
}

}  // namespace tolvan
