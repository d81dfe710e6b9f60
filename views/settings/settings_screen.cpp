/*
 * Drives the adults' settings screen, one window holding three pages (names, values, question
 * order) whose controls all come from one layout table and are shown or hidden by page. Each
 * change the user makes goes through fromAdult to a model method, and apply copies the model's
 * view back into every control. apply sets applying_ around its work, so the signals raised by its
 * own setText, setChecked and setCurrentRow calls are dropped by fromAdult instead of going back
 * into the model. Focus moves only when the view's focusRequest changes, and the controls are
 * swapped only when the view's page differs.
 */
#include "views/settings/settings_screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace tolvan {

namespace {

using K = ControlKind;
// Left-aligned, vertically centred text for the option buttons inside the group boxes.
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// The page buttons stand on the left; the page's controls right of them;
// the three "適用" share one place in the row of buttons at the bottom. The
// options stand in their group boxes, placed from the box's corner.
const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！ トルバン", 240, 120, 6000, 615, 20, true},
    {"lblSubTitle", K::Label, "この画面は、大人にやってもらおうね。", 240, 780, 7200, 420, 12},
    // Names page
    {"txtName", K::TextBox, "", 5160, 1800, 4200, 495, 14},
    // Values page
    {"lblLimitTime", K::Label, "制限時間（分）", 3000, 1500, 3660, 420, 12},
    {"txtLimit", K::TextBox, "", 6720, 1470, 1080, 495, 14},
    {"cmdLimitUp", K::Button, "+", 7920, 1470, 615, 495, 14, true},
    {"cmdLimitDown", K::Button, "-", 8640, 1470, 615, 495, 14, true},
    {"lblPassMark", K::Label, "合格点", 3000, 2220, 3660, 420, 12},
    {"lblWarningTime", K::Label, "連続使用警告ﾒｯｾｰｼﾞ表示時間(分）", 3000, 2940, 3660, 420, 12},
    {"txtAlarm", K::TextBox, "", 6720, 2910, 1080, 495, 14},
    {"cmdAlarmUp", K::Button, "+", 7920, 2910, 615, 495, 14, true},
    {"cmdAlarmDown", K::Button, "-", 8640, 2910, 615, 495, 14, true},
    // Order page
    {"cmdUp", K::Button, "▲", 8640, 2400, 735, 735, 14},
    {"cmdDown", K::Button, "▼", 8640, 3360, 735, 735, 14},
    // All pages
    {"cmdApplyName", K::Button, "適用", 3000, 6420, 1695, 615, 14},
    {"cmdApplyValue", K::Button, "適用", 3000, 6420, 1695, 615, 14},
    {"cmdApplyOrder", K::Button, "適用", 3000, 6420, 1695, 615, 14},
    {"cmdHelp", K::Button, "ﾍﾙﾌﾟ", 5760, 6420, 1455, 615, 14},
    {"cmdCancel", K::Button, "ｷｬﾝｾﾙ", 7560, 6420, 1695, 615, 14},
    // The page buttons
    {"frm設定", K::GroupBox, "設定内容", 240, 1380, 2520, 2040, 12},
    {"optSettei0", K::Option, "名前の登録", 240, 420, 2160, 420, 12, false, kLeft, "frm設定"},
    {"optSettei1", K::Option, "既定値の設定", 240, 960, 2160, 420, 12, false, kLeft, "frm設定"},
    {"optSettei2", K::Option, "出題順の設定", 240, 1500, 2160, 420, 12, false, kLeft, "frm設定"},
    // Names page
    {"frmSelect", K::GroupBox, "処理", 3000, 1380, 1920, 2040, 12},
    {"optInsert", K::Option, "追加", 240, 420, 1560, 420, 12, false, kLeft, "frmSelect"},
    {"optAmend", K::Option, "変更", 240, 960, 1560, 420, 12, false, kLeft, "frmSelect"},
    {"optDel", K::Option, "削除", 240, 1500, 1560, 420, 12, false, kLeft, "frmSelect"},
    {"lbl名前", K::Label, "名前", 5160, 1380, 1200, 375, 12},
    {"lstName", K::List, "登録されている名前", 5160, 2460, 4200, 2400, 14},
    // Values page
    {"cboPassMark", K::ComboBox, "合格点", 6720, 2190, 1440, 495, 14},
    {"frmCalc", K::GroupBox, "割合等の問題での電卓使用", 3000, 3720, 6240, 1260, 12},
    {"optCalc0", K::Option, "使用可能", 360, 540, 2400, 420, 12, false, kLeft, "frmCalc"},
    {"optCalc1", K::Option, "使用不可", 3000, 540, 2400, 420, 12, false, kLeft, "frmCalc"},
    // Order page
    {"lstOrder", K::List, "出題順", 3000, 1380, 5400, 4740, 12},
};

