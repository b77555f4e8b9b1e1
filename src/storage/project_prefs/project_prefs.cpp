#include "storage/project_prefs/project_prefs.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/parse.hpp"
#include "engine/host/preferences.hpp"

namespace jigsaw::inline storage {
namespace {

struct Loaded {
    std::optional<DictionaryIniParser> parser;
};

DictionaryIniParser& Parser() {
    std::optional<DictionaryIniParser>& loaded = EngineLocal<Loaded>().parser;
    if (loaded) return *loaded;

    const std::filesystem::path folder =
        Preferences::GetString("ProjectPrefsPath", (DataFolder() / "settings").string());
    const std::filesystem::path path = folder / "ProjectPreferences.ini";
    if (!std::filesystem::exists(path)) WriteFile(path, "");
    DictionaryIniParser parser;
    parser.Load(path);
    return loaded.emplace(std::move(parser));
}

template <class T>
T GetParsed(std::string_view section, std::string_view key, T defaultValue,
            std::optional<T> (*parse)(std::string_view)) {
    const KeyData* entry = Parser().Get(section, key);
    if (!entry) return defaultValue;
    if (const std::optional<T> value = parse(entry->Value)) return *value;
    // The key that was asked for, and never the value, which comes from the file.
    throw std::invalid_argument(fmt::format("Cannot convert {} in the section '{}'", key, section));
}

}  // namespace

ProjectPrefs::Names ProjectPrefs::GetSections() {
    return Parser().GetSubSections();
}

std::optional<ProjectPrefs::Names> ProjectPrefs::GetKeys(std::string_view section) {
    return Parser().GetKeys(section);
}

std::optional<ProjectPrefs::Names> ProjectPrefs::GetValues(std::string_view section) {
    return Parser().GetValues(section);
}

bool ProjectPrefs::HasSection(std::string_view section) {
    return Parser().ContainsSubSection(section);
}

bool ProjectPrefs::HasKey(std::string_view section, std::string_view key) {
    return Parser().ContainsKey(section, key);
}

std::string ProjectPrefs::GetString(std::string_view section, std::string_view key,
                                    std::string defaultValue) {
    const KeyData* entry = Parser().Get(section, key);
    return entry ? entry->Value : std::move(defaultValue);
}

int ProjectPrefs::GetInt(std::string_view section, std::string_view key, int defaultValue) {
    return GetParsed(section, key, defaultValue, TryParseInt);
}

float ProjectPrefs::GetFloat(std::string_view section, std::string_view key, float defaultValue) {
    return GetParsed(section, key, defaultValue, TryParseFloat);
}

bool ProjectPrefs::GetBool(std::string_view section, std::string_view key, bool defaultValue) {
    return GetParsed(section, key, defaultValue, TryParseBool);
}

void ProjectPrefs::SetString(std::string_view section, std::string_view key, std::string value) {
    Parser().Set(section, {std::string(key), std::move(value)});
    Save();
}

void ProjectPrefs::SetInt(std::string_view section, std::string_view key, int value) {
    SetString(section, key, fmt::to_string(value));
}

void ProjectPrefs::SetFloat(std::string_view section, std::string_view key, float value) {
    SetString(section, key, fmt::to_string(value));
}

void ProjectPrefs::SetBool(std::string_view section, std::string_view key, bool value) {
    SetString(section, key, value ? "True" : "False");
}

bool ProjectPrefs::RemoveKey(std::string_view section, std::string_view key) {
    Parser().Remove(section, key);
    Save();
    return true;
}

bool ProjectPrefs::RemoveSection(std::string_view section) {
    return Parser().RemoveSubSection(section);
}

void ProjectPrefs::Clear() {
    Parser().Clear();
    Save();
}

void ProjectPrefs::Save() {
    Parser().Save();
}

void ProjectPrefs::ResetParser() {
    EngineLocal<Loaded>().parser.reset();
}

}  // namespace jigsaw::inline storage
