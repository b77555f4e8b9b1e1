// Remote values that are whole configuration records. A feature gives its own a name for its default's file:
//
//     using RemoteConfigScreenGame = RemoteConfigValueSerializableJson<ConfigScreenGame>;
//     JIGSAW_TYPE(RemoteConfigScreenGame);
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/serialize.hpp"
#include "remote_config/remote_value.hpp"
#include "storage/records/serializer.hpp"

namespace jigsaw::inline remote_config {

namespace remote_detail {

/// What `take` answers, or false when it throws, after two lines in the log: one that names the key, and
/// the exception.
bool OfferJson(std::string_view key, const std::function<bool()>& take);

/// Throws JsonError for a member of `written` that is missing from `understood`.
void RejectUnknownMembers(const Json& written, const Json& understood);

/// Throws JsonError for the text of an object that holds no member, other than null, that the record of
/// `codec` reads: taken, it would be a record of the constructor's values, which leave most features unable
/// to work (no picture address for any level, say). Other codecs take any text.
void RefuseRecordOfNoKnownMember(std::string_view text, const Codec& codec);

template <class T>
struct RecordOfValue {
    using Type = T;
};

template <class T>
struct RecordOfValue<std::shared_ptr<T>> {
    using Type = std::remove_const_t<T>;
};

}  // namespace remote_detail

/// A remote value read by a serializer. Each value makes its own on first use and keeps it for its life.
template <class T>
class RemoteConfigValueSerializable : public RemoteValueSerializableBase<T> {
protected:
    const ISerializer& Serializer() {
        if (!_serializer) _serializer = GetSerializer();
        return *_serializer;
    }

    virtual std::shared_ptr<const ISerializer> GetSerializer() { return std::make_shared<SerializerJson>(); }

    /// Called after each text taken, once its readers have heard of the new value.
    virtual void OnValueUpdated(const T&) {}

    /// An empty text, and one that reads as nothing (white space, null), is refused in silence, for a record
    /// held by copy too: read as one of zeros, it would switch its feature's tuning off. So is a record of
    /// none of the members it knows, but with the lines of a text that fails to read.
    bool ProcessUpdate(const std::string& text) override {
        if (text.empty()) return false;
        return remote_detail::OfferJson(this->Key(), [this, &text] {
            remote_detail::RefuseRecordOfNoKnownMember(
                text, CodecOf<typename remote_detail::RecordOfValue<T>::Type>());
            std::optional<T> value = Serializer().template Deserialize<std::optional<T>>(text);
            if (!value) return false;
            this->UpdateValue(std::move(*value));
            OnValueUpdated(this->_value);
            return true;
        });
    }

private:
    // Shared by a copy of the value: it keeps no state.
    std::shared_ptr<const ISerializer> _serializer;
};

/// `T` is a record that every reader gets a copy of, or a `std::shared_ptr` to one that they share and must
/// not change. A text replaces the whole record: what it leaves out is as the record's constructor sets it.
template <class T>
class RemoteConfigValueSerializableJson : public RemoteConfigValueSerializable<T> {
public:
    static void Describe(Fields<RemoteConfigValueSerializableJson>& fields) {
        fields.template Base<RemoteValueSerializableBase<T>>();
        fields("defaultValue", &RemoteConfigValueSerializableJson::_defaultValueText).Required().JsonText();
        fields.AfterLoad(&RemoteConfigValueSerializableJson::ReadAuthoredDefault);
    }

    std::string RawValueDefault() const override { return _defaultValueText; }
    void SetRawValueDefault(std::string text) override { _defaultValueText = std::move(text); }

    void DeserializeDefaultValue() override {
        Guarded(
            [this] { this->_defaultValue = this->Serializer().template Deserialize<T>(_defaultValueText); });
    }

private:
    /// Stricter than a remote text is read: here a member that the record lacks is a misspelling.
    void ReadAuthoredDefault() {
        const Json written = Json::Parse(_defaultValueText);
        this->_defaultValue = FromJsonValue<T>(written);
        remote_detail::RejectUnknownMembers(written, ToJsonValue(this->_defaultValue));
    }

    std::string _defaultValueText;
};

template <class Key, class Value>
using RemoteConfigValueSerializableJsonDictionary = RemoteConfigValueSerializableJson<OrderedMap<Key, Value>>;

}  // namespace jigsaw::inline remote_config
