#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline storage {

struct KeyData {
    std::string ToString() const;

    std::string Key;
    /// A ";" in it is read back as the start of a comment.
    std::string Value;
    std::string Comment = {};
};

/// Sections of "key=value ; comment" lines, in the order in which they were added. Lines before the first
/// header form the section with the empty name.
class DictionaryIniParser {
public:
    using Names = std::vector<std::string>;

    /// Both replace what it holds, and name the file for `Save`. The first throws when the file is missing;
    /// the second writes it at once.
    void Load(const std::filesystem::path& path);
    void LoadData(std::string_view data, const std::filesystem::path& path = {});

    /// Throws std::logic_error when no file has been named.
    void Save() const;
    void Save(const std::filesystem::path& path) const;

    int Count() const { return static_cast<int>(_sections.size()); }
    Names GetSubSections() const;
    bool ContainsSubSection(std::string_view subSection) const { return _sections.contains(subSection); }

    /// Nothing when there is no such section.
    std::optional<Names> GetKeys(std::string_view subSection) const;
    std::optional<Names> GetValues(std::string_view subSection) const;

    /// Null when absent.
    const KeyData* Get(std::string_view subSection, std::string_view key) const;
    bool ContainsKey(std::string_view subSection, std::string_view key) const { return Get(subSection, key); }
    void Set(std::string_view subSection, const KeyData& data);

    /// Throws std::out_of_range when the section or the key is missing.
    KeyData Remove(std::string_view subSection, std::string_view key);
    bool RemoveSubSection(std::string_view subSection) { return _sections.erase(subSection) > 0; }
    void Clear() { _sections.clear(); }

private:
    using Section = OrderedMap<std::string, KeyData>;

    void Parse(std::string_view data);
    std::optional<Names> Column(std::string_view subSection, std::string KeyData::* column) const;

    std::filesystem::path _path;
    OrderedMap<std::string, Section> _sections;
};

}  // namespace jigsaw::inline storage
