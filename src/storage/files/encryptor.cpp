/*
 * Encrypts text with OpenSSL and wraps the result in Base64, and undoes both steps for decryption.
 * The key and IV are derived from the password once, and the two cipher contexts made from them
 * are reused for each message, so TryInitialize must run before either is touched. Failed OpenSSL
 * calls become exceptions through Require, and Decrypt turns those of a single text into an empty
 * answer.
 */
#include "storage/files/encryptor.hpp"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>

#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {
namespace {

// Iterations, key size and salt all shape the derived bytes, so a change to one of them leaves
// existing saves undecryptable.
constexpr int Iterations = 1000;
constexpr std::size_t KeySize = 32;
// The AES block, which is also the length of the IV and the most that padding can add.
constexpr std::size_t BlockSize = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL takes these lengths as int, so a text must be shorter than 2 GB.
int Size(std::string_view text) {
    return static_cast<int>(text.size());
}

void Require(bool succeeded, const char* otherwise) {
    if (!succeeded) throw std::runtime_error(otherwise);
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, and one for the zero that EVP_EncodeBlock
    // appends. Four bytes reserve 9; the call returns 8, and the resize drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), Size(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    // Trimmed first, so that a newline at the end does not hide the '=' signs counted below.
    text = Trim(text);
    std::string bytes(text.size(), '\0');
    const int size = EVP_DecodeBlock(Buffer(bytes), Bytes(text), Size(text));
    Require(size >= 0, "The text is not Base64");
    // The library counts a zero byte for each '='.
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // "QQ==" decodes to a size of 3 with a padding of 2, which leaves its single byte.
    bytes.resize(size - padding);
    return bytes;
}

}  // namespace

void ConfigEncryptor::Describe(Fields<ConfigEncryptor>& fields) {
    fields("password", &ConfigEncryptor::password);
}

const std::array<unsigned char, 8> EncryptorBase64::SaltBytes = {0x9A, 0x3F, 0x71, 0xC2,
                                                                 0xE8, 0x5B, 0x4D, 0x96};

void EncryptorBase64::FreeCipher::operator()(EVP_CIPHER_CTX* cipher) const {
    EVP_CIPHER_CTX_free(cipher);
}

void EncryptorBase64::TryInitialize() {
    if (_initialized) return;
    const std::string passwordBytes = CreatePasswordBytes();
    // Holds 48 bytes: the key in the first 32 and the IV in the last 16.
    std::array<unsigned char, KeySize + BlockSize> derived;
    Require(PKCS5_PBKDF2_HMAC_SHA1(passwordBytes.data(), Size(passwordBytes), SaltBytes.data(),
                                   SaltBytes.size(), Iterations, derived.size(), derived.data()) == 1,
            "The key could not be derived");
    // Both are made before either member changes, so a throw here leaves no half-initialized pair.
    Cipher encryptor = CreateAes(derived.data(), true);
    Cipher decryptor = CreateAes(derived.data(), false);
    _encryptor = std::move(encryptor);
    _decryptor = std::move(decryptor);
    _initialized = true;
}

EncryptorBase64::Cipher EncryptorBase64::CreateAes(const unsigned char* keyAndIv, bool encrypt) {
    Cipher cipher(EVP_CIPHER_CTX_new());
    Require(cipher && EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, keyAndIv,
                                        keyAndIv + KeySize, encrypt ? 1 : 0) == 1,
            "The cipher could not be set up");
    return cipher;
}

// The raw 32 bytes of the password's SHA-256, not their hex form, are what the key derivation
// takes as its password.
std::string EncryptorBase64::CreatePasswordBytes() const {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(Bytes(_password), _password.size(), Buffer(digest));
    return digest;
}

std::string EncryptorBase64::Encrypt(std::string_view plainText) {
    TryInitialize();
    return ToBase64(Transform(*_encryptor, plainText));
}

std::optional<std::string> EncryptorBase64::Decrypt(std::string_view encryptedText) {
    // Outside the try, so a failure to derive the key or set up a cipher reaches the caller
    // instead of passing for a damaged text.
    TryInitialize();
    try {
        return DecryptOrThrow(encryptedText);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string EncryptorBase64::DecryptOrThrow(std::string_view encryptedText) {
    TryInitialize();
    return ReplaceMalformedUtf8(Transform(*_decryptor, FromBase64(encryptedText)));
}

// The -1 keeps the direction that the context was made with, so the same steps serve encryption
// and decryption.
std::string EncryptorBase64::Transform(EVP_CIPHER_CTX& cipher, std::string_view bytes) {
    // With neither key nor IV, the transform keeps its key and goes back to the IV it was made with.
    Require(EVP_CipherInit_ex(&cipher, nullptr, nullptr, nullptr, nullptr, -1) == 1,
            "The cipher could not be set up");
    // Padding adds 1 to 16 bytes: 16 bytes of plain text become 32, which just fills this buffer.
    std::string result(bytes.size() + BlockSize, '\0');
    int size = 0;
    int lastSize = 0;
    // The final call writes behind the update's output, hence the offset. When decrypting, it is
    // also the one that checks the padding.
    Require(EVP_CipherUpdate(&cipher, Buffer(result), &size, Bytes(bytes), Size(bytes)) == 1 &&
                EVP_CipherFinal_ex(&cipher, Buffer(result) + size, &lastSize) == 1,
            "The cipher text is damaged, or was made with another password");
    result.resize(size + lastSize);
    return result;
}

void InstallerEncryptor::InstallBindings(Container& container) {
    container.Bind<EncryptorBase64>().As<IEncryptor, IInitializable>().WithArguments(configEncryptor);
}

}  // namespace jigsaw::inline storage
