/*
 * Holds the entries of a save and makes their JSON text. Plain JSON is itself kept as a record,
 * under the codec of `Json`, so `AsJson` is an ordinary record lookup. `ToJsonText` joins the
 * entries' texts and goes down into nested dictionaries through `Text`.
 */
#include "storage/records/stored_value.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {

StoredValue::StoredValue(Json json)
    : StoredValue(std::make_shared<const Json>(std::move(json)), CodecOf<Json>()) {}

// The codec is kept by address and must outlive this value and its copies.
StoredValue::StoredValue(std::shared_ptr<const void> record, const Codec& codec)
    : _value(Record{std::move(record), &codec}) {}

StoredValue::StoredValue(StoredValues dictionary)
    : _value(std::make_shared<StoredValues>(std::move(dictionary))) {}

const Json* StoredValue::AsJson() const {
    return static_cast<const Json*>(AsRecord(CodecOf<Json>()).get());
}

std::shared_ptr<const void> StoredValue::AsRecord(const Codec& codec) const {
    const Record* record = std::get_if<Record>(&_value);
    return record && record->codec->Type() == codec.Type() ? record->object : nullptr;
}

StoredValues* StoredValue::AsDictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<StoredValues>>(&_value);
    return dictionary ? dictionary->get() : nullptr;
}

const std::string& StoredValue::Text() const {
    if (const StoredValues* dictionary = AsDictionary()) {
        // Unlike a record, a dictionary changes in place.
        _text = ToJsonText(*dictionary);
    } else if (_text.empty()) {
        // An empty `_text` can stand for "not made yet" because JSON text has at least one
        // character. The record is held as const, so its text is made once.
        const auto& [object, codec] = std::get<Record>(_value);
        _text = codec->ToJson(object.get()).Dump();
    }
    return _text;
}

StoredValues ToStoredValues(Json object) {
    StoredValues values;
    for (auto& [key, value] : object.Members()) values.insert_or_assign(key, StoredValue(std::move(value)));
    return values;
}

std::string ToJsonText(const StoredValues& values) {
    std::string text = "{";
    for (const auto& [key, value] : values) {
        // A size of 1 is the opening brace alone, so the first entry gets no comma: "a" and "b"
        // holding 1 and 2 give {"a":1,"b":2}, and an empty map gives {}.
        if (text.size() > 1) text += ',';
        text.append(Json(key).Dump()).append(":").append(value.Text());
    }
    return text += '}';
}

}  // namespace jigsaw::inline storage
