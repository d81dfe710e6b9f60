// The settings screen's model on fakes: the players page with its name
// rules and the files behind it, the values page with its limits and the
// settings file, the order page with its lock and Order5.dat.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <tuple>
#include <vector>

#include "core/files/file_records.h"
#include "core/files/player_changes.h"
#include "core/state/stage_table.h"
#include "core/files/startup.h"
#include "settings/settings_model.h"
#include "support/error_lines.h"
#include "support/fake_services.h"
#include "support/stored_players.h"

namespace tolvan {
namespace {

using testing::FakeWorld;
using testing::PlayerOf;
using testing::ResultsOf;
using testing::Stored;

// Records every call into the file system, failing the ones `fail` names.
struct FileCalls {
    // Each call is stored as its operation and the file name after the last '/'. Renames are
    // logged under the name renamed to, as the expectations further down show.
    std::vector<std::pair<FileOp, std::string>> calls;
    // Optional. It returns an errno value to fail a call or 0 to let it through; when it is empty,
    // every call succeeds.
    std::function<int(FileOp, const std::string&)> fail;
    FileCalls() {
        // Installs a global injector that captures this, so a FileCalls must not move while
        // installed; a second FileCalls would replace it.
        SetFaultInjector([this](FileOp op, const std::string& path) {
            // For a bare name find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
            // is kept.
            calls.emplace_back(op, path.substr(path.find_last_of('/') + 1));
            return fail ? fail(op, path) : 0;
        });
    }
    // Removes the injector, so later reads in the test and later tests run without faults.
    ~FileCalls() { SetFaultInjector(nullptr); }
};

// Each test gets its own FakeWorld and builds the model only through open(), so the state can be
// set up first.
class SettingsTest : public ::testing::Test {
protected:
    FakeWorld w;
    std::unique_ptr<SettingsModel> model;

    SettingsTest() {
        // Written back as AlarmTime=60 whenever values are applied without typing an alarm.
        w.state.AlarmTime = 60;
        w.state.PlayerCount = 0;
        w.state.Players[1] = PlayerRecord{};
        // Every position starts with its own stage, and its reserved value is 100 + position.
        // Position 6, for example, holds stage 6 with 106, which lets the order tests see that the
        // reserved field stays with its position.
        for (int position = 1; position <= kStageCount; ++position)
            w.state.Order[static_cast<std::size_t>(position)] = {static_cast<std::int16_t>(100 + position),
                                                                 static_cast<std::int16_t>(position)};
    }

    // The players 1..count of PlayerOf on the disk and in the state.
    void registerPlayers(int count) {
        // Player5.dat gets every encoded record back to back, and player p's results go to
        // Kiroku5(p−1).dat.
        std::string table;
        for (int p = 1; p <= count; ++p) {
            w.state.Players[static_cast<std::size_t>(p)] = PlayerOf(p);
            table += EncodePlayerRecord(PlayerOf(p));
            std::string bytes;
            for (const ResultRecord& r : ResultsOf(p)) bytes += EncodeResultRecord(r);
            w.folder.write("Kiroku5" + std::to_string(p - 1) + ".dat", bytes);
        }
        w.folder.write("Player5.dat", table);
        w.state.PlayerCount = static_cast<std::int16_t>(count);
        // As the start-up load leaves it: the table in memory is the disk's.
        w.state.StoredPlayers = w.state.Players;
        w.state.StoredPlayerCount = w.state.PlayerCount;
    }

    SettingsModel& open() {
        // Each call replaces the model, so a test can change the state and open again, as the
        // pass-mark loop does.
        model = std::make_unique<SettingsModel>(w.state, w.services, SettingsFile(w.folder.file("Tolvan.Dat")));
        return *model;
    }

    void applyName(NameAction action, const std::string& name) {
        // The action must be chosen and the name typed before applyName, which reads both from the
        // model.
        model->chooseAction(action);
        model->typeName(name);
        model->applyName();
    }

    // Returns an empty string when no box was shown, so a missing message fails as a mismatch.
    std::string lastBox() const { return w.dialogs.shown.empty() ? "" : w.dialogs.shown.back(); }

