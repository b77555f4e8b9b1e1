#include "storage/states/storage_preferences.hpp"

#include <stdexcept>

#include "engine/core/preferences.hpp"

namespace jigsaw::inline storage {
namespace {

class PreferencesWrapper final : public IStorageInternalWrapper {
public:
    explicit PreferencesWrapper(StateType type) : _type(type) {}

    Record Get(std::string_view key) override {
        const std::string text = Preferences::GetString(key);
        return text.empty() ? nullptr : _type.FromJson(Json::Parse(text));
    }

    void Set(std::string_view key, Record record) override {
        Preferences::SetString(key, _type.codec->ToJson(record.get()).Dump());
        Preferences::Save();
    }

    void Remove(std::string_view key) override { Preferences::DeleteKey(key); }
    bool Has(std::string_view key) override { return Preferences::HasKey(key); }

    std::vector<std::string> Keys() override {
        throw std::logic_error("The keys of a preferences storage cannot be listed");
    }

private:
    StateType _type;
};

}  // namespace

std::unique_ptr<IStorageInternalWrapper> CreatePreferencesWrapper(StateType type) {
    return std::make_unique<PreferencesWrapper>(type);
}

}  // namespace jigsaw::inline storage
