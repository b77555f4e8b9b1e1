// The settings that the remote configuration can change while the game runs. Each is an asset that names
// its key and its default.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/values/provider_value.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline remote_config {

/// A remote text longer than this is refused unread: the longest default is a few KB.
inline constexpr std::size_t MostTextBytes = 256 << 10;

namespace remote_detail {
/// Logs the refusal of a text longer than `MostTextBytes`, in one line.
void RefuseLongText(std::string_view key);
}  // namespace remote_detail

/// What the service sees of a value.
class IRemoteConfigValue {
public:
    virtual ~IRemoteConfigValue() = default;

    virtual std::string_view Key() const = 0;
    virtual std::string RawValueDefault() const = 0;

    /// The last text offered, whether it was taken or not.
    virtual const std::optional<std::string>& ValueCurrent() const = 0;

    /// Sets the value to its default, and tells nobody.
    virtual void Initialize() = 0;

    /// Offers a text, and answers whether it was taken. The same text twice in a row is refused unread, and
    /// so is one longer than `MostTextBytes`, with a line in the log.
    virtual bool ValidateUpdate(const std::optional<std::string>& text) = 0;

    /// Derives one form of the default, typed or text, from the other.
    virtual void DeserializeDefaultValue() = 0;
    virtual void SetRawValueDefault(std::string text) = 0;
};

/// `OnChanged` is raised for every text that is taken, even if the value stays the same.
template <class T>
class RemoteValueSerializableBase : public IRemoteConfigValue, public IProviderValue<T> {
public:
    using Type = T;

    static void Describe(Fields<RemoteValueSerializableBase>& fields) {
        fields("remoteKey", &RemoteValueSerializableBase::_remoteKey).Required();
    }

    std::string_view Key() const final { return _remoteKey; }
    const std::optional<std::string>& ValueCurrent() const final { return _valueCurrent; }
    T Value() final { return _value; }
    const T& GetDefault() const { return _defaultValue; }
    void Initialize() final { _value = _defaultValue; }

    bool ValidateUpdate(const std::optional<std::string>& text) final {
        if (text && text->size() > MostTextBytes) {
            _valueCurrent.reset();
            remote_detail::RefuseLongText(Key());
            return false;
        }
        if (text == _valueCurrent) return false;
        _valueCurrent = text;
        return text && ProcessUpdate(*text);
    }

protected:
    virtual bool ProcessUpdate(const std::string& text) = 0;

    void UpdateValue(T value) {
        _value = std::move(value);
        this->OnChanged(_value);
    }

    T _value{};
    T _defaultValue{};

private:
    std::string _remoteKey;
    std::optional<std::string> _valueCurrent;
};

/// A switch or a number. An empty text, one that does not read as its kind, and a number beyond the range
/// of its kind are refused in silence, and the value before it holds.
template <class T>
class RemoteConfigValuePlain final : public RemoteValueSerializableBase<T> {
public:
    static void Describe(Fields<RemoteConfigValuePlain>& fields);

    std::string RawValueDefault() const override { return _defaultValueText; }
    void DeserializeDefaultValue() override;
    void SetRawValueDefault(std::string text) override;

private:
    bool ProcessUpdate(const std::string& text) override;

    std::string _defaultValueText;
};

/// Takes 1, true, t, yes, y and on, or 0, false, f, no, n and off, in any case.
using RemoteConfigValueBool = RemoteConfigValuePlain<bool>;
using RemoteConfigValueInt = RemoteConfigValuePlain<int>;
/// Reads the invariant format, commas grouping the whole part, and "NaN", "Infinity" and "-Infinity".
using RemoteConfigValueFloat = RemoteConfigValuePlain<float>;

extern template class RemoteConfigValuePlain<bool>;
extern template class RemoteConfigValuePlain<int>;
extern template class RemoteConfigValuePlain<float>;

/// Takes any text, the empty one too.
class RemoteConfigValueString final : public RemoteValueSerializableBase<std::string> {
public:
    static void Describe(Fields<RemoteConfigValueString>& fields);

    /// The last text taken, so that it holds even when the remote side drops the key.
    std::string RawValueDefault() const override { return _value; }
    void DeserializeDefaultValue() override {}
    void SetRawValueDefault(std::string text) override { _defaultValue = std::move(text); }

private:
    bool ProcessUpdate(const std::string& text) override;
};

}  // namespace jigsaw::inline remote_config
