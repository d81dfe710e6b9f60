/*
 * Holds the settings screen between its view and the program state. The constructor fills view_
 * from state_, copies the tour order into stages_ and works out locked_; each action then edits
 * view_ or these fields and calls changed() so the view redraws. A name action first passes
 * storable, then runs through changePlayers, which retries while the records folder is busy; on
 * success the names list and locked_ are rebuilt. The values and the order are checked and written
 * only by their apply methods, and only while SettingsLocked is 0.
 */
#include "settings/settings_model.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/files/cp932.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/player_changes.h"
#include "core/state/stage_table.h"

namespace tolvan {

namespace {

constexpr const char* kEnterName = "名前を入力あるいは選択してください。";
constexpr const char* kFivePlayers = "既に５人登録されています。追加の前に削除を行ってください。";
constexpr const char* kNameTooLong = "名前は全角で６文字、半角で１２文字以内で入力してください。";
// Said with the character itself (or its code, for one that does not show).
constexpr const char* kUnusableBefore = "名前に使えない文字";
constexpr const char* kUnusableAfter = "が含まれています。別の文字で入力してください。";
constexpr const char* kNameUnchanged = "名前が変更されていません。";
constexpr const char* kRenamed = "名前の変更が終了しました。";
constexpr const char* kNameEdited = "名前が変更されています。";
// After the player's name, so the adult sees who is about to go.
constexpr const char* kDeleting = "の名前と成績を削除します。";
constexpr const char* kConfirmDelete = "１回削除するとデータを戻せません。いいですか？";
constexpr const char* kChooseAction = "処理を選択してください。";
constexpr const char* kChooseNameToRename = "変更する名前を選択してください。";
constexpr const char* kChooseNameToDelete = "削除する名前を選択してください。";

constexpr const char* kLimitInvalid = "制限時間の値が正しくありません。１から６０までの整数（分）を入力してください。";
constexpr const char* kPassMarkInvalid = "合格点の値が正しくありません。６０から１００までの整数を入力してください。";
constexpr const char* kAlarmInvalid =
    "連続使用時警告メッセージ表示時間の値が正しくありません。１から１００までの整数（分）を入力してください。";
constexpr const char* kValuesChanged = "既定値の変更を行いました。";

constexpr const char* kChooseRow = "順序を変更する問題を選択してください。";
constexpr const char* kTopRow = "これ以上、上に移動できません。";
constexpr const char* kBottomRow = "これ以上、下に移動できません。";
constexpr const char* kRowPassed = "すでに回答を済ませた人がいるので変更できません。";
constexpr const char* kOrderChanged = "出題順の変更を行いました。";

constexpr int kLimitLow = 1, kLimitHigh = 60;
constexpr int kPassMarkLow = 60, kPassMarkHigh = 100;
constexpr int kAlarmLow = 1, kAlarmHigh = 100;

// TrimName strips this three-byte full-width space as well as the ASCII space.
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";   // U+3000

// The length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    // Lead bytes C2..DF start two bytes, E0..EF three and F0..F4 four. C0, C1, F5..FF and the
    // continuation bytes 80..BF each count as one.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// The first character of a name that a name cannot hold, as the refusal
// shows it: in brackets when it can be seen, by its code when it is a
// control character (C0, DEL, C1) that would show as nothing.
std::optional<std::string> UnusableCharacter(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The min keeps a sequence cut short by the end of the name inside the string: a lone E3
        // at the end gives length 1.
        const std::size_t length = std::min(SequenceLength(lead), name.size() - i);
        const std::string character = name.substr(i, length);
        // A one-byte piece at 0x80 or above is a continuation byte or an invalid lead byte, so it
        // is refused before any code point is worked out.
        if (length == 1 && lead >= 0x80) return std::string("（読めない文字）");   // a stray byte, not UTF-8
        unsigned code = lead;
        // Only two-byte sequences are decoded, because the C1 controls are two bytes: C2 85 gives
        // (0x02 << 6) | 0x05 = 0x85, shown as U+0085. A longer sequence keeps its lead byte, 0xE0
        // or more, which passes the control test.
        if (length == 2) code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            char text[32];
            std::snprintf(text, sizeof text, "（制御文字 U+%04X）", code);
            return text;
        }
        // Any other character that Cp932Length cannot measure has no place in the stored name, so
        // it is shown in brackets.
        if (!Cp932Length(character)) return "「" + character + "」";
        i += length;
    }
    return std::nullopt;
}