    std::vector<PlayerRecord> playersOnDisk() const {
        const std::string bytes = w.folder.read("Player5.dat");
        std::vector<PlayerRecord> players;
        // Only whole fixed-length records are decoded; trailing bytes shorter than one record are
        // skipped.
        for (std::size_t at = 0; at + kPlayerRecordLength <= bytes.size(); at += kPlayerRecordLength)
            players.push_back(DecodePlayerRecord(std::string_view(bytes).substr(at, kPlayerRecordLength)));
        return players;
    }
    std::vector<ResultRecord> resultsOnDisk(const std::string& file) const {
        std::vector<ResultRecord> results;
        // Its status is not checked here; results holds whatever it read.
        ReadResults(w.folder.file(file), results);
        return results;
    }
};

// ---- the names page -----------------------------------------------------------

TEST_F(SettingsTest, OpensOnTheNamesPageWithTheNamesAsStored) {
    registerPlayers(2);
    open();
    const SettingsView& v = model->view();
    EXPECT_EQ(v.page, SettingsPage::Names);
    EXPECT_EQ(v.helpContext, 321);
    EXPECT_EQ(v.names, (std::vector<std::string>{Stored("P1", 2), Stored("P2", 2)}));
    EXPECT_EQ(v.action, NameAction::None);
    EXPECT_EQ(v.nameRow, -1);
    // On the names page, only the names page's apply button shows.
    EXPECT_TRUE(v.applyName.visible);
    EXPECT_FALSE(v.applyValue.visible);
    EXPECT_FALSE(v.applyOrder.visible);
}

struct NameCase {
    const char* name;
    const char* message;     // nullptr: accepted
    std::size_t bytes;       // CP932 bytes of an accepted name
};

class NameRuleTest : public SettingsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRuleTest, AddingAName) {
    const NameCase& c = GetParam();
    open();
    applyName(NameAction::Add, c.name);
    // A refused name leaves the count at zero, writes neither file, keeps the typed text for
    // editing and puts focus back in the name box.
    if (c.message) {
        EXPECT_EQ(lastBox(), c.message);
        EXPECT_EQ(model->view().focus, SettingsFocus::NameBox);
        EXPECT_EQ(w.state.PlayerCount, 0);
        EXPECT_FALSE(w.folder.exists("Player5.dat"));
        EXPECT_FALSE(w.folder.exists("Kiroku50.dat"));
        EXPECT_EQ(model->view().nameText, c.name);
        return;
    }
    EXPECT_TRUE(w.dialogs.shown.empty()) << lastBox();
    ASSERT_EQ(w.state.PlayerCount, 1);
    const std::string trimmed = TrimName(c.name);
    const std::string stored = trimmed + std::string(12 - c.bytes, ' ');
    EXPECT_EQ(w.state.Players[1].Name, stored);
    EXPECT_EQ(model->view().names, std::vector<std::string>{stored});
    EXPECT_EQ(model->view().nameText, "");
    // selected() counts from 1: the new player is in slot 1.
    EXPECT_EQ(model->selected(), 1);
    // Saved at once, the name 12 bytes of CP932 padded with spaces, and an
    // empty result file made.
    const std::string bytes = w.folder.read("Player5.dat");
    // One player, so the table is exactly one record long.
    ASSERT_EQ(bytes.size(), std::size_t{kPlayerRecordLength});
    // These are the two bytes just before the name field, which starts at offset 8.
    EXPECT_EQ(bytes.substr(6, 2), std::string("\x0c\x00", 2));
    // The name's padding is plain spaces right after its c.bytes bytes.
    EXPECT_EQ(bytes.substr(8 + c.bytes, 12 - c.bytes), std::string(12 - c.bytes, ' '));
    EXPECT_EQ(playersOnDisk()[0].Name, stored);
    EXPECT_TRUE(w.folder.exists("Kiroku50.dat"));
    // A new player's result file starts empty.
    EXPECT_EQ(w.folder.read("Kiroku50.dat"), "");
}

constexpr const char* kTooLong = "名前は全角で６文字、半角で１２文字以内で入力してください。";
// The refusal names the character the name cannot hold.
#define UNUSABLE(character) "名前に使えない文字" character "が含まれています。別の文字で入力してください。"

// The limit is 12 CP932 bytes, with full-width characters taking two each. Characters outside
// CP932, control characters and bytes that are not UTF-8 are refused, and the first such character
// is named. A name of spaces counts as no name.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRuleTest,
    ::testing::Values(NameCase{"あいうえおかき", kTooLong, 0},          // 7 full-width: 14 bytes
                      NameCase{"abcdefghijklm", kTooLong, 0},           // 13 half-width
                      NameCase{"あいうえおか", nullptr, 12},            // 6 full-width
                      NameCase{"abcdefghijkl", nullptr, 12},            // 12 half-width
                      NameCase{"ﾀﾛｳ", nullptr, 3},                      // half-width katakana: 1 byte each
                      NameCase{"abcd", nullptr, 4},                     // 8 trailing spaces
                      NameCase{"  はな　", nullptr, 4},                  // spaces around it go
                      NameCase{"①～Ⅲ", nullptr, 6},                    // CP932's own characters
                      NameCase{"たろう😀", UNUSABLE("「😀」"), 0},      // no emoji in CP932
                      NameCase{"波〜", UNUSABLE("「〜」"), 0},          // U+301C: CP932 has only U+FF5E
                      NameCase{"ta\tro", UNUSABLE("（制御文字 U+0009）"), 0},   // control characters, by code
                      NameCase{"taro\x7f", UNUSABLE("（制御文字 U+007F）"), 0},
                      NameCase{"ta\xc2\x85ro", UNUSABLE("（制御文字 U+0085）"), 0},   // C1 (NEL)
                      NameCase{"Ａ①😀〜", UNUSABLE("「😀」"), 0},     // the first of two
                      NameCase{"ta\x85ro", UNUSABLE("（読めない文字）"), 0},   // a stray byte, not UTF-8
                      NameCase{"   ", "名前を入力あるいは選択してください。", 0}));

TEST_F(SettingsTest, TheSixthPlayerIsRefused) {
    registerPlayers(5);
    const std::string before = w.folder.read("Player5.dat");
    open();
    applyName(NameAction::Add, "F");
    // The sixth player is refused before anything is written, so the table stays the same byte for
    // byte.
    EXPECT_EQ(lastBox(), "既に５人登録されています。追加の前に削除を行ってください。");
    EXPECT_EQ(w.state.PlayerCount, 5);
    EXPECT_EQ(w.folder.read("Player5.dat"), before);
}

