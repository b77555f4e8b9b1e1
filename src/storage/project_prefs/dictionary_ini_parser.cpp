/*
 * Turns INI text into sections of keys, values and comments held in memory, and writes them back
 * as a whole. Load and LoadData clear what is held and hand the text to Parse, which stores each
 * entry through the virtual Set; DictionaryIniParser implements that over an ordered map. Get,
 * GetValue and GetComment all end in its TryGet. Changes stay in memory until a Save, which
 * rebuilds the text from the map, so blank lines and lines with only a comment are not carried
 * over.
 */
#include "storage/project_prefs/dictionary_ini_parser.hpp"

#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "storage/files/storage_file_text.hpp"

namespace jigsaw::inline storage {
namespace {

/// Nothing for a line without a key: also one whose "=" stands in its comment, as in "; a=b".
std::optional<KeyData> ParseEntry(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::size_t semicolon = line.find(';');
    // A character that is not found gives npos, the largest size_t. Without "=" the second test
    // therefore always holds, and without ";" it fails for any "=" that was found, so one
    // comparison covers both cases. The first test turns away an empty key, as in "=5".
    if (equals == 0 || equals >= semicolon) return std::nullopt;

    // Nothing is trimmed around the "=": "a = 1" gives the key "a " and the value " 1".
    std::string key(line.substr(0, equals));
    if (semicolon == std::string_view::npos)
        return KeyData(std::move(key), std::string(line.substr(equals + 1)));

    // The tab before the comment is the writer's separator, not a part of the value.
    std::string_view value = line.substr(equals + 1, semicolon - equals - 1);
    if (value.ends_with('\t')) value.remove_suffix(1);
    // Save puts a tab, ";" and a space before a comment, so "a=1\t; note" comes back as "1" and
    // "note": the tab went above, and leading spaces go here.
    std::string_view comment = line.substr(semicolon + 1);
    while (comment.starts_with(' ')) comment.remove_prefix(1);
    // Tabs left inside the value become spaces, "x\ty" giving "x y", but only on a line with a
    // comment; one without was returned above with its tabs.
    return KeyData(std::move(key), ReplaceAll(value, "\t", " "), std::string(comment));
}

}  // namespace

std::string KeyData::ToString() const {
    // Not the form that Save writes: this gives "a=1 ;note", the file has "a=1\t; note".
    return Key + "=" + Value + (Comment.empty() ? "" : " ;" + Comment);
}

bool BaseIniParser::Load(const std::filesystem::path& path) {
    Clear();
    if (!std::filesystem::exists(path)) throw std::runtime_error("File not found at path: " + path.string());
    Parse(ReadToEnd(path));
    // Set only after the read and the parse, so a throw from either leaves the earlier name.
    m_path = path;
    return true;
}

bool BaseIniParser::LoadData(std::string_view data, const std::filesystem::path& path) {
    Clear();
    Parse(data);
    // Assigned even when empty: the parser then has no file, and Save() throws until a later load
    // names one.
    m_path = path;
    if (!path.empty()) Save();
    return true;
}

void BaseIniParser::Parse(std::string_view data) {
    std::string section;
    for (std::string& line : Split(data, '\n')) {
        if (line.ends_with('\r')) line.pop_back();
        // A header is read as an entry as well: "[a=b]" opens the section "a=b" and holds "[a" there.
        if (line.starts_with('[')) section = line.substr(1, line.size() - 2);
        // A section comes to exist with its first entry, so a header with none leaves no trace. A
        // repeated header continues the same section, and of two equal keys the later wins.
        if (const std::optional<KeyData> entry = ParseEntry(line)) Set(section, *entry);
    }
}

void BaseIniParser::Save() const {
    if (m_path.empty()) throw std::logic_error("Parser hasn't loaded any file, use Save(string) instead.");
    Save(m_path);
}

void BaseIniParser::Set(std::string_view subSection, std::string key, std::string value,
                        std::string comment) {
    Set(subSection, KeyData(std::move(key), std::move(value), std::move(comment)));
}

std::optional<KeyData> BaseIniParser::Get(std::string_view subSection, std::string_view key) const {
    KeyData keyData;
    return TryGet(subSection, key, keyData) ? std::optional(std::move(keyData)) : std::nullopt;
}

std::optional<std::string> BaseIniParser::GetValue(std::string_view subSection, std::string_view key) const {
    std::optional<KeyData> keyData = Get(subSection, key);
    return keyData ? std::optional(std::move(keyData->Value)) : std::nullopt;
}

std::optional<std::string> BaseIniParser::GetComment(std::string_view subSection,
                                                     std::string_view key) const {
    std::optional<KeyData> keyData = Get(subSection, key);
    return keyData ? std::optional(std::move(keyData->Comment)) : std::nullopt;
}

bool BaseIniParser::Remove(std::string_view subSection, std::string_view key) {
    KeyData removed;
    return Remove(subSection, key, removed);
}

std::string DictionaryIniParser::DictionarySubSection::ToString() const {
    std::string text = "[" + SubSection + "]";
    // The separator follows the last entry too: "[main]{a=1}, {b=2}, ".
    for (const auto& [key, entry] : Data) text += "{" + entry.ToString() + "}, ";
    return text;
}

void DictionaryIniParser::Save(const std::filesystem::path& path) const {
    std::string text;
    for (const auto& [name, section] : m_data) {
        std::string lines = name.empty() ? "" : "\n[" + name + "]\n\n";
        for (const auto& [key, entry] : section.Data) {
            lines += key + "=" + entry.Value + (entry.Comment.empty() ? "" : "\t; " + entry.Comment) + "\n";
        }
        // Anywhere but at the top, entries without a header would be read back into the section above.
        text.insert(name.empty() ? 0 : text.size(), lines + "\n\n");
    }
    WriteFile(path, text);
}

DictionaryIniParser::Names DictionaryIniParser::GetSubSections() const {
    Names names;
    for (const auto& [name, section] : m_data) names.push_back(name);
    return names;
}

std::optional<DictionaryIniParser::Names> DictionaryIniParser::GetKeys(std::string_view subSection) const {
    return Column(subSection, &KeyData::Key);
}

std::optional<DictionaryIniParser::Names> DictionaryIniParser::GetValues(std::string_view subSection) const {
    return Column(subSection, &KeyData::Value);
}

// GetKeys and GetValues both walk the same map here, so a key and its value share an index. An
// unknown section gives nothing, one without entries an empty list.
std::optional<DictionaryIniParser::Names> DictionaryIniParser::Column(std::string_view subSection,
                                                                      std::string KeyData::* column) const {
    const DictionarySubSection* section = m_data.TryGet(subSection);
    if (!section) return std::nullopt;
    Names texts;
    for (const auto& [key, entry] : section->Data) texts.push_back(entry.*column);
    return texts;
}

bool DictionaryIniParser::ContainsKey(std::string_view subSection, std::string_view key) const {
    const DictionarySubSection* section = m_data.TryGet(subSection);
    return section && section->Data.contains(key);
}

bool DictionaryIniParser::TryGet(std::string_view subSection, std::string_view key, KeyData& keyData) const {
    const DictionarySubSection* section = m_data.TryGet(subSection);
    const KeyData* found = section ? section->Data.TryGet(key) : nullptr;
    // A miss leaves the caller's keyData as it was.
    if (found) keyData = *found;
    return found != nullptr;
}

void DictionaryIniParser::Set(std::string_view subSection, const KeyData& keyData) {
    // Adds the section when it is new, with a blank SubSection. The name is then copied in because
    // ToString reads it from there, not from the map's key.
    DictionarySubSection& section = m_data[subSection];
    section.SubSection = subSection;
    // Replaces the entry whole, so a KeyData without a comment also drops the comment that was
    // there.
    section.Data.insert_or_assign(keyData.Key, keyData);
}

bool DictionaryIniParser::Remove(std::string_view subSection, std::string_view key, KeyData& keyData) {
    DictionarySubSection* section = m_data.TryGet(subSection);
    if (!section) throw std::out_of_range("Sub section not found");
    const KeyData* found = section->Data.TryGet(key);
    if (!found) throw std::out_of_range("Key not found");
    // Copied before the erase, which destroys the entry that found points to.
    keyData = *found;
    // A section that loses its last entry stays in the map and is still listed and saved as a bare
    // header, until RemoveSubSection or Clear.
    section->Data.erase(key);
    return true;
}

// Unlike Remove, answers false for an unknown section instead of throwing, and leaves the output
// untouched.
bool DictionaryIniParser::RemoveSubSection(std::string_view subSection, DictionarySubSection& section) {
    DictionarySubSection* found = m_data.TryGet(subSection);
    if (!found) return false;
    section = *found;
    m_data.erase(subSection);
    return true;
}

}  // namespace jigsaw::inline storage
