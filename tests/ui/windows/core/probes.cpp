#include "probes.hpp"

#include <fmt/format.h>

namespace jigsaw {

JIGSAW_TYPE(ProbeWindow);
JIGSAW_TYPE(Probe);
JIGSAW_TYPE(ProbeButton);

std::vector<std::string> Trace::Take(std::string_view part) {
    std::vector<std::string> lines = std::exchange(EngineLocal<Trace>().lines, {});
    std::erase_if(lines, [part](const std::string& line) { return line.find(part) == line.npos; });
    return lines;
}

void ProbeTest::Define(const std::string& key, const std::string& fields, const std::string& children) {
    Write("windows/" + key, fmt::format("ProbeWindow: {{tag: {}, {}}}\n"
                                        "children: [{{name: layout, use: common/canvas, WindowLayout: {{}}, "
                                        "Image: {{}}, children: [{}]}}]",
                                        key, fields, children));
}

}  // namespace jigsaw