TEST_F(SettingsTest, DeletingPlayerTwoOfFourMovesTheOthersUpWithTheirResults) {
    registerPlayers(4);
    open();
    // Player 3 studied last, so deleting slot 2 must move the current-player index along with the
    // record.
    w.state.CurrentPlayer = 3;
    w.state.PlayerName = Stored("P3", 2);
    // clickName takes a 0-based row: row 1 selects slot 2 and copies its trimmed name into the
    // box.
    model->clickName(1);
    EXPECT_EQ(model->view().nameText, "P2");
    EXPECT_EQ(model->selected(), 2);
    // Recording starts here, after all the setup writes.
    FileCalls files;
    // With no answer queued the question is taken as yes, since the deletion goes ahead.
    applyName(NameAction::Delete, "P2");
    // The question names the player.
    EXPECT_EQ(w.dialogs.shown,
              std::vector<std::string>{"「P2」の名前と成績を削除します。１回削除するとデータを戻せません。いいですか？"});

    EXPECT_EQ(w.state.PlayerCount, 3);
    EXPECT_EQ(w.state.Players[1], PlayerOf(1));
    EXPECT_EQ(w.state.Players[2], PlayerOf(3));
    EXPECT_EQ(w.state.Players[3], PlayerOf(4));
    // The freed slot 4 is reset to an empty record.
    EXPECT_EQ(w.state.Players[4], PlayerRecord{});
    EXPECT_EQ(w.state.CurrentPlayer, 2);   // the player studying last moved up with their record
    EXPECT_EQ(w.state.PlayerName, Stored("P3", 2));
    EXPECT_EQ(playersOnDisk(), (std::vector<PlayerRecord>{PlayerOf(1), PlayerOf(3), PlayerOf(4)}));
    EXPECT_EQ(resultsOnDisk("Kiroku50.dat"), ResultsOf(1));
    EXPECT_EQ(resultsOnDisk("Kiroku51.dat"), ResultsOf(3));
    EXPECT_EQ(resultsOnDisk("Kiroku52.dat"), ResultsOf(4));
    EXPECT_FALSE(w.folder.exists("Kiroku53.dat"));
    // The journal used while the files move is removed once the change completes.
    EXPECT_FALSE(w.folder.exists(kPlayerChangeJournalName));
    EXPECT_EQ(model->view().names, (std::vector<std::string>{Stored("P1", 2), Stored("P3", 2), Stored("P4", 2)}));
    EXPECT_EQ(model->view().nameText, "");
    // After a deletion nothing is selected.
    EXPECT_EQ(model->selected(), 0);

    // The old Kiroku51.dat goes first, then the files move down one by one.
    std::vector<std::pair<FileOp, std::string>> moves;
    // Keeps removes and result-file renames and skips the writes to the table and journal. Renames
    // are logged by target, so 51 then 52 means 52→51 and 53→52.
    for (const auto& call : files.calls)
        if (call.first == FileOp::Remove || (call.first == FileOp::Rename && call.second.rfind("Kiroku", 0) == 0))
            moves.push_back(call);
    EXPECT_EQ(moves, (std::vector<std::pair<FileOp, std::string>>{{FileOp::Remove, "Kiroku51.dat"},
                                                                  {FileOp::Rename, "Kiroku51.dat"},
                                                                  {FileOp::Rename, "Kiroku52.dat"},
                                                                  {FileOp::Remove, kPlayerChangeJournalName}}));

    // A player added afterwards starts from nothing.
    applyName(NameAction::Add, "NEW");
    ASSERT_EQ(w.state.PlayerCount, 4);
    // The new slot 4 carries nothing over from the player who was there before.
    EXPECT_EQ(w.state.Players[4], (PlayerRecord{0, 0, 0, Stored("NEW", 3), 0, 0, 0, 0}));
    // Slot 4's old file was moved away, so the new player's file starts empty.
    EXPECT_EQ(w.folder.read("Kiroku53.dat"), "");
    EXPECT_EQ(playersOnDisk().size(), 4u);
}

TEST_F(SettingsTest, DeletingTheLastPlayerClearsTheSlot) {
    registerPlayers(2);
    open();
    model->clickName(1);
    // Slot 2 is the last one, so its file is removed and no other file moves.
    applyName(NameAction::Delete, "P2");
    EXPECT_EQ(w.state.PlayerCount, 1);
    EXPECT_EQ(w.state.Players[2], PlayerRecord{});
    EXPECT_FALSE(w.folder.exists("Kiroku51.dat"));
    EXPECT_EQ(playersOnDisk(), std::vector<PlayerRecord>{PlayerOf(1)});
}

TEST_F(SettingsTest, ANewPlayerKeepsAnOldFileOfTheSlotAsideAndStartsEmpty) {
    registerPlayers(1);
    const std::string leftover = EncodeResultRecord(ResultsOf(3)[0]);
    // A result file left in slot 2 with no player registered for it.
    w.folder.write("Kiroku51.dat", leftover);
    // The name of the copy kept aside comes from this clock time.
    w.clock.time = {2026, 12, 13, 10, 15, 0, 0};
    open();
    applyName(NameAction::Add, "NEW");
    ASSERT_EQ(w.state.PlayerCount, 2);
    EXPECT_EQ(w.folder.read("Kiroku51.dat"), "");
    // The leftover is renamed with the clock time appended rather than overwritten, and no box
    // mentions it.
    EXPECT_EQ(w.folder.read("Kiroku51.dat.old-20261213-101500"), leftover);
    EXPECT_TRUE(w.dialogs.shown.empty());
}

