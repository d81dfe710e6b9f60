/*
 * Lays out and drives the fraction drill's screen on a blue background. A twip layout table places
 * three operands, each a whole part beside a stacked fraction, then " =", then the answer's
 * whole-number, numerator and denominator fields with their hand marks and captions, the keypad
 * and the drill's buttons. The constructor builds that table and the shared one, styles and wires
 * the controls and registers the hand and move pictures, and only then calls attach() and start().
 * Mouse presses on a field and the arrow keys both become pressField() calls on the model.
 * applyFields() copies the model's view back onto the labels, bars, hands and buttons.
 */
#include "views/drills/fraction_drill_screen.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kAboveBar = Qt::AlignHCenter | Qt::AlignBottom;
constexpr Qt::Alignment kBelowBar = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kBesideFraction = Qt::AlignRight | Qt::AlignVCenter;

// Type sizes: the whole parts larger than the fractions beside them.
constexpr int kWholeFont = 22;
constexpr int kFractionFont = 16;
constexpr int kOperatorFont = 18;
constexpr int kAnswerFont = 18;

// Everything of the question and the answer is centred on the height of the
// fraction bars: a numerator just above its bar, a denominator just below
// it, the whole parts and the operators level with it.
constexpr int kBarCentre = 2385;
constexpr int kBarThickness = 30;
// With the centre at 2385 and a bar 30 thick, the bar runs from 2370 to 2400. A numerator's
// 405-high digits, 15 above it, then start at 1950, a denominator's at 2415, and a 600-high whole
// part at 2085, so all of them meet the bar's middle.
constexpr int kBarTop = kBarCentre - kBarThickness / 2;
constexpr int kBarGap = 15;   // between a bar and the digits above and below it
constexpr int kDigitsHeight = 405;
constexpr int kNumeratorTop = kBarTop - kBarGap - kDigitsHeight;
constexpr int kDenominatorTop = kBarTop + kBarThickness + kBarGap;
constexpr int kWholeHeight = 600;
constexpr int kWholeTop = kBarCentre - kWholeHeight / 2;

// The question from the left: each operand a whole part with its fraction
// to the right (the bar a little shorter than the fraction's place), then
// the operator to the next operand; " =" after the third.
constexpr int kQuestionLeft = 120;
constexpr int kWholeWidth = 510;   // two digits: the whole parts go up to 30
constexpr int kFractionWidth = 600;
constexpr int kOperatorWidth = 600;
constexpr int kEqualsWidth = 420;
constexpr int kBarInset = 60;
// One operand takes 510 + 600 + 600 = 1710 twips, so the operands start at 120, 1830 and 3540.
// Their fractions start at 630, 2340 and 4050, and the operators after them at 1230, 2940 and
// 4650, the last place holding " =".
constexpr int kOperandStep = kWholeWidth + kFractionWidth + kOperatorWidth;
constexpr int OperandLeft(int k) { return kQuestionLeft + (k - 1) * kOperandStep; }
constexpr int FractionLeft(int k) { return OperandLeft(k) + kWholeWidth; }
constexpr int OperatorLeft(int k) { return FractionLeft(k) + kFractionWidth; }

// The answer: the hand of the whole number left of its field, pointing at
// it, its caption under the hand; the numerator field over the answer bar
// over the denominator field, their hands and captions to the right.
constexpr int kAnswerHandLeft = OperatorLeft(3) + kEqualsWidth + 180;
constexpr int kHandSize = 480;
// Traced through: the answer's hand starts 180 after the 420-wide " =", at 5250. The whole-number
// field starts at 5730, the fraction fields at 6630, their hands at 7470 and the captions at 7950.
constexpr int kAnswerWholeLeft = kAnswerHandLeft + kHandSize;
constexpr int kAnswerFieldWidth = 780;
constexpr int kAnswerFractionLeft = kAnswerWholeLeft + kAnswerFieldWidth + 120;
constexpr int kAnswerBarThickness = 45;
// 45 / 2 truncates to 22, so the answer bar spans 2363 to 2408. The 510-high numerator field, 30
// above it, starts at 1823 and the denominator field at 2438. Their centres, 2078 and 2693, are
// what the hands and captions beside them are centred on.
constexpr int kAnswerBarTop = kBarCentre - kAnswerBarThickness / 2;
constexpr int kAnswerGap = 30;
constexpr int kFieldHeight = 510;
constexpr int kNumeratorFieldTop = kAnswerBarTop - kAnswerGap - kFieldHeight;
constexpr int kDenominatorFieldTop = kAnswerBarTop + kAnswerBarThickness + kAnswerGap;
constexpr int kFractionHandLeft = kAnswerFractionLeft + kAnswerFieldWidth + 60;
constexpr int kCaptionLeft = kFractionHandLeft + kHandSize;
constexpr int kCaptionWidth = 540, kCaptionHeight = 360;
constexpr int CentredOn(int centre, int height) { return centre - height / 2; }
constexpr int kNumeratorCentre = kNumeratorFieldTop + kFieldHeight / 2;
constexpr int kDenominatorCentre = kDenominatorFieldTop + kFieldHeight / 2;