// Converts a model string, read as UTF-8, into a QString.
QString Qt8(const std::string& text) { return QString::fromStdString(text); }

// Shows a text in a line edit only when it differs, so the cursor stays
// where the adult put it.
void ShowText(QLineEdit* edit, const std::string& text) {
    const QString shown = Qt8(text);
    if (edit->text() != shown) edit->setText(shown);
}

// Checks option `chosen` and unchecks the rest, touching only buttons whose state differs; a
// chosen value of -1 or one past the end leaves none checked.
template <std::size_t N>
void Check(const std::array<QRadioButton*, N>& options, int chosen) {
    for (std::size_t k = 0; k < options.size(); ++k) {
        QRadioButton* option = options[k];
        const bool on = static_cast<int>(k) == chosen;
        if (option->isChecked() == on) continue;
        // An exclusive group never unchecks its last option by itself.
        option->setAutoExclusive(on);
        // With auto-exclusion off, an option being unchecked can go off even when it is the
        // group's only checked one; for an option being checked, auto-exclusion stays on so its
        // siblings drop out. Either way it is restored afterwards.
        option->setChecked(on);
        option->setAutoExclusive(true);
    }
}

}  // namespace

SettingsScreen::SettingsScreen(ScreenContext& context)
    : ScreenViewOf(context, "SettingsScreen", std::make_unique<SettingsModel>(context.state, context.services)) {
    setBackground(QColor(0xee, 0xf3, 0xf8));
    layout_.build(kLayout);
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #1c5fa8;"));
    layout_.label("lblSubTitle")->setStyleSheet(QStringLiteral("color: #c0392b;"));

    // Index k of each array is what the model means by k: pages by the SettingsPage value apply
    // casts to int, actions 0 Add to 2 Delete, calculator 0 allowed and 1 not.
    pages_ = {layout_.option("optSettei0"), layout_.option("optSettei1"), layout_.option("optSettei2")};
    actions_ = {layout_.option("optInsert"), layout_.option("optAmend"), layout_.option("optDel")};
    calculator_ = {layout_.option("optCalc0"), layout_.option("optCalc1")};
    names_ = layout_.list("lstName");
    order_ = layout_.list("lstOrder");
    passMark_ = layout_.comboBox("cboPassMark");
    // The choices are added once here; showPassMark later looks texts up among them.
    for (const char* choice : kPassMarkChoices) passMark_->addItem(QString::fromLatin1(choice));
    layout_.label("lbl名前")->setBuddy(layout_.textBox("txtName"));
    layout_.label("lblPassMark")->setBuddy(passMark_);
    layout_.label("lblLimitTime")->setBuddy(layout_.textBox("txtLimit"));
    layout_.label("lblWarningTime")->setBuddy(layout_.textBox("txtAlarm"));
    // The stage number after a row's spaces stays out of sight.
    order_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    order_->setTextElideMode(Qt::ElideNone);
    // "+" and "-" twice over: the names say which value each changes.
    layout_.widget("cmdLimitUp")->setAccessibleName(QStringLiteral("制限時間を1分増やす"));
    layout_.widget("cmdLimitDown")->setAccessibleName(QStringLiteral("制限時間を1分減らす"));
    layout_.widget("cmdAlarmUp")->setAccessibleName(QStringLiteral("警告時間を1分増やす"));
    layout_.widget("cmdAlarmDown")->setAccessibleName(QStringLiteral("警告時間を1分減らす"));

    // showPage shows and hides exactly these per-page lists by page index; a control not listed is
    // left as it is on every page.
    pageControls_[0] = {layout_.widget("frmSelect"), layout_.widget("lbl名前"), layout_.widget("txtName"), names_};
    pageControls_[1] = {layout_.widget("lblLimitTime"), layout_.widget("txtLimit"), layout_.widget("cmdLimitUp"),
                        layout_.widget("cmdLimitDown"), layout_.widget("lblPassMark"), passMark_,
                        layout_.widget("lblWarningTime"), layout_.widget("txtAlarm"), layout_.widget("cmdAlarmUp"),
                        layout_.widget("cmdAlarmDown"), layout_.widget("frmCalc")};
    pageControls_[2] = {order_, layout_.widget("cmdUp"), layout_.widget("cmdDown")};

    // Page buttons and options: only an option turned on is an event.
    const SettingsPage pageOf[3] = {SettingsPage::Names, SettingsPage::Values, SettingsPage::Order};
    // Each lambda keeps its own page, action or index by value. Only toggled(true) is passed on,
    // because turning one option on also sends toggled(false) for the one turned off.
    for (int k = 0; k < 3; ++k) {
        connect(pages_[static_cast<std::size_t>(k)], &QRadioButton::toggled, this, [this, page = pageOf[k]](bool on) {
            if (on) fromAdult([this, page] { model().choosePage(page); });
        });
    }
    const NameAction actionOf[3] = {NameAction::Add, NameAction::Rename, NameAction::Delete};
    for (int k = 0; k < 3; ++k) {
        connect(actions_[static_cast<std::size_t>(k)], &QRadioButton::toggled, this,
                [this, action = actionOf[k]](bool on) {
                    if (on) fromAdult([this, action] { model().chooseAction(action); });
                });
    }
    for (int k = 0; k < 2; ++k) {
        // Option 0 means the calculator may be used, so chooseCalculator gets true for k == 0.
        connect(calculator_[static_cast<std::size_t>(k)], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) fromAdult([this, k] { model().chooseCalculator(k == 0); });
        });
    }

    // Typed texts, and texts a screen reader or another assistive tool sets
    // (it calls setText, which textEdited does not report); the texts this
    // screen shows itself are kept out by fromAdult.
    connect(layout_.textBox("txtName"), &QLineEdit::textChanged, this,
            [this](const QString& text) { fromAdult([this, text] { model().typeName(text.toStdString()); }); });
    connect(layout_.textBox("txtLimit"), &QLineEdit::textChanged, this,
            [this](const QString& text) { fromAdult([this, text] { model().typeLimit(text.toStdString()); }); });
    connect(layout_.textBox("txtAlarm"), &QLineEdit::textChanged, this,
            [this](const QString& text) { fromAdult([this, text] { model().typeAlarm(text.toStdString()); }); });
    // editTextChanged also reports marks typed that are not among the choices.
    connect(passMark_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { fromAdult([this, text] { model().typePassMark(text.toStdString()); }); });

    // Lists: a click, or the arrow keys, choose a row.
    connect(names_, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1, as when the list is cleared, is not passed on.
        if (row >= 0) fromAdult([this, row] { model().clickName(row); });
    });
    // itemClicked also reports a click on the row already current, which currentRowChanged does
    // not; a click on a new row comes through both, so clickName can run twice for one click.
    connect(names_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = names_->row(item);
        fromAdult([this, row] { model().clickName(row); });
    });
    connect(order_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) fromAdult([this, row] { model().selectOrderRow(row); });
    });

    onClick("cmdApplyName", &SettingsModel::applyName);
    onClick("cmdLimitUp", &SettingsModel::limitUp);
    onClick("cmdLimitDown", &SettingsModel::limitDown);
    onClick("cmdAlarmUp", &SettingsModel::alarmUp);
    onClick("cmdAlarmDown", &SettingsModel::alarmDown);
    onClick("cmdApplyValue", &SettingsModel::applyValues);
    onClick("cmdUp", &SettingsModel::moveUp);
    onClick("cmdDown", &SettingsModel::moveDown);
    onClick("cmdApplyOrder", &SettingsModel::applyOrder);
    onClick("cmdCancel", &SettingsModel::cancel);
    // Help opens the help context the view holds at the moment of the click.
    onClick("cmdHelp", [this] { showHelp(model().view().helpContext); });
    // The window's close control goes back to the menu as "ｷｬﾝｾﾙ" does.
    onClose(&SettingsModel::cancel);
    setCancelControl(layout_.button("cmdCancel"));
    start(ModelOpens::WhenBuilt);
}