TEST_F(SettingsTest, RenamingKeepsThePlayersResults) {
    registerPlayers(3);
    open();
    // Row 2 is slot 3, which holds P3.
    model->clickName(2);
    applyName(NameAction::Rename, "はなこ");
    EXPECT_EQ(lastBox(), "名前の変更が終了しました。");
    PlayerRecord renamed = PlayerOf(3);
    // 6 is はなこ's length in CP932 bytes, in the same way as Stored("P1", 2).
    renamed.Name = Stored("はなこ", 6);
    EXPECT_EQ(w.state.Players[3], renamed);
    EXPECT_EQ(playersOnDisk(), (std::vector<PlayerRecord>{PlayerOf(1), PlayerOf(2), renamed}));
    // Renaming rewrites only the table; Kiroku52.dat keeps P3's results.
    EXPECT_EQ(resultsOnDisk("Kiroku52.dat"), ResultsOf(3));
    EXPECT_EQ(model->view().names[2], Stored("はなこ", 6));
    EXPECT_EQ(model->view().nameText, "");
}

struct NameStepCase {
    NameAction action;
    int clickRow;            // -1: no name chosen
    const char* typed;
    const char* message;
    SettingsFocus focus;
};

class NameRefusalTest : public SettingsTest, public ::testing::WithParamInterface<NameStepCase> {};

TEST_P(NameRefusalTest, ChangesNothing) {
    const NameStepCase& c = GetParam();
    registerPlayers(3);
    const std::string table = w.folder.read("Player5.dat");
    open();
    if (c.clickRow >= 0) model->clickName(c.clickRow);
    // Queues "no" for the delete question; the other cases never ask it.
    w.dialogs.answers = {false};
    applyName(c.action, c.typed);
    EXPECT_EQ(lastBox(), c.message);
    EXPECT_EQ(model->view().focus, c.focus);
    EXPECT_EQ(w.state.PlayerCount, 3);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(w.state.Players[static_cast<std::size_t>(p)], PlayerOf(p));
    EXPECT_EQ(w.folder.read("Player5.dat"), table);
    // Slot 2's results survive every refusal, the declined delete included.
    EXPECT_EQ(resultsOnDisk("Kiroku51.dat"), ResultsOf(2));
}

// Each case fails one check: no name chosen, a rename to the same name, a name too long or
// unusable, a delete whose typed name differs from the chosen one, a declined question, no action,
// or an empty name. Focus goes to the list or box the adult should change, or nowhere.
INSTANTIATE_TEST_SUITE_P(
    Refusals, NameRefusalTest,
    ::testing::Values(
        NameStepCase{NameAction::Rename, -1, "X", "変更する名前を選択してください。", SettingsFocus::NameList},
        NameStepCase{NameAction::Delete, -1, "P2", "削除する名前を選択してください。", SettingsFocus::NameList},
        NameStepCase{NameAction::Rename, 1, "P2", "名前が変更されていません。", SettingsFocus::NameBox},
        NameStepCase{NameAction::Rename, 1, "あいうえおかき", kTooLong, SettingsFocus::NameBox},
        NameStepCase{NameAction::Rename, 1, "😀", UNUSABLE("「😀」"), SettingsFocus::NameBox},
        NameStepCase{NameAction::Delete, 1, "P3", "名前が変更されています。", SettingsFocus::NameList},
        // はい / いいえ answered いいえ
        NameStepCase{NameAction::Delete, 1, "P2", "「P2」の名前と成績を削除します。１回削除するとデータを戻せません。いいですか？",
                     SettingsFocus::None},
        NameStepCase{NameAction::None, 1, "P2", "処理を選択してください。", SettingsFocus::None},
        NameStepCase{NameAction::Add, 1, "", "名前を入力あるいは選択してください。", SettingsFocus::NameBox}));

TEST_F(SettingsTest, AfterADeletionNoNameIsChosen) {
    registerPlayers(3);
    open();
    model->clickName(2);
    // Deleting slot 3, the last one, leaves no selection.
    applyName(NameAction::Delete, "P3");
    ASSERT_EQ(w.state.PlayerCount, 2);
    // The slot deleted now holds nobody: naming it again changes nothing.
    applyName(NameAction::Rename, "X");
    EXPECT_EQ(lastBox(), "変更する名前を選択してください。");
    EXPECT_EQ(w.state.Players[3], PlayerRecord{});
    EXPECT_EQ(playersOnDisk().size(), 2u);
}

TEST_F(SettingsTest, AnUnwritableRecordFolderKeepsThePlayersAsTheyWere) {
    registerPlayers(2);
    open();
    FileCalls files;
    // Every open fails, so no change gets as far as writing.
    files.fail = [](FileOp op, const std::string&) { return op == FileOp::Open ? EACCES : 0; };
    const std::string message = "エラー 70: 書き込みできません.\n処理を中止します。";

    applyName(NameAction::Add, "NEW");
    // Each of add, rename and delete reports error 70 and leaves the state, the names list and the
    // files alone.
    EXPECT_EQ(testing::ErrorLines(lastBox()), message);
    EXPECT_EQ(w.state.PlayerCount, 2);
    EXPECT_EQ(model->view().names.size(), 2u);

    model->clickName(0);
    applyName(NameAction::Rename, "X");
    EXPECT_EQ(testing::ErrorLines(lastBox()), message);
    EXPECT_EQ(w.state.Players[1], PlayerOf(1));

    model->clickName(1);
    applyName(NameAction::Delete, "P2");
    EXPECT_EQ(testing::ErrorLines(lastBox()), message);
    EXPECT_EQ(w.state.PlayerCount, 2);
    // This error does not end the program, unlike a deletion that fails half way.
    EXPECT_TRUE(w.navigator.shown.empty());
    // Cleared before the check, so the test's own read runs without the fault.
    files.fail = nullptr;
    EXPECT_EQ(resultsOnDisk("Kiroku51.dat"), ResultsOf(2));
}

