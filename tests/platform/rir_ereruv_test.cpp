/*
 * Checks how long log messages are split into numbered parts between two marker lines, and that
 * the facade passes them on to the engine's log. Lengths are counted in UTF-16 units while the
 * strings are UTF-8, so the tests mix plain letters with wider characters.
 */
#include "platform/rir_ereruv.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

// Collects the lines in the order in which the splitter writes them, copying each because it comes
// as a view.
std::vector<std::string> Split(const std::string& message) {
    std::vector<std::string> lines;
    RirEreruvSplitter::LogSplit([&](std::string_view line) { lines.emplace_back(line); }, message);
    return lines;
}

TEST(Logging, ATextShorterThanTheThresholdIsWrittenWholeAndALongerOneInNumberedParts) {
    const std::string start = std::string(49, '=') + ">";
    const std::string end = "<" + std::string(49, '=');
    // 789 units is the longest text written whole and also the size of a full part, so 790 gives
    // two parts, 1578 still two and 1579 three.
    const std::string fits(789, 'a');

    EXPECT_THAT(Split(""), ElementsAre(""));
    EXPECT_THAT(Split(fits), ElementsAre(fits));
    EXPECT_THAT(Split(fits + "b"), ElementsAre(start, "Part 1/2: " + fits, "Part 2/2: b", end));
    EXPECT_THAT(Split(fits + fits), ElementsAre(start, "Part 1/2: " + fits, "Part 2/2: " + fits, end));
    EXPECT_THAT(Split(fits + fits + "c"),
                ElementsAre(start, "Part 1/3: " + fits, "Part 2/3: " + fits, "Part 3/3: c", end));
}

TEST(Logging, LengthsCountUtf16UnitsAndACharacterIsNeverCutInTwo) {
    // 788 units and a character of two: the part ends a unit short rather than cut through it.
    const std::string text = std::string(787, 'a') + "я🧩!";
    std::vector<std::string> parts;
    RirEreruvSplitter::GetPartsLog(text, parts);

    // The part ends at 788 units, because the two of the emoji would make 790.
    EXPECT_THAT(parts, ElementsAre(std::string(787, 'a') + "я", "🧩!"));
    // 789 units but 790 bytes: counting bytes would have split it.
    EXPECT_THAT(Split(std::string(788, 'a') + "я"), ElementsAre(std::string(788, 'a') + "я"));
}

TEST(Logging, TheFacadeWritesToTheEnginesLogs) {
    // Has to exist before the calls below so that it captures them.
    LogCapture log;

    RirEreruv::LogForce(std::string(790, 'x'));
    RirEreruv::LogAndroid("short");
    RirEreruv::Exception("Scope is invalid for scopeIndex 3");

    EXPECT_THAT(log.Texts(LogLevel::Info),
                ElementsAre(std::string(49, '=') + ">", "Part 1/2: " + std::string(789, 'x'), "Part 2/2: x",
                            "<" + std::string(49, '='), "short"));
    // The exception text is found among the errors and not among the information lines above.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Scope is invalid for scopeIndex 3"));
}

}  // namespace
}  // namespace jigsaw