template <class F>
void SettingsScreen::fromAdult(F&& event) {
    // While apply is writing the view, events are dropped, so the screen's own updates never reach
    // the model as input.
    if (applying_) return;
    run(std::forward<F>(event));
}

void SettingsScreen::showPage(SettingsPage page) {
    // The same page already shown returns at once; pageShown_ makes the first call go through
    // whatever shownPage_ starts as.
    if (pageShown_ && page == shownPage_) return;
    pageShown_ = true;
    shownPage_ = page;
    // The page's enum value is also its index in pageControls_.
    const auto shown = static_cast<std::size_t>(page);
    // The page going first, so the two never overlap on the screen.
    for (std::size_t p = 0; p < pageControls_.size(); ++p)
        if (p != shown)
            for (QWidget* control : pageControls_[p]) control->setVisible(false);
    for (QWidget* control : pageControls_[shown]) control->setVisible(true);
}

void SettingsScreen::showList(QListWidget* list, const std::vector<std::string>& rows, int current) {
    const int count = static_cast<int>(rows.size());
    // A different count rebuilds the list; an equal count rewrites only the changed texts, so
    // renaming one of 5 names changes one item and keeps the list's scroll position.
    if (list->count() != count) {
        list->clear();
        for (const std::string& row : rows) list->addItem(Qt8(row));
    } else {
        for (int k = 0; k < count; ++k) {
            const QString text = Qt8(rows[static_cast<std::size_t>(k)]);
            if (list->item(k)->text() != text) list->item(k)->setText(text);
        }
    }
    // A current row of -1 also clears the selection, so no row stays highlighted.
    if (list->currentRow() != current) {
        list->setCurrentRow(current);
        if (current < 0) list->clearSelection();
    }
    // Runs on every apply, bringing the current row back into sight even when it did not change.
    if (current >= 0) list->scrollToItem(list->item(current));
}

