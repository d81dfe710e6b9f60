// An adult on the settings screen: registers three players by typing their
// names and clicking "適用", deletes the second, and the player table and the
// result files on the disk follow; then sets the values and moves a stage
// on the other pages. A screen reader finds every button by its caption.
//
// With TOLVAN_SCREENSHOT_DIR set, each page is saved as a PNG there.

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/player_changes.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/screen_program.h"
#include "core/state/stage_table.h"
#include "views/records/record_list_screen.h"
#include "views/records/records_overview_screen.h"
#include "views/settings/settings_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// Clicks an option button the adult can see.
void Choose(QWidget* screen, const char* name) {
    QRadioButton* option = Child<QRadioButton>(screen, name);
    QVERIFY2(option->isVisible() && option->isEnabled(), name);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    QVERIFY2(option->isChecked(), name);
}

void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Types over a field's text: letters and digits on the keyboard, Japanese
// through the input method, which hands over what it has composed.
void TypeInto(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QString keys;
    for (QChar c : text) {
        if (c.unicode() < 128) keys += c;
    }
    if (keys == text) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(field, &composed);
}

QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int k = 0; k < list->count(); ++k) rows << list->item(k)->text();
    return rows;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The buttons and option buttons of the accessibility tree, by caption.
void CollectButtons(QAccessibleInterface* node, QMap<QString, QAccessibleInterface*>& buttons) {
    if (!node) return;
    const QAccessible::Role role = node->role();
    if ((role == QAccessible::Button || role == QAccessible::RadioButton) && !node->state().invisible)
        buttons.insert(node->text(QAccessible::Name), node);
    for (int k = 0; k < node->childCount(); ++k) CollectButtons(node->child(k), buttons);
}

// Every caption is a button a screen reader finds by its name.
void FindButtons(QWidget* screen, const QStringList& captions) {
    QMap<QString, QAccessibleInterface*> buttons;
    CollectButtons(QAccessible::queryAccessibleInterface(screen), buttons);
    for (const QString& caption : captions) QVERIFY2(buttons.contains(caption), qPrintable(caption));
}

// Presses a button through the accessibility tree, as a screen reader does.
void PressByName(QWidget* screen, const QString& caption) {
    QMap<QString, QAccessibleInterface*> buttons;
    CollectButtons(QAccessible::queryAccessibleInterface(screen), buttons);
    QAccessibleInterface* button = buttons.value(caption);
    QVERIFY2(button && button->actionInterface(), qPrintable(caption));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

const QString kPad = QStringLiteral("      ");   // 6 spaces: 3 full-width characters take 6 bytes

// The node of the accessibility tree below `node` that stands for `control`,
// found by walking the tree as a screen reader does.
QAccessibleInterface* NodeOf(QAccessibleInterface* node, QObject* control) {
    if (!node) return nullptr;
    if (node->object() == control) return node;
    for (int k = 0; k < node->childCount(); ++k)
        if (QAccessibleInterface* found = NodeOf(node->child(k), control)) return found;
    return nullptr;
}

// The settings screen opened on fakes, its settings file in its own folder.
struct AdultAtSettings {
    TempFolder config, program;
    PupilAtScreens adult;
    BoxAnswerer boxes;
    QPointer<QWidget> screen;

    AdultAtSettings() {
        InstallScreenFont();
        qputenv("TOLVAN5_CONFIG_DIR", QByteArray::fromStdString(config.path()));
        adult.state.AppPath = program.path();
        for (int position = 1; position <= kStageCount; ++position)
            adult.state.Order[static_cast<std::size_t>(position)] = {0, static_cast<std::int16_t>(position)};
    }
    void open() {
        adult.navigator.open(ScreenRequest{Screen::Settings});
        screen = adult.navigator.current();
        QVERIFY(qobject_cast<SettingsScreen*>(screen));
        QVERIFY(QTest::qWaitForWindowExposed(screen));
    }
};

}  // namespace

class SettingsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void adultRegistersThreePlayersAndDeletesTheSecond();
    void aPassMarkBetweenTheChoicesIsShownAndKept();
    void aScreenReaderFindsAndFillsTheValuesAndTheName();
};

// A pass mark of 75 (typed here earlier) comes back as 75, stays 75 when the
// box gets and loses the keyboard, and "適用" for the time limit keeps it.
void SettingsFlowTest::aPassMarkBetweenTheChoicesIsShownAndKept() {
    AdultAtSettings a;
    a.adult.state.LimitScore = 75;
    a.open();
    QWidget* screen = a.screen;
    Choose(screen, "optSettei1");
    auto* passMark = Child<QComboBox>(screen, "cboPassMark");
    QCOMPARE(passMark->currentText(), QStringLiteral("75"));
    QTest::mouseClick(passMark->lineEdit(), Qt::LeftButton);
    QTest::keyClick(passMark->lineEdit(), Qt::Key_Tab);
    QCOMPARE(passMark->currentText(), QStringLiteral("75"));
    Screenshot(screen->window(), "settings_values_75.png");
    Click(screen, "cmdLimitUp");
    Click(screen, "cmdApplyValue");
    QCOMPARE(a.boxes.texts, QStringList{QStringLiteral("既定値の変更を行いました。")});
    QCOMPARE(a.adult.state.LimitScore, 75);
    QCOMPARE(a.adult.state.LimitTime, 11);
    QVERIFY(a.config.read("Tolvan.Dat").find("LimitTime=11\r\nLimitScore=75\r\n") != std::string::npos);
    QCOMPARE(passMark->currentText(), QStringLiteral("75"));
}

// Through the accessibility tree: the pass mark's field and the four
// "+"/"-" have names saying what they change; a name set by an assistive
// tool (not typed) is the name "適用" registers.
void SettingsFlowTest::aScreenReaderFindsAndFillsTheValuesAndTheName() {
    AdultAtSettings a;
    a.adult.state.PlayerCount = 0;
    a.open();
    QWidget* screen = a.screen;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(screen);

    auto* name = Child<QLineEdit>(screen, "txtName");
    QAccessibleInterface* nameNode = NodeOf(root, name);
    QVERIFY(nameNode);
    QCOMPARE(nameNode->text(QAccessible::Name), QStringLiteral("名前"));
    Choose(screen, "optInsert");
    nameNode->setText(QAccessible::Value, QStringLiteral("さくら"));
    Click(screen, "cmdApplyName");
    QVERIFY2(a.boxes.texts.isEmpty(), qPrintable(a.boxes.texts.join('|')));
    QCOMPARE(a.adult.state.PlayerCount, 1);
    QCOMPARE(a.adult.state.Players[1].Name, std::string("さくら      "));
    // The editing calls of the interface, as a speech or switch tool uses them.
    QAccessibleEditableTextInterface* editable = nameNode->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(0, QStringLiteral("もも"));
    Click(screen, "cmdApplyName");
    QCOMPARE(a.adult.state.PlayerCount, 2);
    QCOMPARE(a.adult.state.Players[2].Name, std::string("もも        "));

    Choose(screen, "optSettei1");
    auto* passMark = Child<QComboBox>(screen, "cboPassMark");
    QAccessibleInterface* field = NodeOf(root, passMark->lineEdit());
    QVERIFY(field);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("合格点"));
    const std::pair<const char*, const char*> steps[] = {{"cmdLimitUp", "制限時間を1分増やす"},
                                                         {"cmdLimitDown", "制限時間を1分減らす"},
                                                         {"cmdAlarmUp", "警告時間を1分増やす"},
                                                         {"cmdAlarmDown", "警告時間を1分減らす"}};
    for (const auto& [button, said] : steps) {
        QAccessibleInterface* node = NodeOf(root, Child<QPushButton>(screen, button));
        QVERIFY2(node, button);
        QCOMPARE(node->text(QAccessible::Name), QString::fromUtf8(said));
    }
    // The time limit set by the tool is the one applied.
    NodeOf(root, Child<QLineEdit>(screen, "txtLimit"))->setText(QAccessible::Value, QStringLiteral("25"));
    field->setText(QAccessible::Value, QStringLiteral("65"));
    Click(screen, "cmdApplyValue");
    QCOMPARE(a.boxes.texts.last(), QStringLiteral("既定値の変更を行いました。"));
    QCOMPARE(a.adult.state.LimitTime, 25);
    QCOMPARE(a.adult.state.LimitScore, 65);
}

