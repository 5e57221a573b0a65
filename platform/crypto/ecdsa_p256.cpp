/*
 * Verifies and makes ECDSA signatures on P-256, and moves keys and signatures between their
 * encodings. Both verifiers check the shape of their input, bring R and S into range-checked
 * 32-byte form, re-encode them with P1363ToDer and pass them to VerifyWithProvider, so the
 * provider sees only DER written here. SigningKey owns one OpenSSL key; its signing path runs the
 * other way, from the provider's DER through DerToP1363 to a fixed-width signature with a low S.
 * Malformed keys and digests throw, while a badly encoded DER signature is just a false answer.
 */
#include "platform/crypto/ecdsa_p256.h"

#include "platform/crypto/crypto_error.h"

#include <algorithm>
#include <array>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <string>
#include <utility>

namespace Pelloran::Platform::Crypto::EcdsaP256 {
namespace {

// Stored big-endian, so Compare32 can read it from the most significant byte, while the
// subtraction in SignDigestP1363 walks it from the last byte back.
constexpr std::array<uint8_t, 32> Order = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC, 0xE6, 0xFA, 0xAD, 0xA7, 0x17,
                                           0x9E, 0x84, 0xF3, 0xB9, 0xCA, 0xC2, 0xFC, 0x63, 0x25, 0x51};
// The order is odd, so this is n/2 rounded down: the final bytes 0x2551 halve to 0x12A8. An S
// equal to this value counts as low; an S one above it has this value as its counterpart n - S.
constexpr std::array<uint8_t, 32> HalfOrder = {0x7F, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDE, 0x73, 0x7D, 0x56, 0xD3, 0x8B,
                                               0xCF, 0x42, 0x79, 0xDC, 0xE5, 0x61, 0x7E, 0x31, 0x92, 0xA8};

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
struct ParamBldFree {
    void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
};
struct ParamFree {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

// Takes the oldest entry of the thread's OpenSSL error queue as the reason, then empties the queue
// so that a later failure cannot report a stale one. With an empty queue the message is returned
// as given.
std::string OpenSslReason(const char* what) {
    std::string message = what;
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += " (";
        message += text;
        message += ")";
    }
    ERR_clear_error();
    return message;
}

// Big-endian compare of two 32-byte numbers.
int Compare32(std::span<const uint8_t> a, std::span<const uint8_t, 32> b) {
    // In big-endian order the first differing byte decides. The span `a` carries no fixed size, so
    // callers must pass at least 32 bytes.
    for (size_t i = 0; i < 32; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool IsZero(std::span<const uint8_t> a) {
    return std::all_of(a.begin(), a.end(), [](uint8_t b) { return b == 0; });
}

// 1 <= v <= n-1 for a 32-byte big-endian value.
bool InScalarRange(std::span<const uint8_t> v) { return !IsZero(v) && Compare32(v, Order) < 0; }

// Checks the form only: the size comes first so that byte 0 exists, and compressed keys (0x02 or
// 0x03) are refused. Whether the point lies on the curve is settled in ImportPublicKey.
void RequirePublicKey(std::span<const uint8_t> publicKey) {
    if (publicKey.size() != PublicKeyLength || publicKey[0] != 0x04) {
        throw CryptographicError("P-256 public key must use exact uncompressed SEC1 encoding.");
    }
}

void RequireDigest(std::span<const uint8_t> digest) {
    if (digest.size() != DigestLength) throw CryptographicError("ECDSA P-256 requires an exact SHA-256 digest.");
}

// Builds an OpenSSL key from the group name and the raw point. The builder only refers to the
// caller's bytes until OSSL_PARAM_BLD_to_param copies them, so publicKey must stay alive up to
// there.
Pkey ImportPublicKey(std::span<const uint8_t> publicKey) {
    std::unique_ptr<OSSL_PARAM_BLD, ParamBldFree> builder(OSSL_PARAM_BLD_new());
    if (!builder || OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) != 1 ||
        OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, publicKey.data(), publicKey.size()) !=
            1) {
        throw CryptographicError(OpenSslReason("P-256 key parameters could not be built."));
    }
    std::unique_ptr<OSSL_PARAM, ParamFree> params(OSSL_PARAM_BLD_to_param(builder.get()));
    PkeyCtx context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1) {
        throw CryptographicError(OpenSslReason("P-256 key import could not start."));
    }
    EVP_PKEY* raw = nullptr;
    if (EVP_PKEY_fromdata(context.get(), &raw, EVP_PKEY_PUBLIC_KEY, params.get()) != 1 || raw == nullptr) {
        EVP_PKEY_free(raw);
        throw CryptographicError(OpenSslReason("Public key is not a point on P-256."));
    }
    Pkey key(raw);
    // A separate check of the finished key, so that a point the import accepted still has to pass
    // OpenSSL's full public-key validation before use.
    PkeyCtx check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!check || EVP_PKEY_public_check(check.get()) != 1) {
        throw CryptographicError(OpenSslReason("Public key is not a point on P-256."));
    }
    return key;
}

