/*
 * Backs the hook recorder that the window tests share. Hooks append to one engine-local list, Take
 * drains it, and Define writes the layout and window resources that a test then opens by key.
 */
#include "probes.hpp"

#include <fmt/format.h>

namespace jigsaw {

JIGSAW_TYPE(ProbeWindow);
JIGSAW_TYPE(Probe);
JIGSAW_TYPE(ProbeButton);

std::vector<std::string> Trace::Take(std::string_view part) {
    // The exchange empties the list before the filter runs, so lines without `part` are dropped,
    // not kept for a later call.
    std::vector<std::string> lines = std::exchange(EngineLocal<Trace>().lines, {});
    std::erase_if(lines, [part](const std::string& line) { return line.find(part) == line.npos; });
    return lines;
}

void ProbeTest::Define(const std::string& key, const std::string& fields, const std::string& children) {
    Write("layouts/" + key,
          fmt::format("{{name: layout, use: common/canvas, WindowLayout: {{}}, Image: {{}}, "
                      "children: [{}]}}",
                      children));
    // Items written in `fields` take the layout too.
    std::string written = fields;
    const std::string items = "layouts: [{";
    const std::string layout = "layouts/" + key;
    // Only the first item of a written list gets the link, in front of its own fields.
    if (const std::size_t at = written.find(items); at != std::string::npos)
        written.insert(at + items.size(), "windowLayout: " + layout + ", ");
    else
        written = "layouts: [" + layout + "], " + written;
    Write("windows/" + key, fmt::format("ProbeWindow: {{tag: {}, {}}}", key, written));
}

}  // namespace jigsaw
