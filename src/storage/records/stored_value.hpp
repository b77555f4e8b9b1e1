#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/codec.hpp"

namespace jigsaw::inline storage {

class StoredValue;
/// The entries of a document in the order in which they are written.
using StoredValues = OrderedMap<std::string, StoredValue>;

/// One entry of a save file: JSON as it was read, the record that it has become, or a dictionary of entries.
/// Copies share what they hold.
class StoredValue {
public:
    explicit StoredValue(Json json);
    StoredValue(std::shared_ptr<const void> record, const Codec& codec);
    explicit StoredValue(StoredValues dictionary);

    /// Each is null for a value in another form.
    const Json* AsJson() const;
    std::shared_ptr<const void> AsRecord(const Codec& codec) const;
    StoredValues* AsDictionary() const;

    /// Compact JSON. It is remembered, so a save converts only what has changed since the last one.
    const std::string& Text() const;

private:
    struct Record {
        std::shared_ptr<const void> object;
        const Codec* codec;
    };

    std::variant<Record, std::shared_ptr<StoredValues>> _value;
    mutable std::string _text;
};

/// Throws JsonError unless it is an object.
StoredValues ToStoredValues(Json object);

/// One compact JSON object.
std::string ToJsonText(const StoredValues& values);

}  // namespace jigsaw::inline storage