bool InRange(const std::optional<int>& value, int low, int high) {
    // An empty optional, meaning the text did not parse, fails as well.
    return value && *value >= low && *value <= high;
}

}  // namespace

std::string OrderRowText(int stage) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", stage);
    return StageName(stage) + std::string(50, ' ') + number;
}

std::string TrimName(const std::string& name) {
    std::string_view s = name;
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (!s.empty() && s.front() == ' ') s.remove_prefix(1), trimmed = true;
        if (!s.empty() && s.back() == ' ') s.remove_suffix(1), trimmed = true;
        if (s.substr(0, kIdeographicSpace.size()) == kIdeographicSpace)
            s.remove_prefix(kIdeographicSpace.size()), trimmed = true;
        if (s.size() >= kIdeographicSpace.size() && s.substr(s.size() - kIdeographicSpace.size()) == kIdeographicSpace)
            s.remove_suffix(kIdeographicSpace.size()), trimmed = true;
    }
    return std::string(s);
}

std::optional<int> TypedWholeNumber(const std::string& text) {
    // Full-width digits and signs (an input method's) read as half-width.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // EF BC 90..99 are the UTF-8 bytes of U+FF10..U+FF19; the i + 2 check makes sure both
        // following bytes exist.
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            if (b1 == 0xBC && b2 >= 0x90 && b2 <= 0x99) {   // U+FF10..U+FF19
                plain += static_cast<char>('0' + (b2 - 0x90));
                i += 2;
                continue;
            }
            if (b1 == 0xBC && (b2 == 0x8B || b2 == 0x8D)) {   // U+FF0B, U+FF0D
                plain += b2 == 0x8B ? '+' : '-';
                i += 2;
                continue;
            }
        }
        // Every other byte is copied unchanged, so any other full-width character later fails the
        // digit test.
        plain += static_cast<char>(c);
    }
    const std::string trimmed = TrimName(plain);
    std::string_view s = trimmed;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Six digits at most keeps value below 1,000,000, so the int cannot overflow before the 16-bit
    // check: "40000" passes here but fails below, while "-32768" is accepted.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

SettingsModel::SettingsModel(ProgramState& state, ScreenServices& services, SettingsFile settings)
    : ScreenModelOf(state, services), settings_(std::move(settings)) {
    showNames();
    // Only CalcUse 2 shows as not allowed; any other stored value shows as allowed.
    view_.calculatorAllowed = state_.CalcUse != 2;
    view_.limitText = std::to_string(state_.LimitTime);
    // The pass mark as it is, not the nearest choice: 75 shows 75, so a
    // later "適用" for another value writes back what was there.
    view_.passMarkText = std::to_string(state_.LimitScore);
    view_.alarmText = std::to_string(state_.AlarmTime);
    stages_.clear();
    // Order is indexed from 1, while stages_ and orderRows start at 0: row 0 is tour position 1.
    for (int position = 1; position <= kStageCount; ++position) {
        const int stage = state_.Order[static_cast<std::size_t>(position)].Stage;
        stages_.push_back(stage);
        view_.orderRows.push_back(OrderRowText(stage));
    }
    // locked_ must be known before moveUp and moveDown can run.
    updateLocked();
    // Both apply buttons are disabled while the settings are locked; applyValues and applyOrder
    // check the same flag again.
    const bool writable = state_.SettingsLocked == 0;
    view_.applyValue.enabled = writable;
    view_.applyOrder.enabled = writable;
    choosePage(SettingsPage::Names);
}

void SettingsModel::showNames() {
    view_.names.clear();
    const int count = std::clamp<int>(state_.PlayerCount, 0, kMaxPlayers);
    for (int slot = 1; slot <= count; ++slot) view_.names.push_back(state_.Players[static_cast<std::size_t>(slot)].Name);
    // The highlighted row is kept only while selected_ is still a registered slot; selected_ 0
    // gives -1.
    view_.nameRow = selected_ >= 1 && selected_ <= count ? selected_ - 1 : -1;
}

void SettingsModel::updateLocked() {
    // This is the highest Position among the players, or 0 with none registered, in which case
    // every order row may move.
    locked_ = 0;
    const int count = std::clamp<int>(state_.PlayerCount, 0, kMaxPlayers);
    for (int slot = 1; slot <= count; ++slot)
        locked_ = std::max<int>(locked_, state_.Players[static_cast<std::size_t>(slot)].Position);
}

