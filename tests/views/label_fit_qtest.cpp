// Every text a screen shows fits its box: each label of every screen and of
// the three calculation papers, shown or waiting hidden for its moment, is
// measured with its own font against the room inside its frame and
// margins. A line wider than that is cut (at both ends when centred), and
// lines that wrap must not run below the box.
//
// Run at the original scale and, as fit_screen's twin, at a scale factor of
// 2, where the same points are drawn with twice the pixels.

#include <QLabel>
#include <QTextDocument>
#include <QtTest>

#include <functional>
#include <utility>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/stage_table.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/random_sources.h"
#include "support/qt_test_support.h"
#include "support/result_records.h"
#include "support/screen_program.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// The room a label has for its text, in logical pixels, as QLabel draws it.
QRect TextRoom(QLabel* label) {
    QRect room = label->contentsRect();
    const int m = label->margin();
    room.adjust(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = label->alignment();
        if (a & Qt::AlignLeft) room.setLeft(room.left() + indent);
        if (a & Qt::AlignRight) room.setRight(room.right() - indent);
        if (a & Qt::AlignTop) room.setTop(room.top() + indent);
        if (a & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
    }
    return room;
}

// The size the label's text needs: one line as wide as it is, or wrapped
// lines within the room's width.
QSize Needed(QLabel* label, const QRect& room) {
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap()) document.setTextWidth(room.width());
        return {qCeil(document.idealWidth()), qCeil(document.size().height())};
    }
    const QFontMetrics metrics = label->fontMetrics();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return metrics.boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags, text).size();
}

// Where the ink of a one-line label's text falls across, placed as QLabel
// places it: the glyphs, not the blanks around them.
std::pair<int, int> InkAcross(QLabel* label, const QRect& room) {
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    const QRect laid = metrics.boundingRect(room, int(label->alignment()), text);
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace()) ++first;
    const QString glyphs = text.mid(first).trimmed();
    const QRect ink = metrics.tightBoundingRect(glyphs);
    const int start = laid.left() + metrics.horizontalAdvance(text.left(first));
    return {start + ink.left(), start + ink.right()};
}

// Every label of a screen (and of the windows it owns) whose text does not
// fit; a label showing a picture has no text to measure.
QStringList Overflows(QWidget* screen, const char* name) {
    QStringList found;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
        label->ensurePolished();
        const QRect room = TextRoom(label);
        const QSize needed = Needed(label, room);
        const bool lines = label->wordWrap() || label->text().contains(QLatin1Char('\n')) ||
                           label->textFormat() == Qt::RichText;
        // Wider than its box, and (for one line) its glyphs reach beyond it:
        // a point mark narrower than the advance of "." still shows its
        // dot whole, and blanks around a "+" need no room.
        bool cut = needed.width() > room.width() || (lines && needed.height() > room.height());
        if (cut && !lines) {
            const auto [left, right] = InkAcross(label, room);
            cut = left < room.left() || right > room.right();
        }
        if (cut)
            found << QStringLiteral("%1 %2 \"%3\": needs %4x%5, has %6x%7")
                         .arg(QLatin1String(name), label->objectName(), label->text())
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(room.width())
                         .arg(room.height());
    }
    return found;
}

// The program's screens on the delivered tour: はなこ twelve cities into
// the trip with twenty-three results, たろう registered too.
struct Program : PupilAtScreens {
    Program() {
        [&] { QVERIFY(LoadDataFiles(state).ok()); }();
        state.VersionText = "1.0.0";
        state.PlayerCount = 2;
        state.CurrentPlayer = 1;
        state.PlayerName = state.Players[1].Name;
        state.Players[1].Position = 12;
        state.Players[1].ExamCount = 15;
        state.Players[1].ExamPassCount = 11;
        state.Players[1].PracticeCount = 8;
        state.Players[1].PracticePassCount = 3;
        state.Players[2] = {0, 1, 4, "たろう      ", 8, 3, 15, 11};
        std::string bytes;
        for (int k = 1; k <= 23; ++k) {
            const std::string stamp = "2024" + std::string(k < 12 ? "05" : "06") + std::to_string(10 + k % 12) + " 1" +
                                      std::to_string(k % 10) + "0000 ";
            bytes += EncodeResultRecord(k % 3 == 0 ? Result(2, 59 + k, 0, k % 11, 100 + 20 * k, k % 11 >= 8, stamp)
                                                   : Result(1, k / 2 + 1, k / 2 + 1, 8 + k % 3, 300 + k, true, stamp));
        }
        records.write("Kiroku50.dat", bytes);
        zones.times = {{"Asia/Tokyo", {2026, 1, 15, 0, 30, 15, 0}}, {"Europe/London", {2026, 1, 14, 15, 30, 15, 0}}};
    }

