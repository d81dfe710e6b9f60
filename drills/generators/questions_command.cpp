/*
 * Parses a stage and the --count and --seed options, then generates questions through
 * GenerateQuestionRun and writes each one as a JSON object on its own line. All arguments are
 * checked before anything is generated; usage problems return 2, while a generator exception or an
 * output failure returns 1. Each line is built in one reused string and written whole, and the
 * stream is checked after every line so that generation stops once output fails. Numbers are
 * written as quoted decimal text, and slot fields as arrays starting at slot 1.
 */
#include "drills/generators/questions_command.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "core/state/stage_table.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/generators.h"
#include "core/state/question_set.h"
#include "drills/generators/random_sources.h"

namespace tolvan {

namespace {

constexpr std::string_view kUsage = "usage: tolvan5 questions STAGE [--count N] [--seed S]";

template <class T>
std::optional<T> parseInteger(std::string_view text) {
    // Rejects empty text, text with trailing characters ("12x"), values out of range, and a
    // leading '+', since from_chars takes only '-'.
    T value{};
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void appendJsonString(std::string& out, std::string_view s) {
    out.push_back('"');
    // Only the quote, the backslash and control bytes below 0x20 are escaped. Bytes of 0x80 and
    // above pass through unchanged, so UTF-8 text stays as it is.
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(hex[(c >> 4) & 0xF]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

// Numbers are quoted so the decimal text keeps its exact digits instead of being read as a JSON
// float.
void appendJsonNumber(std::string& out, const Decimal& d) {
    out.push_back('"');
    d.appendText(out);
    out.push_back('"');
}

void appendKey(std::string& out, std::string_view key) {
    // A comma goes before every key except the first one after '{'. out must not be empty, which
    // holds because appendQuestionLine pushes '{' first.
    if (out.back() != '{') out.push_back(',');
    appendJsonString(out, key);
    out.push_back(':');
}

// A field with slots is indexed slot first; element 0 is unused.
template <class Field, class Append>
void appendSlots(std::string& out, const Field& field, int i, Append append) {
    out.push_back('[');
    // Slot 0 is skipped, so a field of size 3 writes [slot1,slot2].
    for (std::size_t s = 1; s < field.size(); ++s) {
        if (s > 1) out.push_back(',');
        append(out, field[s][i]);
    }
    out.push_back(']');
}

void appendQuestionLine(std::string& out, const QuestionSet& set, int i, bool hasQuestionText) {
    auto number = [](std::string& o, const auto& v) { appendJsonNumber(o, Decimal(v)); };
    auto decimal = [](std::string& o, const Decimal& v) { appendJsonNumber(o, v); };
    auto text = [](std::string& o, const std::string& v) { appendJsonString(o, v); };
    out.push_back('{');
    appendKey(out, "QuestionStage");
    number(out, set.QuestionStage[i]);
    appendKey(out, "ExplanationText");
    text(out, set.ExplanationText[i]);
    appendKey(out, "QuestionText");
    // When hasQuestionText is false, QuestionText is written as an empty string whatever the set
    // holds.
    text(out, hasQuestionText ? set.QuestionText[i] : std::string());
    appendKey(out, "QuestionOperand");
    appendSlots(out, set.QuestionOperand, i, decimal);
    appendKey(out, "QuestionOperator");
    appendSlots(out, set.QuestionOperator, i, text);
    appendKey(out, "OperandWholePart");
    appendSlots(out, set.OperandWholePart, i, number);
    appendKey(out, "HasRemainder");
    number(out, set.HasRemainder[i] ? -1 : 0);   // the -1/0 flag readers of this output know
    appendKey(out, "AnswerKind");
    number(out, set.AnswerKind[i]);
    appendKey(out, "CorrectAnswer");
    appendSlots(out, set.CorrectAnswer, i, decimal);
    appendKey(out, "CorrectRemainder");
    decimal(out, set.CorrectRemainder[i]);
    appendKey(out, "AnswerUnit");
    appendSlots(out, set.AnswerUnit, i, text);
    out += "}\n";
}

int writeError(std::ostream& err) {
    err << "tolvan5 questions: the questions could not be written (disk full or output closed)\n";
    return 1;
}

int usageError(std::ostream& err, std::string_view problem) {
    err << "tolvan5 questions: " << problem << " (" << kUsage << ")\n";
    return 2;
}

}  // namespace

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    // Unsigned is tried first so seeds up to 2^64 − 1 parse. A negative seed falls through to the
    // signed parse and wraps: "-1" becomes 18446744073709551615.
    if (auto u = parseInteger<std::uint64_t>(text)) return u;
    if (auto s = parseInteger<std::int64_t>(text)) return static_cast<std::uint64_t>(*s);
    return std::nullopt;
}

void GenerateQuestionRun(int stage, long long count, Random& random,
                         const std::function<bool(const QuestionSet& set, int i)>& each) {
    StageOf(stage);   // throws outside 1..86 before anything is made
    QuestionSet set;
    for (long long n = 0; n < count; ++n) {
        // i runs 1..kQuestionsPerSet and starts again, so n = kQuestionsPerSet begins a new set at
        // i = 1.
        const int i = static_cast<int>(n % kQuestionsPerSet) + 1;
        if (i == 1) ResetQuestionSet(set);  // a fresh set; the repeat guard carries over
        set.QuestionIndex = static_cast<std::int16_t>(i);
        GenerateQuestionOfAnyStage(set, stage, random);
        // A false return stops the run at once, and the rest of count is never generated.
        if (!each(set, i)) return;
    }
}

int RunQuestionsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<int> stage;
    long long count = 10;
    std::optional<std::uint64_t> seed;

    // An option takes its value after '=' or else from the next word, even one that begins with
    // "--": "--count --seed" reads "--seed" as the count and fails as not a whole number.
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view arg = args[k];
        std::string_view name;
        std::optional<std::string_view> value;
        if (arg.starts_with("--")) {
            std::size_t eq = arg.find('=');
            name = arg.substr(0, eq);
            if (eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
            } else if (k + 1 < args.size()) {
                value = std::string_view(args[++k]);
            }
            if (name != "--count" && name != "--seed") return usageError(err, "unknown option " + std::string(name));
            if (!value) return usageError(err, std::string(name) + " needs a value");
            if (name == "--count") {
                auto n = parseInteger<long long>(*value);
                if (!n) return usageError(err, "the count must be a whole number: " + std::string(*value));
                if (*n < 1) return usageError(err, "the count must be at least 1: " + std::string(*value));
                count = *n;
            } else {
                seed = ParseSeed(*value);
                if (!seed) return usageError(err, "the seed must be a whole number: " + std::string(*value));
            }
            continue;
        }
        if (stage) return usageError(err, "unexpected argument " + std::string(arg));
        auto s = parseInteger<int>(arg);
        // A stage number with no table entry is reported here as a usage error (exit 2), before
        // StageOf could throw.
        if (!s || !FindStage(*s))
            return usageError(err, "the stage must be a number from 1 to 86: " + std::string(arg));
        stage = *s;
    }
    if (!stage) return usageError(err, "no stage given");

    SeededRandom random = seed ? SeededRandom(*seed) : SeededRandom::fromClock();
    // Fraction stages get an empty QuestionText in their output lines.
    const bool fraction = StageOf(*stage).family == StageFamily::Fraction;
    std::string line;
    bool written = true;
    try {
        GenerateQuestionRun(*stage, count, random, [&](const QuestionSet& set, int i) {
            line.clear();
            appendQuestionLine(line, set, i, !fraction);
            out << line;
            // A full disk or a closed pipe: stop at once rather than go on
            // making questions nobody can read.
            written = static_cast<bool>(out);
            return written;
        });
    } catch (const std::exception& e) {
        // Lines already written are flushed out before the error message, and the exit status is
        // 1.
        out.flush();
        err << "tolvan5 questions: stage " << *stage << ": " << e.what() << "\n";
        return 1;
    }
    // written is false when a line failed mid-run. After a full run the flush itself can still
    // fail, so the stream is checked again.
    if (!written) return writeError(err);
    out.flush();
    return out ? 0 : writeError(err);
}

}  // namespace tolvan
