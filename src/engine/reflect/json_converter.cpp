/*
 * Keeps a pointer to the settings in force for each thread, swapped and restored by nested scopes,
 * and searches their converters.
 */
#include "engine/reflect/json_converter.hpp"

namespace jigsaw::inline engine {
namespace {

thread_local const JsonSettings* settingsInForce = nullptr;

}  // namespace

JsonSettingsScope::JsonSettingsScope(const JsonSettings* settings) : _outer(settingsInForce) {
    // Only the pointer is kept, so the settings must outlive the scope.
    settingsInForce = settings;
}

JsonSettingsScope::~JsonSettingsScope() {
    settingsInForce = _outer;
}

const JsonConverter* JsonConverterFor(const std::type_info& type) {
    if (!settingsInForce) return nullptr;
    for (const auto& converter : settingsInForce->Converters) {
        if (converter->CanConvert(type)) return converter.get();
    }
    return nullptr;
}

}  // namespace jigsaw::inline engine