void SettingsModel::focusOn(SettingsFocus control) {
    view_.focus = control;
    // The counter changes even when focus is already on that control, so the view sees a second
    // request for the same control.
    ++view_.focusRequest;
}

void SettingsModel::choosePage(SettingsPage page) {
    view_.page = page;
    view_.helpContext = page == SettingsPage::Names ? kNamesHelp : page == SettingsPage::Values ? kValuesHelp : kOrderHelp;
    view_.applyName.visible = page == SettingsPage::Names;
    view_.applyValue.visible = page == SettingsPage::Values;
    view_.applyOrder.visible = page == SettingsPage::Order;
    changed();
}

// ---- names ------------------------------------------------------------------

void SettingsModel::chooseAction(NameAction action) {
    view_.action = action;
    changed();
}

void SettingsModel::typeName(const std::string& text) { view_.nameText = text; }

void SettingsModel::clickName(int row) {
    // The row must lie within both PlayerCount and kMaxPlayers; anything else is ignored and the
    // selection stays as it was.
    if (row < 0 || row >= state_.PlayerCount || row >= kMaxPlayers) return;
    selected_ = row + 1;
    view_.nameRow = row;
    // The trimmed stored name goes into the box. renamePlayer and deletePlayer compare the typed
    // text against this same trimmed form.
    view_.nameText = TrimName(state_.Players[static_cast<std::size_t>(selected_)].Name);
    changed();
}

void SettingsModel::applyName() {
    // Trimming comes before every check, so a name made only of spaces counts as empty.
    const std::string name = TrimName(view_.nameText);
    if (name.empty()) {
        focusOn(SettingsFocus::NameBox);
        inform(kEnterName);
        return;
    }
    switch (view_.action) {
    case NameAction::Add: addPlayer(name); return;
    case NameAction::Rename: renamePlayer(name); return;
    case NameAction::Delete: deletePlayer(name); return;
    case NameAction::None: inform(kChooseAction); return;
    }
}

bool SettingsModel::storable(const std::string& name, std::string& stored) {
    if (const std::optional<std::string> unusable = UnusableCharacter(name)) {
        focusOn(SettingsFocus::NameBox);
        inform(kUnusableBefore + *unusable + kUnusableAfter);
        return false;
    }
    // Cp932Length counts bytes in CP932, where a full-width character takes two bytes and a
    // half-width one takes one.
    const std::optional<std::size_t> bytes = Cp932Length(name);
    if (!bytes) {   // a broken UTF-8 sequence
        focusOn(SettingsFocus::NameBox);
        inform(std::string(kUnusableBefore) + "（読めない文字）" + kUnusableAfter);
        return false;
    }
    if (*bytes > static_cast<std::size_t>(kPlayerNameBytes)) {
        focusOn(SettingsFocus::NameBox);
        inform(kNameTooLong);
        return false;
    }
    // The padding makes the CP932 form exactly kPlayerNameBytes long: a name of three full-width
    // characters (6 bytes) gets kPlayerNameBytes - 6 spaces.
    stored = name + std::string(static_cast<std::size_t>(kPlayerNameBytes) - *bytes, ' ');
    return true;
}

void SettingsModel::fileError(const FileOutcome& outcome) {
    // The adult chose not to wait for another computer: nothing was changed.
    if (outcome.busy) return;
    inform(SaveErrorMessage(outcome));
}

PlayerChange SettingsModel::changePlayers(const std::function<PlayerChange()>& change) {
    PlayerChange made;
    // changed() comes first, so the view is refreshed before RetryWhileBusy can show its prompt.
    changed();
    // Each attempt overwrites made, so the returned change is that of the last attempt; its
    // outcome decides whether to try again.
    RetryWhileBusy(services_.dialogs, true, [&] {
        made = change();
        return made.outcome;
    });
    return made;
}

void SettingsModel::addPlayer(const std::string& name) {
    // The five-player limit is checked before the name, so a full list is refused whatever was
    // typed.
    if (state_.PlayerCount >= kMaxPlayers) {
        inform(kFivePlayers);
        return;
    }
    std::string stored;
    if (!storable(name, stored)) return;
    const PlayerChange change = changePlayers([&] { return AddPlayer(state_, stored, services_.clock.now()); });
    if (!change.ok()) {
        fileError(change.outcome);
        return;
    }
    view_.nameText.clear();
    // The new player has taken the last slot, and that slot becomes the selection.
    selected_ = state_.PlayerCount;
    showNames();
    updateLocked();
    changed();
}