TEST_F(SettingsTest, ADeletionThatFailsHalfWayEndsTheProgramAndTheNextStartFinishesIt) {
    registerPlayers(3);
    open();
    // Row 0 is slot 1, so deleting it makes both remaining result files move.
    model->clickName(0);
    {
        FileCalls files;
        // The journal gets to the disk; the first move of a result file fails.
        int renames = 0;
        // renames is captured by reference and counts across calls; only the second rename gets
        // EIO.
        files.fail = [&renames](FileOp op, const std::string&) { return op == FileOp::Rename && ++renames == 2 ? EIO : 0; };
        applyName(NameAction::Delete, "P1");
    }
    EXPECT_EQ(testing::ErrorLines(lastBox()), "エラー 57 が発生しました.\n処理を中止します。");
    EXPECT_EQ(w.navigator.shown, std::vector<Screen>{Screen::Abort});
    // The journal stays on disk after the abort; the next start uses it to finish the deletion.
    EXPECT_TRUE(w.folder.exists(kPlayerChangeJournalName));

    // A copy of the state plays the next start, and LoadDataFiles completes the deletion from the
    // journal.
    ProgramState next = w.state;
    ASSERT_TRUE(LoadDataFiles(next).ok());
    EXPECT_EQ(next.PlayerCount, 2);
    EXPECT_EQ(next.Players[1], PlayerOf(2));
    EXPECT_EQ(next.Players[2], PlayerOf(3));
    // Both remaining result files end up one slot down, as after a deletion with no faults.
    EXPECT_EQ(resultsOnDisk("Kiroku50.dat"), ResultsOf(2));
    EXPECT_EQ(resultsOnDisk("Kiroku51.dat"), ResultsOf(3));
    EXPECT_FALSE(w.folder.exists(kPlayerChangeJournalName));
}

// ---- the values page ----------------------------------------------------------

// The refusals say what the adult may enter.
constexpr const char* kLimitRefused = "制限時間の値が正しくありません。１から６０までの整数（分）を入力してください。";
constexpr const char* kPassMarkRefused = "合格点の値が正しくありません。６０から１００までの整数を入力してください。";
constexpr const char* kAlarmRefused =
    "連続使用時警告メッセージ表示時間の値が正しくありません。１から１００までの整数（分）を入力してください。";

// The starting text, the press to make, which field it goes to (limit or alarm) and the text
// expected afterwards.
struct StepCase {
    const char* start;
    void (SettingsModel::*press)();
    bool limitField;
    const char* after;
};

class StepTest : public SettingsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, PlusAndMinusStayWithinTheLimits) {
    const StepCase& c = GetParam();
    open();
    // Only one of the two fields is typed, and the press is called through the model's raw
    // pointer.
    if (c.limitField) model->typeLimit(c.start);
    else model->typeAlarm(c.start);
    (model.get()->*c.press)();
    // The value is clamped to 1..60 for the limit and 1..100 for the alarm. At a bound the press
    // keeps the value and shows no box.
    EXPECT_EQ(c.limitField ? model->view().limitText : model->view().alarmText, c.after);
    EXPECT_TRUE(w.dialogs.shown.empty());
}

// The last case shows that full-width digits with spaces around them are read as 15.
INSTANTIATE_TEST_SUITE_P(Limits, StepTest,
                         ::testing::Values(StepCase{"60", &SettingsModel::limitUp, true, "60"},
                                           StepCase{"59", &SettingsModel::limitUp, true, "60"},
                                           StepCase{"60", &SettingsModel::limitDown, true, "59"},
                                           StepCase{"1", &SettingsModel::limitDown, true, "1"},
                                           StepCase{"2", &SettingsModel::limitDown, true, "1"},
                                           StepCase{"1", &SettingsModel::limitUp, true, "2"},
                                           StepCase{"100", &SettingsModel::alarmUp, false, "100"},
                                           StepCase{"99", &SettingsModel::alarmUp, false, "100"},
                                           StepCase{"1", &SettingsModel::alarmDown, false, "1"},
                                           StepCase{" １５ ", &SettingsModel::limitUp, true, "16"}));

TEST_F(SettingsTest, PlusOrMinusOnAFieldThatHoldsNoWholeNumberOnlySaysSo) {
    open();
    // Empty text, letters, a fraction and a number with a unit all fail as whole numbers.
    for (const char* text : {"", "abc", "1.5", "7分"}) {
        w.dialogs.shown.clear();
        model->typeLimit(text);
        model->limitUp();
        // The text stays as typed, and each press shows the refusal once.
        EXPECT_EQ(model->view().limitText, text);
        EXPECT_EQ(w.dialogs.shown, std::vector<std::string>{kLimitRefused}) << text;
        model->typeAlarm(text);
        model->alarmDown();
        EXPECT_EQ(model->view().alarmText, text);
        EXPECT_EQ(lastBox(), kAlarmRefused);
    }
    // Nothing reaches the state; LimitTime keeps its starting 10.
    EXPECT_EQ(w.state.LimitTime, 10);
}

