// Remote values that are whole configuration records. A feature gives its own a name for its default's file:
//
//     using RemoteConfigScreenGame = RemoteConfigValueSerializableJson<std::shared_ptr<ConfigScreenGame>>;
//     JIGSAW_TYPE(RemoteConfigScreenGame);
#pragma once

#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/serialize.hpp"
#include "remote_config/remote_value.hpp"

namespace jigsaw::inline remote_config {

namespace remote_detail {

/// Hands the document to `take`, which refuses it by throwing. False for a blank text and for null, and after
/// a line in the log, naming the key and the reason, for any failure.
bool OfferJson(std::string_view key, const std::string& text, const std::function<void(const Json&)>& take);

/// Throws JsonError for a member of `written` that is missing from `understood`.
void RejectUnknownMembers(const Json& written, const Json& understood);

}  // namespace remote_detail

/// `T` is a record that every reader gets a copy of, or a `std::shared_ptr` to one that they share and must
/// not change. A text replaces the whole record: what it leaves out is as the record's constructor sets it.
template <class T>
class RemoteConfigValueSerializableJson final : public RemoteValueSerializableBase<T> {
public:
    static void Describe(Fields<RemoteConfigValueSerializableJson>& fields) {
        fields("default", &RemoteConfigValueSerializableJson::_defaultValueText).Required().JsonText();
        fields.AfterLoad(&RemoteConfigValueSerializableJson::ReadAuthoredDefault);
    }

    std::string RawValueDefault() const override { return _defaultValueText; }
    void SetRawValueDefault(std::string text) override { _defaultValueText = std::move(text); }

    void DeserializeDefaultValue() override {
        Guarded([this] { this->_defaultValue = FromJson<T>(_defaultValueText); });
    }

private:
    /// Stricter than a remote text is read: here a member that the record lacks is a misspelling.
    void ReadAuthoredDefault() {
        const Json written = Json::Parse(_defaultValueText);
        this->_defaultValue = FromJsonValue<T>(written);
        remote_detail::RejectUnknownMembers(written, ToJsonValue(this->_defaultValue));
    }

    bool ProcessUpdate(const std::string& text) override {
        return remote_detail::OfferJson(
            this->Key(), text, [this](const Json& json) { this->UpdateValue(FromJsonValue<T>(json)); });
    }

    std::string _defaultValueText;
};

template <class Key, class Value>
using RemoteConfigValueSerializableJsonDictionary = RemoteConfigValueSerializableJson<OrderedMap<Key, Value>>;

}  // namespace jigsaw::inline remote_config
