#include "storage/states/storage_preferences.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_name.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline storage {
namespace {

class PreferencesWrapper final : public IStorageInternalWrapper {
public:
    explicit PreferencesWrapper(StateType type) : _type(type) {}

    bool GetValueFromStorageInternal(std::string_view key, Record& value) override {
        value = nullptr;
        const std::string text = Preferences::GetString(key);
        if (text.empty()) return false;
        try {
            value = _type.FromJson(Json::Parse(text));
            return true;
        } catch (const JsonError&) {
            // Its message may quote the value, which is the player's own.
            throw JsonError(
                fmt::format("The preference {} cannot be read as {}", key, TypeName(_type.codec->Type())));
        }
    }

    /// The text is made on the calling thread. The preferences belong to the main thread, so a write from
    /// another waits for its next frame, and until then the previous entry is read.
    void SetStorageInternal(std::string_view key, Record state) override {
        std::string text = _type.codec->ToJson(state.get()).Dump();
        if (IsMainThread()) return Save(key, std::move(text));
        PostToMain(
            [key = std::string(key), text = std::move(text)]() mutable { Save(key, std::move(text)); });
    }

    void RemoveStorageInternal(std::string_view key) override { Preferences::DeleteKey(key); }
    bool Has(std::string_view key) override { return Preferences::HasKey(key); }
    std::string Where(std::string_view key) const override { return fmt::format("the preference {}", key); }

    std::vector<std::string> GetKeysFromStorageInternal() override {
        throw std::logic_error("The keys of a preferences storage cannot be listed");
    }

private:
    static void Save(std::string_view key, std::string text) {
        Preferences::SetString(key, std::move(text));
        Preferences::Save();
    }

    StateType _type;
};

}  // namespace

std::unique_ptr<IStorageInternalWrapper> CreatePreferencesWrapper(StateType type) {
    return std::make_unique<PreferencesWrapper>(type);
}

}  // namespace jigsaw::inline storage