    QWidget* open(const ScreenRequest& request) {
        navigator.open(request);
        return navigator.current();
    }
    // A stage's drill at its first question.
    QWidget* drill(int stage) {
        QWidget* screen = openPractice(stage);
        if (screen) Click(screen, "cmdNextMondai");
        return screen;
    }
    // The paper of a stage's drill over its first question.
    QWidget* paper(int stage) {
        QWidget* screen = drill(stage);
        if (!screen) return nullptr;
        Click(screen, "cmdYoushi");
        return navigator.paper();
    }
    // A set of ten of the stage, every answer keyed right but the third,
    // for the grading screens.
    QWidget* grading(int stage) {
        AnsweredSet(state, stage, 3);
        QWidget* shown = open(GradingRequest{{stage, PlayMode::Practice}});
        Click(shown, "cmdNext");
        return shown;
    }
};

struct ScreenCase {
    const char* name;
    std::function<QWidget*(Program&)> open;
};

const ScreenCase kScreens[] = {
    {"menu", [](Program& p) { return p.open(ScreenRequest{Screen::Menu}); }},
    {"player selection", [](Program& p) { return p.open(ScreenRequest{Screen::PlayerSelection}); }},
    {"world map", [](Program& p) { return p.open(MapRequest{MapMode::Viewing}); }},
    {"practice chooser", [](Program& p) { return p.open(ScreenRequest{Screen::PracticeChooser}); }},
    {"integer drill", [](Program& p) { return p.drill(13); }},
    {"decimal drill", [](Program& p) { return p.drill(53); }},
    {"fraction drill", [](Program& p) { return p.drill(78); }},
    {"percentage drill", [](Program& p) { return p.drill(83); }},
    {"ratio drill", [](Program& p) { return p.drill(82); }},
    {"grading", [](Program& p) { return p.grading(13); }},
    {"percentage grading", [](Program& p) { return p.grading(84); }},
    {"fraction grading", [](Program& p) { return p.grading(78); }},
    {"closing", [](Program& p) { return p.open(ScreenRequest{Screen::Closing}); }},
    {"records overview", [](Program& p) { return p.open(ScreenRequest{Screen::RecordsOverview}); }},
    {"record list", [](Program& p) { return p.open(RecordListRequest{}); }},
    {"progress chart", [](Program& p) { return p.open(ProgressChartRequest{}); }},
    {"settings", [](Program& p) { return p.open(ScreenRequest{Screen::Settings}); }},
    {"column paper", [](Program& p) { return p.paper(26); }},
    {"long division paper", [](Program& p) { return p.paper(47); }},
    {"fraction paper", [](Program& p) { return p.paper(78); }},
};

}  // namespace

class LabelFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }

    void everyLabelOfEveryScreenHoldsItsText() {
        QStringList all;
        int labels = 0;
        for (const ScreenCase& c : kScreens) {
            Program p;
            BoxAnswerer boxes;
            QWidget* screen = c.open(p);
            QVERIFY2(screen, c.name);
            QVERIFY2(QTest::qWaitForWindowExposed(screen->window()), c.name);
            labels += screen->findChildren<QLabel*>().size();
            all << Overflows(screen, c.name);
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
        }
        QVERIFY(labels > 300);
        QVERIFY2(all.isEmpty(), qPrintable(QLatin1Char('\n') + all.join(QLatin1Char('\n'))));
    }

    // The hint of the long-division paper, at the step that shows it: the
    // whole text with its arrow to the button above.
    void theDivisionHintShowsWhole() {
        Program p;
        QWidget* paper = p.paper(47);
        QVERIFY(paper);
        auto* hint = Child<QLabel>(paper, "Lbl_Chousei");
        QCOMPARE(hint->text(), QStringLiteral("このボタンを押してください  ↑"));
        const QRect room = TextRoom(hint);
        const auto [left, right] = InkAcross(hint, room);
        QVERIFY2(left >= room.left() && right <= room.right(),
                 qPrintable(QStringLiteral("%1..%2 in %3..%4").arg(left).arg(right).arg(room.left()).arg(room.right())));
        // Nor is the text squeezed: a line as wide as its advance.
        QVERIFY(Needed(hint, room).width() <= room.width());
        // Under the button it points to.
        const QRect button = Child(paper, "Cmdshousuu_chousei")->geometry();
        QVERIFY(hint->geometry().top() >= button.bottom());
        QVERIFY(hint->geometry().left() <= button.center().x() && hint->geometry().right() >= button.center().x());
    }
};

QTEST_MAIN(LabelFitTest)

#include "label_fit_qtest.moc"
