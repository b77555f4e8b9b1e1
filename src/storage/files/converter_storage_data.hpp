#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/json.hpp"
#include "storage/files/encryptor.hpp"
#include "storage/records/stored_value.hpp"

namespace jigsaw::inline storage {

/// For a text that is no encryption of ours, or one made with another password.
class UndecryptableError : public JsonError {
public:
    using JsonError::JsonError;
};

/// Between a document's entries and the text of its file.
class IConverterStorageData {
public:
    virtual ~IConverterStorageData() = default;

    /// Nothing for a text that is empty or "null". Throws JsonError for other bad ones, whose message gives
    /// the reason and never quotes the text: UndecryptableError for one that does not decrypt.
    virtual std::optional<StoredValues> Parse(std::string_view text) = 0;
    virtual std::string Serialize(const StoredValues& values) = 0;
};

/// Plain JSON.
class ConverterStorageDataSerialized final : public IConverterStorageData {
public:
    std::optional<StoredValues> Parse(std::string_view text) override;
    std::string Serialize(const StoredValues& values) override { return ToJsonText(values); }
};

class ConverterStorageDataSerializedEncrypted final : public IConverterStorageData {
public:
    explicit ConverterStorageDataSerializedEncrypted(IEncryptor& encryptor) : _encryptor(encryptor) {}

    std::optional<StoredValues> Parse(std::string_view text) override;
    std::string Serialize(const StoredValues& values) override;

private:
    ConverterStorageDataSerialized _plain;
    IEncryptor& _encryptor;
};

}  // namespace jigsaw::inline storage
