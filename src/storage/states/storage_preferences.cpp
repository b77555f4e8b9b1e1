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
    PreferencesWrapper(StateType type, std::shared_ptr<const ISerializer> serializer)
        : _type(type), _serializer(std::move(serializer)) {}

    bool GetValueFromStorageInternal(std::string_view key, Record& value) override {
        value = nullptr;
        const std::string text = Preferences::GetString(key);
        if (text.empty()) return false;
        try {
            const std::shared_ptr<void> record = _type.create();
            _serializer->Deserialize(text, *_type.codec, record.get());
            value = record;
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
        std::string text = _serializer->Serialize(*_type.codec, state.get());
        if (IsMainThread()) return Save(key, std::move(text));
        PostToMain(
            [key = std::string(key), text = std::move(text)]() mutable { Save(key, std::move(text)); });
    }

    /// Not written to disk here: that waits for the next write.
    void RemoveStorageInternal(std::string_view key) override {
        if (Preferences::HasKey(key)) Preferences::DeleteKey(key);
    }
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
    std::shared_ptr<const ISerializer> _serializer;
};

}  // namespace

std::unique_ptr<IStorageInternalWrapper> CreatePreferencesWrapper(
    StateType type, std::shared_ptr<const ISerializer> serializer) {
    return std::make_unique<PreferencesWrapper>(type, std::move(serializer));
}

}  // namespace jigsaw::inline storage
