/*
 * Lays overrides over the default settings and turns each registered section into a typed object.
 * Readers register before main; Load merges the documents, runs every reader and stores the
 * results under the reader's address. Get looks them up there, loading the defaults first if
 * nothing is loaded.
 */
#include "engine/host/settings.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine {
namespace {

// A static inside the function exists from the first registration on, whatever the order of
// initialisation. A deque does not move its elements as it grows, so the addresses used as keys
// stay good.
std::deque<Settings::Reader>& Readers() {
    static std::deque<Settings::Reader> readers;
    return readers;
}

struct LoadedSettings {
    std::map<const Settings::Reader*, std::shared_ptr<const void>> sections;
};

}  // namespace

void Settings::Load(const YamlNode& overrides) {
    Load(Assets::Document("settings"), overrides);
}

void Settings::Load(const YamlNode& defaults, const YamlNode& overrides) {
    YamlNode merged = defaults;
    for (const YamlNode& section : overrides.Members()) {
        YamlNode* known = merged.Find(section.key);
        if (!known) {
            std::vector<std::string_view> names;
            for (const YamlNode& each : merged.children) names.push_back(each.key);
            // The line shows which: a section that the game does not know is text from the file.
            section.Fail(fmt::format("there is no settings section of this name (there are: {})",
                                     fmt::join(names, ", ")));
        }
        // A heading with all of its lines commented out must not wipe the defaults.
        if (!section.IsNull()) known->Merge(section);
    }
    // Filled apart and moved in at the end, so a reader that throws leaves the earlier settings in
    // place.
    LoadedSettings loaded;
    for (const Reader& reader : Readers())
        loaded.sections[&reader] = reader.read(merged.Find(reader.section));
    EngineLocal<LoadedSettings>() = std::move(loaded);
}

const std::deque<Settings::Reader>& Settings::Sections() {
    return Readers();
}

const Settings::Reader& Settings::Register(Reader reader) {
    return Readers().emplace_back(reader);
}

const void* Settings::Get(const Reader& reader) {
    if (EngineLocal<LoadedSettings>().sections.empty()) Load({});
    return EngineLocal<LoadedSettings>().sections.at(&reader).get();
}

}  // namespace jigsaw::inline engine