void SettingsFlowTest::adultRegistersThreePlayersAndDeletesTheSecond() {
    InstallScreenFont();
    TempFolder config, program;
    qputenv("TOLVAN5_CONFIG_DIR", QByteArray::fromStdString(config.path()));
    PupilAtScreens adult;
    ProgramState& state = adult.state;
    state.AppPath = program.path();
    state.PlayerCount = 0;
    state.Players[1] = PlayerRecord{};
    for (int position = 1; position <= kStageCount; ++position)
        state.Order[static_cast<std::size_t>(position)] = {0, static_cast<std::int16_t>(position)};
    const TempFolder& records = adult.records;
    BoxAnswerer boxes;

    adult.navigator.open(ScreenRequest{Screen::Settings});
    QPointer<QWidget> screen = adult.navigator.current();
    QVERIFY(qobject_cast<SettingsScreen*>(screen));
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    QCOMPARE(screen->window()->windowTitle(), QStringLiteral("トルバン５"));
    QVERIFY(Child<QRadioButton>(screen, "optSettei0")->isChecked());
    QVERIFY(Shown(screen, "txtName"));
    QVERIFY(Shown(screen, "cmdApplyName"));
    QVERIFY(!Shown(screen, "lstOrder"));
    QVERIFY(!Shown(screen, "txtLimit"));
    QVERIFY(!Shown(screen, "cmdApplyValue"));
    QVERIFY(!Child<QRadioButton>(screen, "optInsert")->isChecked());
    QVERIFY(!Child<QRadioButton>(screen, "optDel")->isChecked());
    FindButtons(screen, {"名前の登録", "既定値の設定", "出題順の設定", "追加", "変更", "削除", "適用", "ﾍﾙﾌﾟ", "ｷｬﾝｾﾙ"});
    const QStringList names = AccessibleNames(screen);
    for (const char* caption : {"めざせ！ トルバン", "この画面は、大人にやってもらおうね。", "設定内容", "処理", "名前"})
        QVERIFY2(names.contains(QString::fromUtf8(caption)), caption);

    // ---- three players, typed and applied ------------------------------------
    auto* name = Child<QLineEdit>(screen, "txtName");
    auto* list = Child<QListWidget>(screen, "lstName");
    for (const QString& player : {QStringLiteral("たろう"), QStringLiteral("はなこ"), QStringLiteral("Ken")}) {
        Choose(screen, "optInsert");
        TypeInto(name, player);
        Click(screen, "cmdApplyName");
        QCOMPARE(name->text(), QString());
    }
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(Rows(list), (QStringList{"たろう" + kPad, "はなこ" + kPad, "Ken         "}));
    QCOMPARE(state.PlayerCount, 3);
    // Ken studies a set before anyone is deleted.
    state.CurrentPlayer = 3;
    state.AnsweredCount = 10;
    state.CorrectCount = 8;
    state.ElapsedSeconds = 90;
    QVERIFY(RecordResult(state, FinishedSet{12, PlayMode::Practice}, true, adult.clock.now()).ok());
    Screenshot(screen->window(), "settings_names.png");

    // A name CP932 cannot hold is refused, and nothing is stored.
    TypeInto(name, QStringLiteral("ゆき😀"));
    Click(screen, "cmdApplyName");
    QCOMPARE(boxes.texts.last(), QStringLiteral("名前に使えない文字「😀」が含まれています。別の文字で入力してください。"));
    QCOMPARE(list->count(), 3);

    // ---- the second deleted --------------------------------------------------
    ClickRow(list, 1);
    QCOMPARE(name->text(), QStringLiteral("はなこ"));
    Choose(screen, "optDel");
    Click(screen, "cmdApplyName");
    QCOMPARE(boxes.texts.last(),
             QStringLiteral("「はなこ」の名前と成績を削除します。１回削除するとデータを戻せません。いいですか？"));
    QCOMPARE(Rows(list), (QStringList{"たろう" + kPad, "Ken         "}));
    QCOMPARE(name->text(), QString());

    std::vector<PlayerRecord> onDisk;
    const std::string table = records.read("Player5.dat");
    QCOMPARE(table.size(), std::size_t{2 * kPlayerRecordLength});
    for (std::size_t at = 0; at < table.size(); at += kPlayerRecordLength)
        onDisk.push_back(DecodePlayerRecord(std::string_view(table).substr(at, kPlayerRecordLength)));
    QCOMPARE(onDisk[0].Name, std::string("たろう      "));
    QCOMPARE(onDisk[0].PracticeCount, 0);
    QCOMPARE(onDisk[1].Name, std::string("Ken         "));
    QCOMPARE(onDisk[1].PracticeCount, 1);
    QCOMPARE(onDisk[1].PracticePassCount, 1);
    QCOMPARE(records.read("Kiroku50.dat"), std::string());
    std::vector<ResultRecord> kens;
    QVERIFY(ReadResults(records.file("Kiroku51.dat"), kens).ok());
    QCOMPARE(kens.size(), std::size_t{1});
    QCOMPARE(kens[0].Stage, 12);
    QVERIFY(!records.exists("Kiroku52.dat"));
    QVERIFY(!records.exists(kPlayerChangeJournalName));

    // ---- the values page -------------------------------------------------------
    Choose(screen, "optSettei1");
    QVERIFY(!Shown(screen, "txtName"));
    QVERIFY(!Shown(screen, "cmdApplyName"));
    QVERIFY(Shown(screen, "cmdApplyValue"));
    auto* limit = Child<QLineEdit>(screen, "txtLimit");
    QCOMPARE(limit->text(), QStringLiteral("10"));
    Click(screen, "cmdLimitUp");
    QCOMPARE(limit->text(), QStringLiteral("11"));
    auto* passMark = Child<QComboBox>(screen, "cboPassMark");
    QCOMPARE(passMark->currentText(), QStringLiteral("80"));
    QCOMPARE(passMark->count(), 5);
    TypeInto(passMark->lineEdit(), QStringLiteral("50"));
    Click(screen, "cmdApplyValue");
    QCOMPARE(boxes.texts.last(),
             QStringLiteral("合格点の値が正しくありません。６０から１００までの整数を入力してください。"));
    TypeInto(passMark->lineEdit(), QStringLiteral("75"));
    Choose(screen, "optCalc1");
    QCOMPARE(state.CalcUse, 2);
    FindButtons(screen, {"制限時間を1分増やす", "制限時間を1分減らす", "警告時間を1分増やす", "警告時間を1分減らす", "使用可能",
                         "使用不可", "適用", "ﾍﾙﾌﾟ", "ｷｬﾝｾﾙ"});
    for (const char* caption : {"制限時間（分）", "合格点", "連続使用警告ﾒｯｾｰｼﾞ表示時間(分）", "割合等の問題での電卓使用"})
        QVERIFY2(AccessibleNames(screen).contains(QString::fromUtf8(caption)), caption);
    Screenshot(screen->window(), "settings_values.png");
    Click(screen, "cmdApplyValue");
    QCOMPARE(boxes.texts.last(), QStringLiteral("既定値の変更を行いました。"));
    QCOMPARE(state.LimitTime, 11);
    QCOMPARE(state.LimitScore, 75);
    const std::string settings = config.read("Tolvan.Dat");
    QVERIFY(settings.find("LimitTime=11\r\nLimitScore=75\r\nAlarmTime=60\r\nCalcUse= 2") != std::string::npos);

    // ---- the order page ----------------------------------------------------------
    Choose(screen, "optSettei2");
    auto* order = Child<QListWidget>(screen, "lstOrder");
    QVERIFY(order->isVisible());
    QVERIFY(!Shown(screen, "txtLimit"));
    QCOMPARE(order->count(), kStageCount);
    Click(screen, "cmdUp");
    QCOMPARE(boxes.texts.last(), QStringLiteral("順序を変更する問題を選択してください。"));
    ClickRow(order, 20);
    Click(screen, "cmdUp");
    QCOMPARE(order->currentRow(), 19);
    QVERIFY(order->item(19)->text().endsWith(QStringLiteral("21")));
    QVERIFY(order->item(20)->text().endsWith(QStringLiteral("20")));
    FindButtons(screen, {"▲", "▼", "適用", "ﾍﾙﾌﾟ", "ｷｬﾝｾﾙ", "名前の登録"});
    // "▼" pressed by a screen reader moves it back down.
    PressByName(screen, QStringLiteral("▼"));
    QTRY_COMPARE(order->currentRow(), 20);   // the press is animated
    Click(screen, "cmdUp");
    Screenshot(screen->window(), "settings_order.png");
    Click(screen, "cmdApplyOrder");
    QCOMPARE(boxes.texts.last(), QStringLiteral("出題順の変更を行いました。"));
    const std::string orderFile = FileBytes(program.file("Order5.dat"));
    QCOMPARE(orderFile.size(), std::size_t{kStageCount * kOrderRecordLength});
    QCOMPARE(DecodeOrderRecord(std::string_view(orderFile).substr(19 * 4, 4)).Stage, 21);
    QCOMPARE(DecodeOrderRecord(std::string_view(orderFile).substr(20 * 4, 4)).Stage, 20);
    QCOMPARE(state.Order[20].Stage, 21);

    // "ﾍﾙﾌﾟ" opens the page of the order settings.
    Click(screen, "cmdHelp");
    QVERIFY(adult.help.window() && adult.help.window()->isVisible());
    QVERIFY(adult.help.window()->source().toString().endsWith(QStringLiteral("/help/323.html")));
    adult.help.window()->close();

    // ---- Escape presses "ｷｬﾝｾﾙ": back to the menu ------------------------------------
    // The adult comes back to the program's window from the help.
    screen->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen->window()));
    Choose(screen, "optSettei0");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_Escape);
    QCOMPARE(adult.navigator.currentScreen(), Screen::Menu);
    QTRY_VERIFY(!screen);

    // The window's close control does the same.
    adult.navigator.open(ScreenRequest{Screen::Settings});
    QVERIFY(qobject_cast<SettingsScreen*>(adult.navigator.current()));
    adult.navigator.window().close();
    QCOMPARE(adult.navigator.currentScreen(), Screen::Menu);
    QCOMPARE(adult.exits, 0);

    // ---- the records: Ken, third registered and now second, keeps his set ----
    adult.navigator.open(ScreenRequest{Screen::RecordsOverview});
    QPointer<QWidget> overview = adult.navigator.current();
    QVERIFY(qobject_cast<RecordsOverviewScreen*>(overview));
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    auto* grid = Child<QTableWidget>(overview, "msgSeiseki");
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("たろう      "));
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Ken         "));
    QCOMPARE(grid->item(3, 0)->text(), QString());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 3)).center());
    QTRY_VERIFY(qobject_cast<RecordListScreen*>(adult.navigator.current()));
    QWidget* list2 = adult.navigator.current();
    QCOMPARE(state.CurrentPlayer, 2);
    auto* results = Child<QTableWidget>(list2, "msgSeiseki");
    QCOMPARE(results->item(1, 1)->text(), QString::fromStdString(StageName(12)));
    QCOMPARE(results->item(2, 1) ? results->item(2, 1)->text() : QString(), QString());
}

QTEST_MAIN(SettingsFlowTest)
#include "settings_qtest.moc"