// The keypad: rows 7 8 9 / 4 5 6 / 1 2 3 / 0 － 消す at columns 240, 1080,
// 1920; beside it the move button, "計算用紙" and "全て消す".
constexpr int kKeyTop = 3540, kKeyRowStep = 660;
// KeyRow(3) = 3540 + 3 × 660 = 5520, the keypad's bottom row, where "－" and "消す" take the second
// and third columns.
constexpr int KeyRow(int row) { return kKeyTop + row * kKeyRowStep; }
constexpr int kKeyColumns[4] = {240, 1080, 1920, 2760};
constexpr int kKeyWidth = 735, kKeyHeight = 615, kWideKeyWidth = 1335;

LayoutRows Layout() {
    LayoutRows rows = {
        {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 480, 18, true},
        {"lblSubTitle", K::Label, "", 120, 480, 4680, 420, 12},
        {"lblmondai_setsumei", K::Label, "", 360, 960, 7200, 420, 12},
        {"Label6", K::Label, "第", 360, 1440, 480, 420, 14},
        {"lblmondaisu", K::Label, "", 840, 1440, 720, 420, 14, false, kCentre},
        {"Label1", K::Label, "問", 1560, 1440, 480, 420, 14},

        {"lblmondaisei1", K::Label, "", OperandLeft(1), kWholeTop, kWholeWidth, kWholeHeight, kWholeFont, true,
         kBesideFraction},
        {"lblmondai1", K::Label, "", FractionLeft(1), kNumeratorTop, kFractionWidth, kDigitsHeight, kFractionFont, true,
         kAboveBar},
        {"Linemondai1", K::Frame, "", FractionLeft(1) + kBarInset, kBarTop, kFractionWidth - 2 * kBarInset,
         kBarThickness, 0},
        {"lblmondai0", K::Label, "", FractionLeft(1), kDenominatorTop, kFractionWidth, kDigitsHeight, kFractionFont,
         true, kBelowBar},
        {"Lblkigou0", K::Label, "", OperatorLeft(1), kWholeTop, kOperatorWidth, kWholeHeight, kOperatorFont, true,
         kCentre},
        {"lblmondaisei2", K::Label, "", OperandLeft(2), kWholeTop, kWholeWidth, kWholeHeight, kWholeFont, true,
         kBesideFraction},
        {"lblmondai3", K::Label, "", FractionLeft(2), kNumeratorTop, kFractionWidth, kDigitsHeight, kFractionFont, true,
         kAboveBar},
        {"Linemondai2", K::Frame, "", FractionLeft(2) + kBarInset, kBarTop, kFractionWidth - 2 * kBarInset,
         kBarThickness, 0},
        {"lblmondai2", K::Label, "", FractionLeft(2), kDenominatorTop, kFractionWidth, kDigitsHeight, kFractionFont,
         true, kBelowBar},
        {"Lblkigou1", K::Label, "", OperatorLeft(2), kWholeTop, kOperatorWidth, kWholeHeight, kOperatorFont, true,
         kCentre},
        {"lblmondaisei3", K::Label, "", OperandLeft(3), kWholeTop, kWholeWidth, kWholeHeight, kWholeFont, true,
         kBesideFraction},
        {"lblmondai5", K::Label, "", FractionLeft(3), kNumeratorTop, kFractionWidth, kDigitsHeight, kFractionFont, true,
         kAboveBar},
        {"Linemondai3", K::Frame, "", FractionLeft(3) + kBarInset, kBarTop, kFractionWidth - 2 * kBarInset,
         kBarThickness, 0},
        {"lblmondai4", K::Label, "", FractionLeft(3), kDenominatorTop, kFractionWidth, kDigitsHeight, kFractionFont,
         true, kBelowBar},
        {"Label2", K::Label, " =", OperatorLeft(3), kWholeTop, kEqualsWidth, kWholeHeight, kOperatorFont, true,
         kCentre},

        {"Label11", K::Label, "答え", kAnswerWholeLeft, 1620, kAnswerFieldWidth, 405, 12, false, kCentre},
        {"Imgseisu", K::Picture, "", kAnswerHandLeft, CentredOn(kBarCentre, kHandSize), kHandSize, kHandSize, 0},
        {"lblseisu1", K::Label, "整数", kAnswerHandLeft + kHandSize - kCaptionWidth,
         CentredOn(kBarCentre, kHandSize) + kHandSize, kCaptionWidth, kCaptionHeight, 11, true, kCentre},
        {"lblseisu", K::Field, "", kAnswerWholeLeft, kWholeTop, kAnswerFieldWidth, kWholeHeight, kAnswerFont + 2, true,
         kCentre},
        {"lblbunshi", K::Field, "", kAnswerFractionLeft, kNumeratorFieldTop, kAnswerFieldWidth, kFieldHeight,
         kAnswerFont, true, kCentre},
        {"Linekotae", K::Frame, "", kAnswerFractionLeft, kAnswerBarTop, kAnswerFieldWidth, kAnswerBarThickness, 0},
        {"lblbunbo", K::Field, "", kAnswerFractionLeft, kDenominatorFieldTop, kAnswerFieldWidth, kFieldHeight,
         kAnswerFont, true, kCentre},
        {"Imgbunnshi", K::Picture, "", kFractionHandLeft, CentredOn(kNumeratorCentre, kHandSize), kHandSize, kHandSize,
         0},
        {"lblbunshi1", K::Label, "分子", kCaptionLeft, CentredOn(kNumeratorCentre, kCaptionHeight), kCaptionWidth,
         kCaptionHeight, 11, true},
        {"Imgbunbo", K::Picture, "", kFractionHandLeft, CentredOn(kDenominatorCentre, kHandSize), kHandSize, kHandSize,
         0},
        {"lblbunbo1", K::Label, "分母", kCaptionLeft, CentredOn(kDenominatorCentre, kCaptionHeight), kCaptionWidth,
         kCaptionHeight, 11, true},
        {"Label12", K::Label, "手のマークを動かして、それぞれの場所に答えを入れること", 240, 3060, 7920, 360, 11},
    };
    // Called without the point, so cmdNum10 is not created and column 1080 of the bottom row is
    // left for "－".
    DrillScreen::addKeypad(rows, kKeyTop, kKeyRowStep, false);
    rows.add({
        {"cmdLine", K::Button, "－", kKeyColumns[1], KeyRow(3), kKeyWidth, kKeyHeight, 16, true},
        {"cmdPartClear", K::Button, "消す", kKeyColumns[2], KeyRow(3), kKeyWidth, kKeyHeight, 12},
        {"cmdKotaeShurui", K::PictureButton, "答える場所を動かす", kKeyColumns[3], KeyRow(0), kWideKeyWidth,
         kKeyHeight, 12},
        {"cmdYoushi", K::Button, "計算用紙", kKeyColumns[3], KeyRow(1), kWideKeyWidth, kKeyHeight, 12},
        {"cmdClear", K::Button, "全て消す", kKeyColumns[3], KeyRow(3), kWideKeyWidth, kKeyHeight, 12},
    });
    return rows;
}

