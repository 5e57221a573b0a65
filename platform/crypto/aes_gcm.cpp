/*
 * Encrypts and authenticates byte strings under a 256-bit key, and reverses the process. Seal
 * draws a nonce through RandomBytes, encrypts behind it and puts the tag last; Open cuts the same
 * layout apart and hands back plaintext only after the tag has matched. No state outlives a call:
 * both make their own cipher context through NewCipher, and its owner frees it on return or throw.
 * Provider failures while sealing throw, whereas a box that does not authenticate gives an empty
 * optional.
 */
#include "platform/crypto/aes_gcm.h"

#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/crypto/crypto_error.h"

namespace Pelloran::Platform::Crypto::AesGcm {

namespace {

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

Cipher NewCipher() {
    Cipher context(EVP_CIPHER_CTX_new());
    if (!context) throw CryptographicError("AES-GCM could not be initialised.");
    return context;
}

// OpenSSL takes these lengths as int, so a larger size_t must be stopped before the cast changes
// its value.
int Length(size_t size) {
    if (size > static_cast<size_t>(INT32_MAX)) throw CryptographicError("AES-GCM input is too long.");
    return static_cast<int>(size);
}

} // namespace

std::vector<uint8_t> RandomBytes(size_t length) {
    std::vector<uint8_t> bytes(length);
    // A length of zero gives an empty vector without asking the random source.
    if (length > 0 && RAND_bytes(bytes.data(), Length(length)) != 1)
        throw CryptographicError("The system's random source gave no bytes.");
    return bytes;
}

Key GenerateKey() {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw CryptographicError("The system's random source gave no bytes.");
    return key;
}

std::vector<uint8_t> Seal(const Key& key, std::span<const uint8_t> plain, std::span<const uint8_t> associated) {
    std::vector<uint8_t> box = RandomBytes(NonceLength);
    // The resize keeps the nonce in front. With 5 plain bytes the box has 33: nonce at 0..11,
    // ciphertext at 12..16, tag at 17..32.
    box.resize(NonceLength + plain.size() + TagLength);
    Cipher context = NewCipher();
    int written = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), box.data()) != 1)
        throw CryptographicError("AES-GCM could not take the key.");
    // A null output pointer marks the bytes as associated data, which GCM must receive before any
    // text.
    if (!associated.empty() &&
        EVP_EncryptUpdate(context.get(), nullptr, &written, associated.data(), Length(associated.size())) != 1)
        throw CryptographicError("AES-GCM refused the associated bytes.");
    if (!plain.empty() &&
        EVP_EncryptUpdate(context.get(), box.data() + NonceLength, &written, plain.data(), Length(plain.size())) != 1)
        throw CryptographicError("AES-GCM encryption failed.");
    int tail = 0;
    // GCM has no padding, so this step adds no ciphertext; it completes the tag, which can be read
    // only afterwards.
    if (EVP_EncryptFinal_ex(context.get(), box.data() + NonceLength + plain.size(), &tail) != 1)
        throw CryptographicError("AES-GCM encryption failed.");
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagLength),
                            box.data() + NonceLength + plain.size()) != 1)
        throw CryptographicError("AES-GCM gave no tag.");
    return box;
}

std::optional<std::vector<uint8_t>> Open(const Key& key, std::span<const uint8_t> box,
                                         std::span<const uint8_t> associated) {
    // Keeps the subtraction below from wrapping. A box of exactly 28 bytes passes and holds an
    // empty plaintext.
    if (box.size() < NonceLength + TagLength) return std::nullopt;
    const size_t cipherLength = box.size() - NonceLength - TagLength;
    std::vector<uint8_t> plain(cipherLength);
    std::array<uint8_t, TagLength> tag{};
    std::copy(box.end() - TagLength, box.end(), tag.begin());
    Cipher context = NewCipher();
    int written = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), box.data()) != 1)
        throw CryptographicError("AES-GCM could not take the key.");
    if (!associated.empty() &&
        EVP_DecryptUpdate(context.get(), nullptr, &written, associated.data(), Length(associated.size())) != 1)
        return std::nullopt;
    if (cipherLength > 0 &&
        EVP_DecryptUpdate(context.get(), plain.data(), &written, box.data() + NonceLength, Length(cipherLength)) != 1)
        return std::nullopt;
    // The expected tag must be set before the final step, which does the comparison. Until that
    // succeeds, the bytes in plain are unauthenticated and must not leave this function.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagLength), tag.data()) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + cipherLength, &tail) != 1) return std::nullopt;
    return plain;
}

} // namespace Pelloran::Platform::Crypto::AesGcm