// Reads one minimal positive DER INTEGER into a 32-byte big-endian value.
bool ReadInteger(std::span<const uint8_t> der, size_t& at, std::array<uint8_t, 32>& value) {
    // Both the tag and the length byte must be present before they are read. On success `at` ends
    // just past the integer, ready for the next one; on failure the caller must discard `at` and
    // `value`.
    if (at + 2 > der.size() || der[at] != 0x02) return false;
    const size_t length = der[at + 1];
    at += 2;
    if (length == 0 || length >= 0x80 || at + length > der.size()) return false;
    const auto body = der.subspan(at, length);
    if (body[0] & 0x80) return false;                                     // negative
    // A leading zero is allowed only where it keeps the number positive: 02 02 00 80 reads as 128,
    // while 02 02 00 7F is refused because 02 01 7F says the same.
    if (length > 1 && body[0] == 0x00 && !(body[1] & 0x80)) return false; // not minimal
    auto digits = body;
    if (digits[0] == 0x00 && digits.size() > 1) digits = digits.subspan(1);
    // Counted after the sign byte is dropped, so a 33-byte body of 00 and 32 digits still fits.
    // Shorter numbers are right-aligned behind zeros.
    if (digits.size() > 32) return false;
    value.fill(0);
    std::copy(digits.begin(), digits.end(), value.end() - static_cast<std::ptrdiff_t>(digits.size()));
    at += length;
    return true;
}

bool ParseDer(std::span<const uint8_t> der, std::array<uint8_t, 32>& r, std::array<uint8_t, 32>& s) {
    if (der.size() < 2 || der[0] != 0x30) return false;
    const size_t length = der[1];
    if (length >= 0x80 || length + 2 != der.size()) return false; // long form is never minimal here; no trailing bytes
    size_t at = 2;
    if (!ReadInteger(der, at, r) || !ReadInteger(der, at, s)) return false;
    // The two integers must fill the SEQUENCE exactly; a third element inside it makes the
    // signature malformed.
    return at == der.size();
}

// Writes the minimal form ReadInteger accepts. Leading zeros go, but the last byte stays, so zero
// becomes 02 01 00; a set top bit gets a 00 in front, so a value of 128 becomes 02 02 00 80.
void AppendInteger(std::vector<uint8_t>& out, std::span<const uint8_t> value) {
    size_t first = 0;
    while (first + 1 < value.size() && value[first] == 0) ++first;
    const auto digits = value.subspan(first);
    const bool pad = (digits[0] & 0x80) != 0;
    out.push_back(0x02);
    out.push_back(static_cast<uint8_t>(digits.size() + (pad ? 1 : 0)));
    if (pad) out.push_back(0x00);
    out.insert(out.end(), digits.begin(), digits.end());
}

bool VerifyWithProvider(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                        const std::vector<uint8_t>& der) {
    const Pkey key = ImportPublicKey(publicKey);
    PkeyCtx context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!context || EVP_PKEY_verify_init(context.get()) != 1) {
        throw CryptographicError(OpenSslReason("ECDSA verification could not start."));
    }
    // Zero means a signature that does not match and a negative result an error; both become
    // false. The queue is cleared so that a rejected signature leaves nothing for the next
    // OpenSslReason to pick up.
    const int result = EVP_PKEY_verify(context.get(), der.data(), der.size(), digest.data(), digest.size());
    ERR_clear_error();
    return result == 1;
}

} // namespace

