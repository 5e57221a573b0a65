#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Pelloran::Platform::Crypto {

// SHA-256 through OpenSSL. One object hashes one message; it is released with the object.
class Sha256 final {
public:
    static constexpr size_t DigestLength = 32;
    using Digest = std::array<uint8_t, DigestLength>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Append(std::span<const uint8_t> bytes);
    void Append(std::string_view bytes);
    // Ends the message; the object accepts nothing more afterwards.
    Digest Finish();

    static Digest Hash(std::span<const uint8_t> bytes);
    static Digest Hash(std::string_view bytes);
    // A digest, or any bytes, as lower-case hexadecimal: how every digest is written down.
    static std::string ToLowerHex(std::span<const uint8_t> bytes);
    static std::string ToLowerHex(std::string_view bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
    bool finished_ = false;
};

} // namespace Pelloran::Platform::Crypto