void SettingsScreen::showPassMark(const std::string& text) {
    const QString shown = Qt8(text);
    // An equal text means nothing to do, so the cursor in the box's edit field stays put.
    if (passMark_->currentText() == shown) return;
    // The list's row follows the text (none for a mark between the choices),
    // so that nothing the box does later puts a choice's text back.
    const int row = passMark_->findText(shown);
    // A text among the choices selects its row; a mark between them gives findText -1, and index
    // -1 clears the box's row before setEditText puts the text in the field.
    if (passMark_->currentIndex() != row) passMark_->setCurrentIndex(row);
    passMark_->setEditText(shown);
}

void SettingsScreen::showFocus(const SettingsView& v) {
    // Focus moves only when the view asks again with a new request, so repeated applies do not
    // pull focus back after the adult has moved it.
    if (v.focusRequest == shownFocusRequest_) return;
    shownFocusRequest_ = v.focusRequest;
    QWidget* target = nullptr;
    switch (v.focus) {
    case SettingsFocus::NameBox: target = layout_.widget("txtName"); break;
    case SettingsFocus::NameList: target = names_; break;
    case SettingsFocus::OrderList: target = order_; break;
    case SettingsFocus::None: break;
    }
    // SettingsFocus::None leaves target null and focus where it was.
    if (target) target->setFocus();
}

void SettingsScreen::apply() {
    const SettingsView& v = model().view();
    // Set for the whole apply, since each control update below can raise a change signal that
    // fromAdult must ignore.
    applying_ = true;
    setHelpContext(v.helpContext);
    // The page option is checked before showPage, so the checked page button and the visible
    // controls agree.
    Check(pages_, static_cast<int>(v.page));
    showPage(v.page);

    // Maps the action to its option index; any other value gives -1, which unchecks all three.
    const int action = v.action == NameAction::Add ? 0 : v.action == NameAction::Rename ? 1
                     : v.action == NameAction::Delete ? 2 : -1;
    Check(actions_, action);
    ShowText(layout_.textBox("txtName"), v.nameText);
    // The controls of hidden pages are updated as well, so switching pages shows current values at
    // once.
    showList(names_, v.names, v.nameRow);

    ShowText(layout_.textBox("txtLimit"), v.limitText);
    ShowText(layout_.textBox("txtAlarm"), v.alarmText);
    showPassMark(v.passMarkText);
    // Exactly one of the two calculator options is checked after this.
    Check(calculator_, v.calculatorAllowed ? 0 : 1);

    showList(order_, v.orderRows, v.orderRow);

    ApplyFlags(layout_.widget("cmdApplyName"), v.applyName);
    ApplyFlags(layout_.widget("cmdApplyValue"), v.applyValue);
    ApplyFlags(layout_.widget("cmdApplyOrder"), v.applyOrder);
    // Focus comes last, after the page and lists are shown, so the target is already visible.
    showFocus(v);
    applying_ = false;
}

}  // namespace tolvan
