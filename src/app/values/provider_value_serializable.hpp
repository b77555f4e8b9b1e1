#pragma once

#include <string>

#include "app/values/provider_value.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

/// A fixed value, for an asset that takes a provider: `!ProviderValueSerializableString text`.
template <class T>
class ProviderValueSerializable final : public IProviderValue<T> {
public:
    static void Describe(Fields<ProviderValueSerializable>& fields) {
        fields("value", &ProviderValueSerializable::_value).ShortForm();
    }

    T Value() override { return _value; }

private:
    T _value{};
};

using ProviderValueSerializableString = ProviderValueSerializable<std::string>;

}  // namespace jigsaw::inline app