// The names of one operand's four controls; applyFields() looks each one up through layout_ every
// time it runs.
struct OperandControls {
    const char* whole;
    const char* numerator;
    const char* bar;
    const char* denominator;
};
// Indexed like the view's operands. The label numbers do not run in order: operand 1's numerator
// is "lblmondai1" and its denominator "lblmondai0". This table, not the numbers, decides which
// label shows which part.
constexpr std::array<OperandControls, kFractionOperandCount> kOperands = {{
    {"lblmondaisei1", "lblmondai1", "Linemondai1", "lblmondai0"},
    {"lblmondaisei2", "lblmondai3", "Linemondai2", "lblmondai2"},
    {"lblmondaisei3", "lblmondai5", "Linemondai3", "lblmondai4"},
}};

// By field number - 1: the denominator, the numerator, the whole number.
struct AnswerControls {
    const char* field;
    const char* hand;
    const char* caption;
};
// Index f here is the same index as in fields_ and kAnswerNames. eventFilter() and arrowKey() turn
// it into field number f + 1 for the model.
constexpr std::array<AnswerControls, kFractionFieldCount> kAnswers = {{
    {"lblbunbo", "Imgbunbo", "lblbunbo1"},
    {"lblbunshi", "Imgbunnshi", "lblbunshi1"},
    {"lblseisu", "Imgseisu", "lblseisu1"},
}};

