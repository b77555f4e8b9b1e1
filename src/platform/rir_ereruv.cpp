/*
 * Passes failures straight to the engine's log and sends diagnostic texts through the splitter,
 * which knows its target only as a sink. The texts are walked as UTF-8 bytes but measured in
 * UTF-16 units.
 */
#include "platform/rir_ereruv.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace jigsaw::inline platform {
namespace {

/// How many UTF-16 units the character that starts at this byte takes; 0 in the middle of one.
std::size_t UnitsAt(unsigned char byte) {
    // Bytes of the form 10xxxxxx continue a character. A two-byte letter thus counts 1 + 0 = 1,
    // and a four-byte one, led by 0xF0 or above, 2 + 0 + 0 + 0 = 2.
    if ((byte & 0xC0) == 0x80) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

std::size_t UnitsOf(std::string_view text) {
    std::size_t units = 0;
    for (const char byte : text) units += UnitsAt(static_cast<unsigned char>(byte));
    return units;
}

}  // namespace

void RirEreruv::Exception(const std::exception& error) {
    Log::Exception(error);
}

void RirEreruv::Exception(const std::exception_ptr& error) {
    Log::Exception(error);
}

void RirEreruv::Exception(std::string_view message) {
    Log::Exception(message);
}

void RirEreruv::LogForce(std::string_view text) {
    RirEreruvInternalAndroid::Log(text);
}

void RirEreruvInternalAndroid::Log(std::string_view text) {
    RirEreruvSplitter::LogSplit([](std::string_view line) { engine::Log::Info(line); }, text);
}

void RirEreruvSplitter::LogSplit(const Sink& sink, std::string_view message) {
    // The threshold is one above PartLength: 789 units go out whole and unnumbered, 790 one-unit
    // characters become parts of 789 and 1.
    if (UnitsOf(message) < SplitThreshold) return sink(message);

    // Any thread may log, and the pools of lists are the main thread's: the parts live here.
    std::vector<std::string> parts;
    GetPartsLog(message, parts);
    const bool delimiter = parts.size() > 1;
    ShowDelimiter(sink, delimiter, true);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (delimiter) {
            sink(fmt::format("Part {0}/{1}: {2}", i + 1, parts.size(), parts[i]));
        } else {
            sink(parts[i]);
        }
    }
    ShowDelimiter(sink, delimiter, false);
}

void RirEreruvSplitter::GetPartsLog(std::string_view message, std::vector<std::string>& parts) {
    std::size_t start = 0;
    std::size_t units = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const std::size_t width = UnitsAt(static_cast<unsigned char>(message[i]));
        // Continuation bytes have width 0 and cannot trip this, so a cut falls only before a whole
        // character. After 788 units, a two-unit character would make 790, so it opens the next
        // part.
        if (units + width > PartLength) {
            parts.emplace_back(message.substr(start, i - start));
            start = i;
            units = 0;
        }
        units += width;
    }
    // The rest after the last cut; an empty message gives one empty part.
    parts.emplace_back(message.substr(start));
}

void RirEreruvSplitter::ShowDelimiter(const Sink& sink, bool delimiter, bool start) {
    if (!delimiter) return;
    sink(start ? fmt::format("{}>", Delimiter) : fmt::format("<{}", Delimiter));
}

}  // namespace jigsaw::inline platform
