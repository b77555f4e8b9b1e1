#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline storage {

struct KeyData {
    KeyData() = default;
    KeyData(std::string key, std::string value, std::string comment = {})
        : Key(std::move(key)), Value(std::move(value)), Comment(std::move(comment)) {}

    std::string ToString() const;

    std::string Key;
    /// A ";" in it is read back as the start of a comment.
    std::string Value;
    std::string Comment;
};

/// A named section of entries.
struct BaseSubSectionData {
    virtual ~BaseSubSectionData() = default;

    std::string SubSection;
};

/// Sections of "key=value ; comment" lines, read and written whole. Lines before the first header form the
/// section with the empty name.
class BaseIniParser {
public:
    using Names = std::vector<std::string>;

    virtual ~BaseIniParser() = default;

    virtual int Count() const = 0;
    virtual Names GetSubSections() const = 0;
    /// Nothing when there is no such section.
    virtual std::optional<Names> GetKeys(std::string_view subSection) const = 0;
    virtual std::optional<Names> GetValues(std::string_view subSection) const = 0;
    virtual bool ContainsSubSection(std::string_view subSection) const = 0;
    virtual bool ContainsKey(std::string_view subSection, std::string_view key) const = 0;
    virtual void Set(std::string_view subSection, const KeyData& keyData) = 0;
    virtual bool TryGet(std::string_view subSection, std::string_view key, KeyData& keyData) const = 0;
    /// Throws std::out_of_range when the section or the key is missing.
    virtual bool Remove(std::string_view subSection, std::string_view key, KeyData& keyData) = 0;
    virtual void Save(const std::filesystem::path& path) const = 0;
    virtual void Clear() = 0;

    /// Both replace what it holds, and name the file for `Save()`. The first throws when the file is missing;
    /// the second writes the file at once when it is given one.
    bool Load(const std::filesystem::path& path);
    bool LoadData(std::string_view data, const std::filesystem::path& path = {});

    /// Throws std::logic_error when no file has been named.
    void Save() const;

    void Set(std::string_view subSection, std::string key, std::string value, std::string comment = {});
    /// Nothing when absent.
    std::optional<KeyData> Get(std::string_view subSection, std::string_view key) const;
    std::optional<std::string> GetValue(std::string_view subSection, std::string_view key) const;
    std::optional<std::string> GetComment(std::string_view subSection, std::string_view key) const;
    bool Remove(std::string_view subSection, std::string_view key);

protected:
    std::filesystem::path m_path;

private:
    void Parse(std::string_view data);
};

/// Keeps the sections and their entries in the order in which they were first added.
class DictionaryIniParser final : public BaseIniParser {
public:
    struct DictionarySubSection final : BaseSubSectionData {
        std::string ToString() const;

        OrderedMap<std::string, KeyData> Data;
    };

    DictionaryIniParser() = default;
    explicit DictionaryIniParser(const std::filesystem::path& path) { Load(path); }
    DictionaryIniParser(std::string_view data, const std::filesystem::path& path) { LoadData(data, path); }

    using BaseIniParser::Remove;
    using BaseIniParser::Save;
    using BaseIniParser::Set;

    int Count() const override { return static_cast<int>(m_data.size()); }
    Names GetSubSections() const override;
    std::optional<Names> GetKeys(std::string_view subSection) const override;
    std::optional<Names> GetValues(std::string_view subSection) const override;
    bool ContainsSubSection(std::string_view subSection) const override {
        return m_data.contains(subSection);
    }
    bool ContainsKey(std::string_view subSection, std::string_view key) const override;
    void Set(std::string_view subSection, const KeyData& keyData) override;
    bool TryGet(std::string_view subSection, std::string_view key, KeyData& keyData) const override;
    bool Remove(std::string_view subSection, std::string_view key, KeyData& keyData) override;
    void Save(const std::filesystem::path& path) const override;
    void Clear() override { m_data.clear(); }

    bool RemoveSubSection(std::string_view subSection, DictionarySubSection& section);
    bool RemoveSubSection(std::string_view subSection) { return m_data.erase(subSection) > 0; }

private:
    std::optional<Names> Column(std::string_view subSection, std::string KeyData::* column) const;

    OrderedMap<std::string, DictionarySubSection> m_data;
};

}  // namespace jigsaw::inline storage