// What each field takes, as its caption says when the hand is at it.
constexpr std::array<const char*, kFractionFieldCount> kAnswerNames = {"分母", "分子", "整数"};

// The texts on the blue screen: white; the title, the start hint and the
// hands' captions yellow.
constexpr const char* kWhiteTexts[] = {
    "lblSubTitle", "lblmondai_setsumei", "Label6", "lblmondaisu", "Label1", "lblmondaisei1", "lblmondaisei2",
    "lblmondaisei3", "lblmondai0", "lblmondai1", "lblmondai2", "lblmondai3", "lblmondai4", "lblmondai5",
    "Lblkigou0", "Lblkigou1", "Label2", "Label11", "Label12", "Label3", "lbljissekimm", "Label5", "lbljissekiss",
    "Label7", "Label4", "lblmokuhyoutime", "Label9", "Label8",
};
constexpr const char* kYellowTexts[] = {"lblTitle", "Lbl_Start", "lblseisu1", "lblbunshi1", "lblbunbo1"};
// The constructor paints these bars white and lets clicks pass through them. applyFields() shows
// or hides the three question bars by operand, and "Linekotae" by the view's answerBarVisible.
constexpr const char* kBars[] = {"Linemondai1", "Linemondai2", "Linemondai3", "Linekotae"};

// Compares before setting, so a label whose text has not changed is left alone each time
// applyFields() runs.
void SetCaption(QLabel* label, const std::string& text) {
    const QString caption = QString::fromStdString(text);
    if (label->text() != caption) label->setText(caption);
}

}  // namespace

// The order matters: both tables are built before any control is looked up by name, and attach()
// and start() come last, after the fields, pictures and clicks are wired.
FractionDrillScreen::FractionDrillScreen(ScreenContext& context, const DrillRequest& request)
    : ScreenViewOf(context, "FractionDrillScreen",
                   std::make_unique<FractionDrillModel>(context.state, context.services, request)) {
    setBackground(QColor(0, 128, 255));
    layout_.build(Layout());
    layout_.build(sharedLayout());

    // Each field gets a white style, a pointing cursor and this screen as its event filter, so
    // that eventFilter() receives its clicks. It is then stored in fields_ in kAnswers order, and
    // its hand label is centred and given its picture.
    for (std::size_t f = 0; f < kAnswers.size(); ++f) {
        QLabel* field = layout_.label(kAnswers[f].field);
        // An entry field, its digits centred without the usual left padding.
        field->setStyleSheet(QStringLiteral("background: white; color: #202020; border: 2px solid #5a6b7c;"));
        field->setCursor(Qt::PointingHandCursor);
        field->installEventFilter(this);
        fields_[f] = field;
        layout_.label(kAnswers[f].hand)->setAlignment(Qt::AlignCenter);
        // The whole number's hand is left of its field, the others right of theirs.
        addPicture(kAnswers[f].hand, f + 1 == kWholeField ? Picture::HandRight : Picture::HandLeft);
    }
    for (const char* bar : kBars) {
        layout_.widget(bar)->setStyleSheet(QStringLiteral("background: white;"));
        // A click on a bar goes to whatever lies under it, not to the bar.
        layout_.widget(bar)->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Set before addPicture(), because a picture button's picture is loaded at the button's icon
    // size.
    layout_.button("cmdKotaeShurui")->setIconSize(QSize(px(540), px(540)));
    addPicture("cmdKotaeShurui", Picture::MoveAnswer);
    onClick("cmdKotaeShurui", &FractionDrillModel::pressMoveField);
    onClick("cmdLine", &FractionDrillModel::pressLine);
    for (const char* name : {"cmdKotaeShurui", "cmdLine", "cmdPartClear", "cmdClear", "cmdYoushi"})
        layout_.button(name)->setAutoDefault(false);

    const QString white = QStringLiteral("color: white;");
    for (const char* name : kWhiteTexts) layout_.widget(name)->setStyleSheet(white);
    const QString yellow = QStringLiteral("color: yellow;");
    for (const char* name : kYellowTexts) layout_.widget(name)->setStyleSheet(yellow);

    // The names are passed because this table uses "lblSubTitle" and "lblmondai_setsumei" in place
    // of the defaults. It has no "lblmondai", so the base shows no question text; applyFields()
    // fills the operand labels instead.
    attach(model(), "lblSubTitle", "lblmondai_setsumei");
    start(ModelOpens::WhenBuilt);
}

bool FractionDrillScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button press is handled here; other events and buttons go on to DrillScreen.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (std::size_t f = 0; f < fields_.size(); ++f) {
            if (watched != fields_[f]) continue;
            // Index to field number: fields_[0] becomes 1 (the denominator) and fields_[2] becomes
            // 3 (the whole number).
            const int number = static_cast<int>(f) + 1;
            run([this, number] { model().pressField(number); });
            // The press is consumed, so the field label does nothing further with it.
            return true;
        }
    }
    return DrillScreen::eventFilter(watched, event);
}