std::span<const uint8_t, 32> GroupOrder() { return Order; }

std::vector<uint8_t> P1363ToDer(std::span<const uint8_t> signature) {
    if (signature.size() != P1363SignatureLength) {
        throw CryptographicError("ECDSA P-256 signature must use fixed 64-byte P1363 encoding.");
    }
    // SEQUENCE header first, its length patched once both integers are in.
    std::vector<uint8_t> der;
    // The longest result: 2 header bytes plus two integers of 2 + 33 bytes. The content is at most
    // 70 bytes, so a single length byte always suffices.
    der.reserve(72);
    der.push_back(0x30);
    der.push_back(0x00);
    AppendInteger(der, signature.subspan(0, 32));
    AppendInteger(der, signature.subspan(32, 32));
    der[1] = static_cast<uint8_t>(der.size() - 2);
    return der;
}

std::optional<std::vector<uint8_t>> DerToP1363(std::span<const uint8_t> derSignature) {
    std::array<uint8_t, 32> r{}, s{};
    // Range is checked here and not in ParseDer, so an R or S of zero, or one not below n, parses
    // but still gives no result.
    if (!ParseDer(derSignature, r, s) || !InScalarRange(r) || !InScalarRange(s)) return std::nullopt;
    std::vector<uint8_t> out(r.begin(), r.end());
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

bool VerifyDigestP1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                       std::span<const uint8_t> signature) {
    RequirePublicKey(publicKey);
    RequireDigest(digest);
    if (signature.size() != P1363SignatureLength) {
        throw CryptographicError("ECDSA P-256 signature must use fixed 64-byte P1363 encoding.");
    }
    const auto r = signature.subspan(0, 32);
    const auto s = signature.subspan(32, 32);
    // The key is imported (and so checked) even when the scalars already settle the answer.
    if (!InScalarRange(r) || !InScalarRange(s)) {
        ImportPublicKey(publicKey);
        return false;
    }
    return VerifyWithProvider(publicKey, digest, P1363ToDer(signature));
}

bool VerifyDigestDer(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                     std::span<const uint8_t> derSignature, bool requireLowS) {
    RequirePublicKey(publicKey);
    RequireDigest(digest);
    std::array<uint8_t, 32> r{}, s{};
    // With requireLowS an S above n/2 is refused although it would verify mathematically, which
    // leaves one acceptable S for each R. As in VerifyDigestP1363, a bad key still throws on this
    // path.
    if (!ParseDer(derSignature, r, s) || !InScalarRange(r) || !InScalarRange(s) ||
        (requireLowS && Compare32(s, HalfOrder) > 0)) {
        ImportPublicKey(publicKey);
        return false;
    }
    std::vector<uint8_t> p1363(r.begin(), r.end());
    p1363.insert(p1363.end(), s.begin(), s.end());
    return VerifyWithProvider(publicKey, digest, P1363ToDer(p1363));
}

} // namespace Pelloran::Platform::Crypto::EcdsaP256

namespace Pelloran::Platform::Crypto::EcdsaP256 {
namespace {

struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

// The header keeps the key as void*, which spares its users the OpenSSL headers; this is where the
// type comes back.
EVP_PKEY* AsKey(void* key) { return static_cast<EVP_PKEY*>(key); }

// Accepts null, so callers can pass a failed PEM read straight in. OpenSSL reports this curve as
// "prime256v1", even for a key generated under the name "P-256".
bool IsP256(EVP_PKEY* key) {
    char group[64] = {};
    size_t length = 0;
    return key != nullptr && EVP_PKEY_is_a(key, "EC") &&
           EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &length) == 1 &&
           std::string_view(group, length) == "prime256v1";
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before the BIO is
    // freed.
    const long length = BIO_get_mem_data(bio, &data);
    return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

std::vector<uint8_t> PointOf(EVP_PKEY* key) {
    std::vector<uint8_t> point(PublicKeyLength);
    size_t length = 0;
    // The length test also refuses a key that hands out its point in compressed form, which would
    // be 33 bytes.
    if (EVP_PKEY_get_octet_string_param(key, OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), &length) != 1 ||
        length != PublicKeyLength || point[0] != 0x04) {
        throw CryptographicError(OpenSslReason("The P-256 public key cannot be read."));
    }
    return point;
}

} // namespace

