/*
 * Reads the worksheet command's words into a checked order: options with their values, one word of
 * comma-separated stages, then the default count and CheckWorksheetOrder. The first wrong word
 * returns at once with a one-line reason and no arguments. A success carries the arguments and an
 * empty error.
 */
#include "printouts/worksheets/worksheet_arguments.h"

#include <string_view>

#include "core/files/file_records.h"
#include "core/state/command_options.h"
#include "drills/generators/questions_command.h"

namespace tolvan {

namespace {

ParsedWorksheetArguments Failed(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

ParsedWorksheetArguments ParseWorksheetArguments(const std::vector<std::string>& args) {
    WorksheetArguments parsed;
    bool stagesGiven = false;
    std::optional<long long> count;
    bool outputGiven = false;

    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // A lone "-" is not taken as an option and falls through to the stage word.
        if (arg.starts_with("-") && arg.size() > 1) {
            auto [name, value] = SplitOption(arg);
            // Folding "--output" into "-o" lets both spellings share the checks below.
            if (name == "--output") name = "-o";
            if (name != "--count" && name != "--seed" && name != "--title" && name != "-o")
                return Failed("unknown option " + std::string(name));
            if (!TakeOptionValue(args, k, value)) return Failed(std::string(name) + " needs a value");
            if (name == "--count") {
                count = ParseWholeNumber(*value);
                // Checked here as well as in the order check, so the message quotes the word as
                // typed.
                if (!count || *count < 1 || *count > kWorksheetMaxCount)
                    return Failed("the count must be a number from 1 to " + std::to_string(kWorksheetMaxCount) +
                                  ": " + std::string(*value));
            } else if (name == "--seed") {
                const std::optional<std::uint64_t> seed = ParseSeed(*value);
                if (!seed) return Failed("the seed must be a whole number: " + std::string(*value));
                parsed.order.seed = *seed;
                parsed.seedGiven = true;
            } else if (name == "--title") {
                // A title of blanks only trims to empty, so the pages fall back to stage names.
                parsed.order.title = TrimmedText(std::string(*value));
            } else {
                if (value->empty()) return Failed("-o needs a file name");
                parsed.output = std::string(*value);
                outputGiven = true;
            }
            continue;
        }
        // Only one stage word is allowed; more stages go in it, joined by commas.
        if (stagesGiven) return Failed("unexpected argument " + std::string(arg));
        stagesGiven = true;
        std::string_view rest = arg;
        for (;;) {
            const std::size_t comma = rest.find(',');
            const std::string_view word = rest.substr(0, comma);
            const std::optional<long long> stage = ParseWholeNumber(word);
            // Only the range is checked here; a stage given twice is left to CheckWorksheetOrder.
            if (!stage || *stage < 1 || *stage > kStageCount)
                return Failed("the stage must be a number from 1 to 86: " + std::string(word));
            parsed.order.stages.push_back(static_cast<int>(*stage));
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
    }
    if (!stagesGiven) return Failed("no stage given");
    if (!outputGiven) return Failed("no output file given (-o FILE.pdf)");
    // Defaulted only after every word is read, since the default depends on how many stages were
    // given.
    parsed.order.count = count ? static_cast<int>(*count)
                               : DefaultWorksheetCount(static_cast<int>(parsed.order.stages.size()));
    // Catches what single words cannot: repeated stages, too many stages, and counts that leave
    // some stage without a page.
    if (std::optional<std::string> wrong = CheckWorksheetOrder(parsed.order)) return Failed(*wrong);
    return {std::move(parsed), {}};
}

}  // namespace tolvan