// A pass mark between the choices (typed earlier, or set in the file by
// hand) is shown as it is, and "適用" for another value keeps it.
TEST_F(SettingsTest, ThePassMarkIsShownAndKeptAsStored) {
    for (int mark : {60, 65, 75, 80, 85, 95, 100}) {
        w.state.LimitScore = static_cast<std::int16_t>(mark);
        w.state.LimitTime = 10;
        // Reopening each round builds a fresh model from the state reset just above.
        open();
        EXPECT_EQ(model->view().passMarkText, std::to_string(mark));
        model->choosePage(SettingsPage::Values);
        // 10 + 1 gives a LimitTime of 11 in every round.
        model->limitUp();
        model->applyValues();
        EXPECT_EQ(w.state.LimitScore, mark);
        EXPECT_EQ(w.state.LimitTime, 11);
        // The file is one bracketed section of CRLF lines, and CalcUse is written with a leading
        // space.
        EXPECT_EQ(w.folder.read("Tolvan.Dat"), "[Tolvan5]\r\nLimitTime=11\r\nLimitScore=" + std::to_string(mark) +
                                                   "\r\nAlarmTime=60\r\nCalcUse= 1\r\n")
            << mark;
        ProgramState next;
        // Reading the file back, as a later start would, gives the same mark.
        LoadSettings(next, SettingsFile(w.folder.file("Tolvan.Dat")));
        EXPECT_EQ(next.LimitScore, mark);
    }
}

struct ValuesCase {
    const char* limit;
    const char* passMark;
    const char* alarm;
    const char* message;
};

class ValuesTest : public SettingsTest, public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(ValuesTest, Apply) {
    const ValuesCase& c = GetParam();
    open();
    model->choosePage(SettingsPage::Values);
    model->typeLimit(c.limit);
    model->typePassMark(c.passMark);
    model->typeAlarm(c.alarm);
    model->applyValues();
    EXPECT_EQ(w.dialogs.shown, std::vector<std::string>{c.message});
    // Only the success message counts as accepted, and only then is Tolvan.Dat written.
    const bool accepted = std::string(c.message) == "既定値の変更を行いました。";
    EXPECT_EQ(w.folder.exists("Tolvan.Dat"), accepted);
    if (!accepted) {
        // A refusal leaves all three values untouched, even those that were valid.
        EXPECT_EQ(w.state.LimitTime, 10);
        EXPECT_EQ(w.state.LimitScore, 80);
        EXPECT_EQ(w.state.AlarmTime, 60);
    }
}

// The limit takes whole numbers 1..60, the pass mark 60..100 and the alarm 1..100. When several
// are wrong the limit is reported first, as the "0", "50", "0" case shows.
INSTANTIATE_TEST_SUITE_P(
    Checks, ValuesTest,
    ::testing::Values(ValuesCase{"15", "75", "45", "既定値の変更を行いました。"},
                      ValuesCase{"1", "60", "1", "既定値の変更を行いました。"},
                      ValuesCase{"60", "100", "100", "既定値の変更を行いました。"},
                      ValuesCase{"15", "50", "45", kPassMarkRefused},
                      ValuesCase{"15", "101", "45", kPassMarkRefused},
                      ValuesCase{"15", "八十", "45", kPassMarkRefused},
                      ValuesCase{"0", "50", "0", kLimitRefused},
                      ValuesCase{"61", "80", "45", kLimitRefused},
                      ValuesCase{"10.5", "80", "45", kLimitRefused},
                      ValuesCase{"10", "80", "101", kAlarmRefused},
                      ValuesCase{"10", "80", "", kAlarmRefused}));

TEST_F(SettingsTest, AppliedValuesGoToTheStateAndTheSettingsFileInOrder) {
    open();
    // Unchecking the calculator stores CalcUse 2, which is written as " 2".
    model->chooseCalculator(false);
    model->typeLimit("15");
    model->typePassMark("75");
    model->typeAlarm("45");
    model->applyValues();
    EXPECT_EQ(w.state.LimitTime, 15);
    EXPECT_EQ(w.state.LimitScore, 75);
    EXPECT_EQ(w.state.AlarmTime, 45);
    EXPECT_EQ(w.folder.read("Tolvan.Dat"), "[Tolvan5]\r\nLimitTime=15\r\nLimitScore=75\r\nAlarmTime=45\r\nCalcUse= 2\r\n");
    // What start-up reads back.
    ProgramState next;
    LoadSettings(next, SettingsFile(w.folder.file("Tolvan.Dat")));
    EXPECT_EQ(next.LimitTime, 15);
    EXPECT_EQ(next.LimitScore, 75);
    EXPECT_EQ(next.AlarmTime, 45);
    EXPECT_EQ(next.CalcUse, 2);
}

TEST_F(SettingsTest, TheCalculatorChoiceHoldsAtOnceEvenWhenCancelled) {
    w.state.CalcUse = 2;
    open();
    EXPECT_FALSE(model->view().calculatorAllowed);
    model->chooseCalculator(true);
    // Allowing the calculator sets CalcUse to 1 at once, before any apply.
    EXPECT_EQ(w.state.CalcUse, 1);
    model->cancel();
    EXPECT_EQ(w.navigator.shown, std::vector<Screen>{Screen::Menu});
    EXPECT_EQ(w.state.CalcUse, 1);
    // Cancel writes no settings file even though CalcUse changed.
    EXPECT_FALSE(w.folder.exists("Tolvan.Dat"));
}

