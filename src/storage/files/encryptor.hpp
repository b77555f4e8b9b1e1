#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/di/lifecycle.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline storage {

class IEncryptor {
public:
    virtual ~IEncryptor() = default;

    virtual std::string Encrypt(std::string_view plainText) = 0;
    /// Nothing for a text that is damaged or was made with another password. The caller reports it, by
    /// name and never by the text, which may be a whole save.
    virtual std::optional<std::string> Decrypt(std::string_view encryptedText) = 0;
};

/// A section of the settings.
struct ConfigEncryptor {
    static constexpr std::string_view Section = "saves";

    std::string password;

    static void Describe(Fields<ConfigEncryptor>& fields);
};

/// The format of the save files: Base64 of AES-256-CBC with PKCS#7 padding. Key and IV both come from the
/// password, so equal texts look equal. It keeps saves from casual editing and no more.
class EncryptorBase64 final : public IEncryptor, public IInitializable {
public:
    explicit EncryptorBase64(const ConfigEncryptor& config) : _password(config.password) {}

    /// Derives the key, which otherwise happens at the first use.
    void Initialize() override;

    std::string Encrypt(std::string_view plainText) override;
    std::optional<std::string> Decrypt(std::string_view encryptedText) override;

    /// The same, throwing what fails instead of reporting it.
    std::string DecryptOrThrow(std::string_view encryptedText);

private:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t BlockSize = 16;

    enum class Direction { Decrypt, Encrypt };

    std::string Transform(std::string_view bytes, Direction direction) const;

    std::string _password;
    std::optional<std::array<unsigned char, KeySize + BlockSize>> _keyAndIv;
};

struct InstallerEncryptor {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline storage
