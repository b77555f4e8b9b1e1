// Converters that write and read one type in place of its codec, under the settings of one serializer.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline engine {

/// Writes and reads the values of the types it converts, in place of their codecs, while settings that list
/// it are in force. A codec lets converters stand in for it by asking `JsonConverterFor`; the float vectors'
/// do.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;

    virtual bool CanConvert(const std::type_info& type) const = 0;
    virtual Json WriteJson(const void* value) const = 0;
    /// Throws JsonError.
    virtual void ReadJson(const Json& json, void* value) const = 0;
};

/// How one serializer writes and reads beyond the codecs: its converters, the first that converts a type
/// counting.
struct JsonSettings {
    std::vector<std::shared_ptr<const JsonConverter>> Converters;
};

/// Puts settings in force on this thread for its life, or none when given null. Scopes nest.
class [[nodiscard]] JsonSettingsScope {
public:
    explicit JsonSettingsScope(const JsonSettings* settings);
    JsonSettingsScope(const JsonSettingsScope&) = delete;
    JsonSettingsScope& operator=(const JsonSettingsScope&) = delete;
    ~JsonSettingsScope();

private:
    const JsonSettings* _outer;
};

/// The converter in force for `type`, or null.
const JsonConverter* JsonConverterFor(const std::type_info& type);

}  // namespace jigsaw::inline engine
