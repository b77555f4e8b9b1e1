#pragma once

#include "storage/project_prefs/dictionary_ini_parser.hpp"

namespace jigsaw::inline storage {

/// Settings for development tools, in "ProjectPreferences.ini". Its folder is "settings" in the data folder,
/// unless the preference "ProjectPrefsPath" names another. Changes are written at once.
struct ProjectPrefs {
    using Names = DictionaryIniParser::Names;

    static Names GetSections();
    static std::optional<Names> GetKeys(std::string_view section);
    static std::optional<Names> GetValues(std::string_view section);
    static bool HasSection(std::string_view section);
    static bool HasKey(std::string_view section, std::string_view key);

    /// The default is for a missing key. A text of another kind throws std::invalid_argument.
    static std::string GetString(std::string_view section, std::string_view key,
                                 std::string defaultValue = {});
    static int GetInt(std::string_view section, std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view section, std::string_view key, float defaultValue = 0);
    static bool GetBool(std::string_view section, std::string_view key, bool defaultValue = false);

    static void SetString(std::string_view section, std::string_view key, std::string value);
    static void SetInt(std::string_view section, std::string_view key, int value);
    static void SetFloat(std::string_view section, std::string_view key, float value);
    static void SetBool(std::string_view section, std::string_view key, bool value);

    /// Throws std::out_of_range when it is missing, and then saves nothing.
    static bool RemoveKey(std::string_view section, std::string_view key);
    /// Reaches the file only with the next save.
    static bool RemoveSection(std::string_view section);
    static void Clear();
    static void Save();

    /// The next use reads the file again.
    static void ResetParser();
    /// The file, once a use has found it; empty before.
    static std::filesystem::path AssetPath();
};

}  // namespace jigsaw::inline storage