void SettingsModel::renamePlayer(const std::string& name) {
    if (selected_ < 1 || selected_ > state_.PlayerCount) {
        focusOn(SettingsFocus::NameList);
        inform(kChooseNameToRename);
        return;
    }
    // A name equal to the stored one after trimming writes nothing.
    if (TrimName(state_.Players[static_cast<std::size_t>(selected_)].Name) == name) {
        focusOn(SettingsFocus::NameBox);
        inform(kNameUnchanged);
        return;
    }
    std::string stored;
    if (!storable(name, stored)) return;
    const PlayerChange change = changePlayers([&] { return RenamePlayer(state_, selected_, stored); });
    if (!change.ok()) {
        fileError(change.outcome);
        return;
    }
    view_.nameText.clear();
    showNames();
    inform(kRenamed);
}

void SettingsModel::deletePlayer(const std::string& name) {
    if (selected_ < 1 || selected_ > state_.PlayerCount) {
        focusOn(SettingsFocus::NameList);
        inform(kChooseNameToDelete);
        return;
    }
    // The box must still hold the selected name exactly; once it has been edited, deletion is
    // refused rather than guessing which player was meant.
    if (TrimName(state_.Players[static_cast<std::size_t>(selected_)].Name) != name) {
        focusOn(SettingsFocus::NameList);
        inform(kNameEdited);
        return;
    }
    // Answering no leaves everything as it was.
    if (!ask("「" + name + "」" + kDeleting + kConfirmDelete)) return;
    const PlayerChange change = changePlayers([&] { return DeletePlayer(state_, selected_); });
    if (!change.ok()) {
        fileError(change.outcome);
        // Half done: the next start finishes the deletion; nothing more may
        // be recorded before then.
        if (change.unfinished) leaveTo(Screen::Abort);
        return;
    }
    view_.nameText.clear();
    // The selection is cleared, so no row is highlighted and renaming or deleting needs a new
    // click.
    selected_ = 0;
    showNames();
    updateLocked();
    changed();
}

// ---- values -----------------------------------------------------------------

void SettingsModel::typeLimit(const std::string& text) { view_.limitText = text; }
void SettingsModel::typePassMark(const std::string& text) { view_.passMarkText = text; }
void SettingsModel::typeAlarm(const std::string& text) { view_.alarmText = text; }

void SettingsModel::step(std::string& text, int by, int low, int high, const char* invalid) {
    const std::optional<int> value = TypedWholeNumber(text);
    if (!value) {
        inform(invalid);
        return;
    }
    // At a bound the text stays and nothing redraws: "60" stays "60" with up. An out-of-range "61"
    // moves down to "60" but not up. Text that does not parse only shows the message.
    if (by > 0 && *value < high) text = std::to_string(*value + 1);
    else if (by < 0 && *value > low) text = std::to_string(*value - 1);
    else return;
    changed();
}

void SettingsModel::limitUp() { step(view_.limitText, +1, kLimitLow, kLimitHigh, kLimitInvalid); }
void SettingsModel::limitDown() { step(view_.limitText, -1, kLimitLow, kLimitHigh, kLimitInvalid); }
void SettingsModel::alarmUp() { step(view_.alarmText, +1, kAlarmLow, kAlarmHigh, kAlarmInvalid); }
void SettingsModel::alarmDown() { step(view_.alarmText, -1, kAlarmLow, kAlarmHigh, kAlarmInvalid); }

void SettingsModel::chooseCalculator(bool allowed) {
    // At once, and kept even when the screen is left with "ｷｬﾝｾﾙ".
    state_.CalcUse = allowed ? 1 : 2;
    view_.calculatorAllowed = allowed;
    changed();
}

