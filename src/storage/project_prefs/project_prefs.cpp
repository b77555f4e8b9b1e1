/*
 * Gives typed access to one INI file of settings, parsed on first use and then kept in memory for
 * the engine. Every call that reads or changes entries goes through Parser(), which finds or
 * creates the file. Getters read only the parsed copy, while the typed setters end in SetString,
 * which rewrites the whole file at once. ResetParser drops the copy, so the next access reads the
 * file again.
 */
#include "storage/project_prefs/project_prefs.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/parse.hpp"
#include "engine/host/preferences.hpp"

namespace jigsaw::inline storage {
namespace {

/// One for each engine, so that runs side by side share nothing.
struct Loaded {
    // Filled in by Parser() and kept by ResetParser.
    std::filesystem::path AssetPath;
    // Empty until the first access, and again after ResetParser.
    std::optional<DictionaryIniParser> assetParser;
};

DictionaryIniParser& Parser() {
    Loaded& loaded = EngineLocal<Loaded>();
    if (loaded.assetParser) return *loaded.assetParser;

    // Looked up only when the file is loaded, so a changed folder takes effect after ResetParser.
    const std::filesystem::path folder =
        Preferences::GetString("ProjectPrefsPath", (DataFolder() / "settings").string());
    loaded.AssetPath = folder / "ProjectPreferences.ini";
    // The parser's Load throws for a missing file, so an empty one is written first.
    if (!std::filesystem::exists(loaded.AssetPath)) WriteFile(loaded.AssetPath, "");
    // If the load throws, the optional stays empty and the next access tries again.
    return loaded.assetParser.emplace(loaded.AssetPath);
}

// The default stands in only for a missing key. A stored text that does not parse throws instead:
// with "abc" under the key, GetInt raises std::invalid_argument whatever its default.
template <class T>
T GetParsed(std::string_view section, std::string_view key, T defaultValue,
            std::optional<T> (*parse)(std::string_view)) {
    const std::optional<std::string> value = Parser().GetValue(section, key);
    if (!value) return defaultValue;
    if (const std::optional<T> parsed = parse(*value)) return *parsed;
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
    // An entry written as "key=" counts as present, so it gives an empty string and not the
    // default.
    return Parser().GetValue(section, key).value_or(std::move(defaultValue));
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
    // No comment is passed, so a comment on the existing entry goes with its old value.
    Parser().Set(section, std::string(key), std::move(value));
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
    // A missing section or key throws here, before the save, so the file is not touched.
    const bool removed = Parser().Remove(section, key);
    Save();
    return removed;
}

bool ProjectPrefs::RemoveSection(std::string_view section) {
    return Parser().RemoveSubSection(section);
}

void ProjectPrefs::Clear() {
    // Only the entries go. The parser keeps its path, which lets the save below empty the same
    // file.
    Parser().Clear();
    Save();
}

void ProjectPrefs::Save() {
    Parser().Save();
}

void ProjectPrefs::ResetParser() {
    // Entries not yet saved are lost, and a reference obtained from Parser() earlier must not be
    // used after this.
    EngineLocal<Loaded>().assetParser.reset();
}

std::filesystem::path ProjectPrefs::AssetPath() {
    // Loads nothing itself: the path is empty until some other call has gone through Parser().
    return EngineLocal<Loaded>().AssetPath;
}

}  // namespace jigsaw::inline storage