bool FractionDrillScreen::arrowKey(int key) {
    // Zero until a key is matched; any key other than the four arrows returns false before the
    // field is used.
    int field = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Right: field = kNumeratorField; break;
    case Qt::Key_Down: field = kDenominatorField; break;
    case Qt::Key_Left: field = kWholeField; break;
    default: return false;
    }
    // Only a field the pupil could click.
    if (fields_[static_cast<std::size_t>(field - 1)]->isVisible()) run([this, field] { model().pressField(field); });
    // Returns true even when the chosen field is hidden, so the arrow counts as handled although
    // nothing happens.
    return true;
}

void FractionDrillScreen::applyFields() {
    // Everything shown comes from this one view of the model; nothing is kept from an earlier call
    // except the labels' own text.
    const FractionDrillView& v = model().view();
    for (std::size_t k = 0; k < kOperands.size(); ++k) {
        const FractionOperandView& operand = v.operands[k];
        SetCaption(layout_.label(kOperands[k].whole), operand.whole);
        SetCaption(layout_.label(kOperands[k].numerator), operand.numerator);
        SetCaption(layout_.label(kOperands[k].denominator), operand.denominator);
        // Driven by the operand's barVisible, so an operand's bar can be hidden while its labels
        // are still filled.
        layout_.widget(kOperands[k].bar)->setVisible(operand.barVisible);
    }
    SetCaption(layout_.label("Lblkigou0"), v.operators[0]);
    SetCaption(layout_.label("Lblkigou1"), v.operators[1]);
    for (std::size_t f = 0; f < kAnswers.size(); ++f) {
        const FractionAnswerFieldView& field = v.fields[f];
        SetCaption(fields_[f], field.text);
        // A field counts as the active one exactly when its hand is shown, and the same flag shows
        // the hand on the next line.
        describeAnswerField(fields_[f], QString::fromUtf8(kAnswerNames[f]), field.hand);
        layout_.widget(kAnswers[f].hand)->setVisible(field.hand);
        layout_.widget(kAnswers[f].caption)->setVisible(field.caption);
    }
    layout_.widget("Linekotae")->setVisible(v.answerBarVisible);
    // The view's flags for "－", "消す" and "全て消す" go to ApplyFlags(); the move button's picture is
    // not changed here.
    ApplyFlags(layout_.widget("cmdLine"), v.line);
    ApplyFlags(layout_.widget("cmdPartClear"), v.partClear);
    ApplyFlags(layout_.widget("cmdClear"), v.clear);
}

}  // namespace tolvan