void SettingsModel::applyValues() {
    // The settings are locked, so nothing is read or written.
    if (state_.SettingsLocked != 0) return;
    const std::optional<int> limit = TypedWholeNumber(view_.limitText);
    // Checked in the order time limit, pass mark, warning time; the first failure shows its
    // message and nothing changes.
    if (!InRange(limit, kLimitLow, kLimitHigh)) {
        inform(kLimitInvalid);
        return;
    }
    const std::optional<int> passMark = TypedWholeNumber(view_.passMarkText);
    if (!InRange(passMark, kPassMarkLow, kPassMarkHigh)) {
        inform(kPassMarkInvalid);
        return;
    }
    const std::optional<int> alarm = TypedWholeNumber(view_.alarmText);
    if (!InRange(alarm, kAlarmLow, kAlarmHigh)) {
        inform(kAlarmInvalid);
        return;
    }
    // state_ takes the new values before the file is written, so they apply in this run even if a
    // write below fails.
    state_.AlarmTime = static_cast<std::int16_t>(*alarm);
    state_.LimitTime = static_cast<std::int16_t>(*limit);
    state_.LimitScore = static_cast<std::int16_t>(*passMark);
    // The boxes show the normalized numbers: "０７" becomes "7" and " +15 " becomes "15".
    view_.limitText = std::to_string(*limit);
    view_.passMarkText = std::to_string(*passMark);
    view_.alarmText = std::to_string(*alarm);
    const std::pair<const char*, std::string> keys[] = {
        {"LimitTime", view_.limitText},
        {"LimitScore", view_.passMarkText},
        {"AlarmTime", view_.alarmText},
        {"CalcUse", state_.CalcUse == 2 ? " 2" : " 1"},
    };
    // Keys are written in order and the loop stops at the first failure; keys already written stay
    // in the file.
    for (const auto& [key, value] : keys) {
        if (FileOutcome o = settings_.write("Tolvan5", key, value); !o.ok()) {
            fileError(o);
            return;
        }
    }
    inform(kValuesChanged);
}

// ---- order ------------------------------------------------------------------

void SettingsModel::selectOrderRow(int row) {
    // An out-of-range row is ignored and the old selection stays.
    if (row < 0 || row >= static_cast<int>(stages_.size())) return;
    view_.orderRow = row;
}

void SettingsModel::showOrderRow(int row) {
    view_.orderRows[static_cast<std::size_t>(row)] = OrderRowText(stages_[static_cast<std::size_t>(row)]);
}

void SettingsModel::moveUp() {
    const int i = view_.orderRow;
    if (i < 0) {
        focusOn(SettingsFocus::OrderList);
        inform(kChooseRow);
        return;
    }
    if (i == 0) {
        inform(kTopRow);
        return;
    }
    // Rows before locked_ are fixed. With locked_ 3, rows 0..2 never move, row 3 cannot go up
    // because it would swap with row 2, and moveDown lets row 3 go down.
    if (i <= locked_) {
        inform(kRowPassed);
        return;
    }
    // The selection follows the moved stage, so repeated clicks keep moving the same stage.
    std::swap(stages_[static_cast<std::size_t>(i)], stages_[static_cast<std::size_t>(i - 1)]);
    showOrderRow(i);
    showOrderRow(i - 1);
    view_.orderRow = i - 1;
    changed();
}

void SettingsModel::moveDown() {
    const int i = view_.orderRow;
    if (i < 0) {
        focusOn(SettingsFocus::OrderList);
        inform(kChooseRow);
        return;
    }
    if (i >= static_cast<int>(stages_.size()) - 1) {
        inform(kBottomRow);
        return;
    }
    if (i < locked_) {
        inform(kRowPassed);
        return;
    }
    std::swap(stages_[static_cast<std::size_t>(i)], stages_[static_cast<std::size_t>(i + 1)]);
    showOrderRow(i);
    showOrderRow(i + 1);
    view_.orderRow = i + 1;
    changed();
}

void SettingsModel::applyOrder() {
    if (state_.SettingsLocked != 0) return;
    // Each position keeps its own reserved field; only the stages move.
    StageOrder order = state_.Order;
    std::string bytes;
    for (int position = 1; position <= kStageCount; ++position) {
        const auto p = static_cast<std::size_t>(position);
        order[p].Stage = static_cast<std::int16_t>(stages_[p - 1]);
        bytes += EncodeOrderRecord(order[p]);
    }
    // A new file beside the old, flushed and renamed over it: the old order
    // stays whole until the new one is on the disk.
    if (FileOutcome o = ReplaceFile(UserOrderFilePath(state_), bytes); !o.ok()) {
        fileError(o);
        return;
    }
    // state_ takes the new order only after the file is safely written.
    state_.Order = order;
    inform(kOrderChanged);
}

// Nothing is written here; only the calculator choice, already stored in state_, outlasts the
// screen.
void SettingsModel::cancel() { leaveTo(Screen::Menu); }

}  // namespace tolvan