TEST_F(SettingsTest, AnUnwritableSettingsFileIsReported) {
    open();
    FileCalls files;
    // EROFS on opening the file is reported as error 70.
    files.fail = [](FileOp op, const std::string&) { return op == FileOp::Open ? EROFS : 0; };
    model->applyValues();
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(testing::ErrorLines(w.dialogs.shown[0]), "エラー 70: 書き込みできません.\n処理を中止します。");
    // The message names the file that could not be written.
    EXPECT_NE(w.dialogs.shown[0].find("Tolvan.Dat"), std::string::npos);
}

TEST_F(SettingsTest, LockedSettingsCanBeViewedButNotApplied) {
    w.state.SettingsLocked = 1;
    open();
    // The values and order pages have their apply buttons disabled, while the names page keeps its
    // own.
    EXPECT_FALSE(model->view().applyValue.enabled);
    EXPECT_FALSE(model->view().applyOrder.enabled);
    EXPECT_TRUE(model->view().applyName.enabled);
    model->typeLimit("20");
    // A disabled apply called anyway does nothing.
    model->applyValues();
    model->selectOrderRow(5);
    model->moveDown();
    model->applyOrder();
    EXPECT_FALSE(w.folder.exists("Tolvan.Dat"));
    EXPECT_FALSE(w.folder.exists("Order5.dat"));
    EXPECT_EQ(w.state.LimitTime, 10);
    // Position 6 still holds stage 6, so the move and its apply were ignored.
    EXPECT_EQ(w.state.Order[6].Stage, 6);
    // Names can still be changed.
    applyName(NameAction::Add, "はなこ");
    EXPECT_EQ(w.state.PlayerCount, 1);
    EXPECT_TRUE(w.dialogs.shown.empty());
}

// ---- the order page -----------------------------------------------------------

TEST_F(SettingsTest, OrderRowsHideTheStageNumberBehindFiftySpaces) {
    open();
    const SettingsView& v = model->view();
    // One row per stage, 86 in all.
    ASSERT_EQ(v.orderRows.size(), 86u);
    // The two-digit stage number follows 50 spaces, which keeps it out of the visible part of the
    // row.
    EXPECT_EQ(v.orderRows[0], StageName(1) + std::string(50, ' ') + "01");
    EXPECT_EQ(v.orderRows[85], StageName(86) + std::string(50, ' ') + "86");
    model->choosePage(SettingsPage::Order);
    EXPECT_EQ(model->view().helpContext, 323);
    EXPECT_TRUE(model->view().applyOrder.visible);
    EXPECT_FALSE(model->view().applyName.visible);
}

struct MoveCase {
    int row;
    bool up;
    const char* message;   // nullptr: moved
};

class LockedRowTest : public SettingsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LockedRowTest, PlayersAtPositionsFiveAndTwelve) {
    const MoveCase& c = GetParam();
    registerPlayers(2);
    w.state.Players[1].Position = 5;
    w.state.Players[2].Position = 12;
    open();
    // Here locked() is 12, the higher of the two positions. Rows 0 to 11, positions 1 to 12,
    // cannot move, and row 12 cannot move up into them.
    EXPECT_EQ(model->locked(), 12);
    model->selectOrderRow(c.row);
    c.up ? model->moveUp() : model->moveDown();
    const std::vector<int>& stages = model->orderStages();
    if (c.message) {
        EXPECT_EQ(lastBox(), c.message);
        // A refused move leaves stage row + 1 at its row and the selection where it was.
        EXPECT_EQ(stages[static_cast<std::size_t>(c.row)], c.row + 1);
        EXPECT_EQ(model->view().orderRow, c.row);
        return;
    }
    EXPECT_TRUE(w.dialogs.shown.empty()) << lastBox();
    // A move swaps the stages of the two rows, and the selection follows the moved stage.
    const int other = c.up ? c.row - 1 : c.row + 1;
    EXPECT_EQ(stages[static_cast<std::size_t>(other)], c.row + 1);
    EXPECT_EQ(stages[static_cast<std::size_t>(c.row)], other + 1);
    EXPECT_EQ(model->view().orderRow, other);
    EXPECT_EQ(model->view().orderRows[static_cast<std::size_t>(other)], OrderRowText(c.row + 1));
    // Nothing is written before "適用".
    EXPECT_EQ(w.state.Order[static_cast<std::size_t>(c.row + 1)].Stage, c.row + 1);
}

constexpr const char* kPassed = "すでに回答を済ませた人がいるので変更できません。";

// Moving row 0 up reports the top edge rather than the lock, and moving row 85 down reports the
// bottom edge. Row 12 may move down but not up.
INSTANTIATE_TEST_SUITE_P(Rows, LockedRowTest,
                         ::testing::Values(MoveCase{0, true, "これ以上、上に移動できません。"},
                                           MoveCase{0, false, kPassed}, MoveCase{5, true, kPassed},
                                           MoveCase{5, false, kPassed}, MoveCase{11, true, kPassed},
                                           MoveCase{11, false, kPassed}, MoveCase{12, true, kPassed},
                                           MoveCase{12, false, nullptr}, MoveCase{13, true, nullptr},
                                           MoveCase{13, false, nullptr},
                                           MoveCase{85, false, "これ以上、下に移動できません。"},
                                           MoveCase{85, true, nullptr}));

