#include "storage/project_prefs/dictionary_ini_parser.hpp"

#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "storage/files/storage_file_text.hpp"

namespace jigsaw::inline storage {
namespace {

std::optional<KeyData> ParseEntry(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::size_t semicolon = line.find(';');
    if (equals == 0 || equals >= semicolon) return std::nullopt;

    const std::string key(line.substr(0, equals));
    if (semicolon == std::string_view::npos) return KeyData{key, std::string(line.substr(equals + 1))};

    std::string_view value = line.substr(equals + 1, semicolon - equals - 1);
    if (value.ends_with('\t')) value.remove_suffix(1);
    std::string_view comment = line.substr(semicolon + 1);
    while (comment.starts_with(' ')) comment.remove_prefix(1);
    return KeyData{key, ReplaceAll(value, "\t", " "), std::string(comment)};
}

}  // namespace

std::string KeyData::ToString() const {
    return Key + "=" + Value + (Comment.empty() ? "" : " ;" + Comment);
}

void DictionaryIniParser::Load(const std::filesystem::path& path) {
    Clear();
    if (!std::filesystem::exists(path)) throw std::runtime_error("File not found at path: " + path.string());
    Parse(ReadToEnd(path));
    _path = path;
}

void DictionaryIniParser::LoadData(std::string_view data, const std::filesystem::path& path) {
    Clear();
    Parse(data);
    _path = path;
    if (!path.empty()) Save();
}

void DictionaryIniParser::Parse(std::string_view data) {
    std::string section;
    for (std::string& line : Split(data, '\n')) {
        if (line.ends_with('\r')) line.pop_back();
        if (line.starts_with('[')) {
            section = line.substr(1, line.size() - 2);
        } else if (const std::optional<KeyData> entry = ParseEntry(line)) {
            Set(section, *entry);
        }
    }
}

void DictionaryIniParser::Save() const {
    if (_path.empty()) throw std::logic_error("Parser hasn't loaded any file, use Save(string) instead.");
    Save(_path);
}

void DictionaryIniParser::Save(const std::filesystem::path& path) const {
    std::string text;
    for (const auto& [name, section] : _sections) {
        std::string lines = name.empty() ? "" : "\n[" + name + "]\n\n";
        for (const auto& [key, entry] : section) {
            lines += key + "=" + entry.Value + (entry.Comment.empty() ? "" : "\t; " + entry.Comment) + "\n";
        }
        // Anywhere but at the top, entries without a header would be read back into the section above.
        text.insert(name.empty() ? 0 : text.size(), lines + "\n\n");
    }
    WriteFile(path, text);
}

DictionaryIniParser::Names DictionaryIniParser::GetSubSections() const {
    Names names;
    for (const auto& [name, section] : _sections) names.push_back(name);
    return names;
}

std::optional<DictionaryIniParser::Names> DictionaryIniParser::GetKeys(std::string_view subSection) const {
    return Column(subSection, &KeyData::Key);
}

std::optional<DictionaryIniParser::Names> DictionaryIniParser::GetValues(std::string_view subSection) const {
    return Column(subSection, &KeyData::Value);
}

std::optional<DictionaryIniParser::Names> DictionaryIniParser::Column(std::string_view subSection,
                                                                      std::string KeyData::* column) const {
    const Section* section = _sections.TryGet(subSection);
    if (!section) return std::nullopt;
    Names texts;
    for (const auto& [key, entry] : *section) texts.push_back(entry.*column);
    return texts;
}

const KeyData* DictionaryIniParser::Get(std::string_view subSection, std::string_view key) const {
    const Section* section = _sections.TryGet(subSection);
    return section ? section->TryGet(key) : nullptr;
}

void DictionaryIniParser::Set(std::string_view subSection, const KeyData& data) {
    _sections[subSection].insert_or_assign(data.Key, data);
}

KeyData DictionaryIniParser::Remove(std::string_view subSection, std::string_view key) {
    if (!ContainsSubSection(subSection)) throw std::out_of_range("Sub section not found");
    if (!ContainsKey(subSection, key)) throw std::out_of_range("Key not found");
    const KeyData removed = *Get(subSection, key);
    _sections[subSection].erase(key);
    return removed;
}

}  // namespace jigsaw::inline storage