SigningKey SigningKey::Generate() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    if (key == nullptr) throw CryptographicError(OpenSslReason("A P-256 key could not be made."));
    return SigningKey(key);
}

SigningKey SigningKey::FromPem(std::string_view pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) throw CryptographicError(OpenSslReason("The private key cannot be read."));
    // A failed read returns null and is reported below with a fixed message, so its queued errors
    // are dropped.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    ERR_clear_error();
    if (!IsP256(key)) {
        EVP_PKEY_free(key);
        throw CryptographicError("The private key is not a P-256 key.");
    }
    return SigningKey(key);
}

SigningKey::SigningKey(SigningKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
SigningKey& SigningKey::operator=(SigningKey&& other) noexcept {
    // Without this test a self-move would free the key and then keep the dangling pointer. A
    // moved-from object holds null, which EVP_PKEY_free ignores.
    if (this != &other) {
        EVP_PKEY_free(AsKey(key_));
        key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
}
SigningKey::~SigningKey() { EVP_PKEY_free(AsKey(key_)); }

std::string SigningKey::ToPem() const {
    // A secure-memory BIO, unlike the plain one in PublicKeyPem, because this text contains the
    // private key.
    Bio bio(BIO_new(BIO_s_secmem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), AsKey(key_), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw CryptographicError(OpenSslReason("The private key cannot be written."));
    return BioText(bio.get());
}

std::vector<uint8_t> SigningKey::PublicKey() const { return PointOf(AsKey(key_)); }

std::string SigningKey::PublicKeyPem() const {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), AsKey(key_)) != 1)
        throw CryptographicError(OpenSslReason("The public key cannot be written."));
    return BioText(bio.get());
}

std::vector<uint8_t> SigningKey::SignDigestP1363(std::span<const uint8_t> digest) const {
    RequireDigest(digest);
    PkeyCtx context(EVP_PKEY_CTX_new_from_pkey(nullptr, AsKey(key_), nullptr));
    size_t length = 0;
    // The call with a null buffer only asks for the largest possible signature size. DER length
    // varies with R and S, so the second call sets the real length and the vector is cut to it.
    if (!context || EVP_PKEY_sign_init(context.get()) != 1 ||
        EVP_PKEY_sign(context.get(), nullptr, &length, digest.data(), digest.size()) != 1)
        throw CryptographicError(OpenSslReason("ECDSA signing could not start."));
    std::vector<uint8_t> der(length);
    if (EVP_PKEY_sign(context.get(), der.data(), &length, digest.data(), digest.size()) != 1)
        throw CryptographicError(OpenSslReason("ECDSA signing failed."));
    der.resize(length);
    auto signature = DerToP1363(der);
    if (!signature) throw CryptographicError("ECDSA signing gave a malformed signature.");
    // S and n - S both verify; the lower one is the one form handed out.
    auto s = std::span<uint8_t>(*signature).subspan(32, 32);
    // Replaces S by n - S in place, byte by byte from the low end. If the last byte of S is 0x60,
    // 0x51 - 0x60 is -15, so 241 is stored and 1 is borrowed from the next byte. As S is below n,
    // no borrow is left at the end.
    if (Compare32(s, HalfOrder) > 0) {
        int borrow = 0;
        for (int i = 31; i >= 0; --i) {
            const int v = int(Order[size_t(i)]) - int(s[size_t(i)]) - borrow;
            borrow = v < 0 ? 1 : 0;
            s[size_t(i)] = static_cast<uint8_t>(v + (borrow ? 256 : 0));
        }
    }
    return *signature;
}

std::vector<uint8_t> PublicKeyFromPem(std::string_view pem) {
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) throw CryptographicError(OpenSslReason("The public key cannot be read."));
    Pkey key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    ERR_clear_error();
    // A null key from a failed read also ends here, so unreadable PEM and a key on another curve
    // raise the same error.
    if (!IsP256(key.get())) throw CryptographicError("The public key is not a P-256 key.");
    return PointOf(key.get());
}

} // namespace Pelloran::Platform::Crypto::EcdsaP256
