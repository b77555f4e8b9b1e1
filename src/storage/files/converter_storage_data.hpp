#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/files/encryptor.hpp"
#include "storage/records/serializer.hpp"
#include "storage/records/stored_value.hpp"

namespace jigsaw::inline storage {

/// Between a document's entries and the text of its file.
class IConverterStorageData {
public:
    virtual ~IConverterStorageData() = default;

    /// Nothing for a text that is empty or "null", or that does not decrypt. Throws JsonError for other bad
    /// ones, whose message gives the reason and never quotes the text.
    virtual std::optional<StoredValues> Parse(std::string_view text) = 0;
    virtual std::string Serialize(const StoredValues& values) = 0;
    /// Whether a text that `Parse` gives nothing for was kept from it by the password, for a report that
    /// names the file and never the text.
    virtual bool IsUndecryptable(std::string_view text) = 0;
};

/// Plain JSON.
class ConverterStorageDataSerialized final : public IConverterStorageData {
public:
    explicit ConverterStorageDataSerialized(const ISerializer& serializer) : _serializer(serializer) {}

    std::optional<StoredValues> Parse(std::string_view text) override;
    std::string Serialize(const StoredValues& values) override { return _serializer.Serialize(values); }
    bool IsUndecryptable(std::string_view) override { return false; }

private:
    const ISerializer& _serializer;
};

class ConverterStorageDataSerializedEncrypted final : public IConverterStorageData {
public:
    ConverterStorageDataSerializedEncrypted(const ISerializer& serializer, IEncryptor& encryptor)
        : _serializer(serializer), _encryptor(encryptor) {}

    std::optional<StoredValues> Parse(std::string_view text) override;
    std::string Serialize(const StoredValues& values) override;
    bool IsUndecryptable(std::string_view text) override;

private:
    const ISerializer& _serializer;
    IEncryptor& _encryptor;
};

}  // namespace jigsaw::inline storage
