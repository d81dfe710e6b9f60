/*
 * Builds what both grading screens share and keeps it in step with the model's summary. The
 * constructor lays out the title, the time, the score, ten score-icon slots and the next button.
 * It loads the right and wrong icons into two hidden template pictures and sends the button's
 * presses to pressNext. apply() copies a template's pixmap into each slot whose icon changed,
 * writes the time and score, sets the button's flags and then hands over to the subclass's
 * applyQuestions(). A change of pixel ratio reloads the templates and applies everything again.
 */
#include "views/grading/grading_screen_base.h"

#include <QLabel>
#include <QPushButton>

#include "ui/pictures.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kIconSize = 495;      // twips, each score icon
constexpr int kIconsLeft = 360;
// Thirty twips narrower than an icon, so neighbouring icons overlap slightly; slot k's left is 360
// + 480k, which puts slot 9 at 4680.
constexpr int kIconSpacing = 480;   // from one icon's left to the next

// Finds a slot by building its name, so only k from 0 to 9 names a slot that the constructor
// builds.
QLabel* ScoreSlot(const ScreenLayout& layout, int k) {
    const QByteArray name = "Imgtensuu" + QByteArray::number(k);
    return layout.label(name.constData());
}

}  // namespace

GradingScreenBase::GradingScreenBase(ScreenContext& context, const char* objectName,
                                     std::unique_ptr<GradingModelBase> model, const SummaryPlaces& places)
    : ScreenViewOf(context, objectName, std::move(model)) {
    setBackground(QColor(0, 128, 255));
    // Only this top and the button's top differ between the two screens, so the same table serves
    // both.
    const int iconsTop = places.iconsTop;
    layout_.build({
        {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
        {places.subtitleName, K::Label, "さあ、何点　とったかな？", 120, 540, 4680, 420, 14},
        {"Label3", K::Label, "かかった時間", 4920, 120, 1560, 360, 11},
        {"lbljissekimm", K::Label, "", 6480, 120, 540, 360, 11, false, kRight},
        {"Label5", K::Label, "分", 7080, 120, 480, 360, 11},
        {"lbljissekiss", K::Label, "", 7560, 120, 660, 360, 11, false, kRight},
        {"Label7", K::Label, "秒", 8280, 120, 480, 360, 11},
        {"Label8", K::Label, "合計の点数", 4920, 600, 1560, 495, 12},
        {"lbltensu", K::Label, "", 6480, 540, 900, 555, 18, true, kRight},
        {"Label10", K::Label, "点", 7440, 600, 480, 495, 12},
        // The two icons copied into the row; never shown themselves.
        {"Imgnico1", K::Picture, "", 0, 0, kIconSize, kIconSize, 0},
        {"Imgbatsu1", K::Picture, "", 0, 0, kIconSize, kIconSize, 0},
        {"Imgtensuu0", K::Picture, "", kIconsLeft, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu1", K::Picture, "", kIconsLeft + kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu2", K::Picture, "", kIconsLeft + 2 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu3", K::Picture, "", kIconsLeft + 3 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu4", K::Picture, "", kIconsLeft + 4 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu5", K::Picture, "", kIconsLeft + 5 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu6", K::Picture, "", kIconsLeft + 6 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu7", K::Picture, "", kIconsLeft + 7 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu8", K::Picture, "", kIconsLeft + 8 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"Imgtensuu9", K::Picture, "", kIconsLeft + 9 * kIconSpacing, iconsTop, kIconSize, kIconSize, 0},
        {"cmdNext", K::Button, "点をつける", 6480, places.nextTop, 2400, 555, 14, true},
    });

    const QString white = QStringLiteral("color: white;");
    for (const char* name : {places.subtitleName, "Label3", "lbljissekimm", "Label5", "lbljissekiss", "Label7",
                             "Label8", "Label10"})
        layout_.widget(name)->setStyleSheet(white);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: yellow;"));
    layout_.widget("lbltensu")->setStyleSheet(QStringLiteral("color: yellow;"));
    // The templates get their pixmaps before they are hidden, so apply() has something to copy;
    // they stay hidden at the top left and serve only as sources.
    loadPictures();
    layout_.label("Imgnico1")->hide();
    layout_.label("Imgbatsu1")->hide();
    onClick("cmdNext", &GradingModelBase::pressNext);
}

void GradingScreenBase::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    // The icons are loaded at the slots' own size in pixels, from the same kIconSize in twips.
    const QSize icon(px(kIconSize), px(kIconSize));
    layout_.label("Imgnico1")->setPixmap(LoadPicture(appPath, Picture::RightIcon, icon));
    layout_.label("Imgbatsu1")->setPixmap(LoadPicture(appPath, Picture::WrongIcon, icon));
    // A slot shown empty is empty still; the others take the new icons.
    shownIcons_.fill(ScoreIcon::None);
}

void GradingScreenBase::pixelRatioChanged() {
    // The base handles the new ratio first. Reloading then resets shownIcons_, so the apply()
    // queued through run() copies every non-empty icon in again from the fresh templates.
    ScreenView::pixelRatioChanged();
    loadPictures();
    run([this] { apply(); });
}

void GradingScreenBase::apply() {
    const GradingSummary& v = ScreenViewOf::model().summary();
    for (int k = 0; k < kQuestionsPerSet; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        // Slots that already show this icon are skipped. Right after loadPictures every entry
        // reads None, so a Right slot is copied again, while an empty slot is left as it is.
        if (shownIcons_[slot] == v.icons[slot]) continue;
        shownIcons_[slot] = v.icons[slot];
        QLabel* target = ScoreSlot(layout_, k);
        switch (v.icons[slot]) {
            // The slot takes the template's pixmap rather than loading a new one, so every slot
            // matches the last loadPictures.
            case ScoreIcon::Right: target->setPixmap(layout_.label("Imgnico1")->pixmap()); break;
            case ScoreIcon::Wrong: target->setPixmap(layout_.label("Imgbatsu1")->pixmap()); break;
            case ScoreIcon::None: target->clear(); break;
        }
    }
    layout_.label("lbljissekimm")->setText(QString::fromStdString(v.minutes));
    layout_.label("lbljissekiss")->setText(QString::fromStdString(v.seconds));
    layout_.label("lbltensu")->setText(QString::fromStdString(v.score));
    ApplyFlags(layout_.button("cmdNext"), v.next);
    // The screen's own table is filled on every apply, after the shared parts.
    applyQuestions();
}

}  // namespace tolvan