TEST_F(SettingsTest, MovingWithNoRowChosenAsksForOne) {
    open();
    model->moveUp();
    EXPECT_EQ(lastBox(), "順序を変更する問題を選択してください。");
    EXPECT_EQ(model->view().focus, SettingsFocus::OrderList);
    // focusRequest rises with each refusal, so the view can set focus again even when it is
    // already on the order list.
    const int request = model->view().focusRequest;
    model->moveDown();
    EXPECT_EQ(w.dialogs.shown.size(), 2u);
    EXPECT_EQ(model->view().focusRequest, request + 1);
}

TEST_F(SettingsTest, AppliedOrderReplacesOrder5DatWholeKeepingEachPositionsReservedField) {
    w.folder.write("Order5.dat", "old");
    open();
    // Row 3 holds stage 4, so two moves down leave rows 3 to 5 holding stages 5, 6 and 4.
    model->selectOrderRow(3);
    model->moveDown();
    model->moveDown();
    FileCalls files;
    model->applyOrder();
    EXPECT_EQ(w.dialogs.shown, std::vector<std::string>{"出題順の変更を行いました。"});

    const std::string bytes = w.folder.read("Order5.dat");
    // 86 records of 4 bytes each, read at k × 4 below.
    ASSERT_EQ(bytes.size(), std::size_t{86 * kOrderRecordLength});
    std::vector<int> stages;
    for (int k = 0; k < 86; ++k) {
        const OrderRecord r = DecodeOrderRecord(std::string_view(bytes).substr(k * 4u, 4));
        // Reserved stays with its position, 101 + k for row k, while the stages move.
        EXPECT_EQ(r.Reserved, 101 + k);
        stages.push_back(r.Stage);
    }
    EXPECT_EQ(stages[3], 5);
    EXPECT_EQ(stages[4], 6);
    EXPECT_EQ(stages[5], 4);
    // Row 5 is position 6, which now holds stage 4 and keeps its reserved 106.
    EXPECT_EQ(w.state.Order[6].Stage, 4);
    EXPECT_EQ(w.state.Order[6].Reserved, 106);
    // A new file, flushed and renamed over the old one; the old is never removed first.
    std::vector<std::pair<FileOp, std::string>> expected = {
        {FileOp::Open, "Order5.dat.new"}, {FileOp::Write, "Order5.dat.new"},
        {FileOp::Sync, "Order5.dat.new"}, {FileOp::Rename, "Order5.dat"}};
    // The calls in order: open, write and sync the .new file, then rename it to Order5.dat.
    EXPECT_EQ(files.calls, expected);
}

TEST_F(SettingsTest, AnUnwritableProgramFolderKeepsTheOldOrder) {
    w.folder.write("Order5.dat", "old order");
    open();
    // Moving row 20 up swaps the stages of positions 20 and 21, but only in the model.
    model->selectOrderRow(20);
    model->moveUp();
    FileCalls files;
    files.fail = [](FileOp op, const std::string& path) {
        // Only opens of Order5.dat or its .new file fail.
        return op == FileOp::Open && path.find("Order5.dat") != std::string::npos ? EACCES : 0;
    };
    model->applyOrder();
    ASSERT_EQ(w.dialogs.shown.size(), 1u);
    EXPECT_EQ(testing::ErrorLines(w.dialogs.shown[0]), "エラー 70: 書き込みできません.\n処理を中止します。");
    EXPECT_NE(w.dialogs.shown[0].find("Order5.dat"), std::string::npos);
    EXPECT_EQ(w.folder.read("Order5.dat"), "old order");
    // No partial .new file is left behind.
    EXPECT_FALSE(w.folder.exists("Order5.dat.new"));
    // When the write fails, the state's order stays as it was.
    EXPECT_EQ(w.state.Order[21].Stage, 21);
    EXPECT_EQ(w.state.Order[20].Stage, 20);
}

// ---- pages, help and leaving ----------------------------------------------------

TEST_F(SettingsTest, EachPageHasItsHelpAndItsApplyButton) {
    open();
    // The names page comes last, so the loop ends on the page the model opened with. 321, 322 and
    // 323 are the help contexts of the names, values and order pages.
    const std::tuple<SettingsPage, int, bool, bool, bool> pages[] = {
        {SettingsPage::Values, 322, false, true, false},
        {SettingsPage::Order, 323, false, false, true},
        {SettingsPage::Names, 321, true, false, false},
    };
    for (const auto& [page, help, names, values, order] : pages) {
        model->choosePage(page);
        EXPECT_EQ(model->view().helpContext, help);
        EXPECT_EQ(model->view().applyName.visible, names);
        EXPECT_EQ(model->view().applyValue.visible, values);
        EXPECT_EQ(model->view().applyOrder.visible, order);
    }
}

TEST_F(SettingsTest, CancelGoesBackToTheMenuWithoutWriting) {
    open();
    model->typeLimit("30");
    // A typed limit and a move on the order page, neither of them applied.
    model->selectOrderRow(10);
    model->moveDown();
    model->cancel();
    EXPECT_EQ(w.navigator.shown, std::vector<Screen>{Screen::Menu});
    EXPECT_TRUE(model->hasLeft());
    // Nothing reached the state or the files.
    EXPECT_EQ(w.state.LimitTime, 10);
    EXPECT_FALSE(w.folder.exists("Tolvan.Dat"));
    EXPECT_FALSE(w.folder.exists("Order5.dat"));
}

}  // namespace
}  // namespace tolvan
