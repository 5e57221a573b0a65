#pragma once

#include <stdexcept>
#include <string>

namespace Pelloran::Platform::Crypto {

// A cryptographic operation refused its input or the provider reported an error
// (an invalid curve point, a rejected key, a failed digest).
class CryptographicError : public std::runtime_error {
public:
    explicit CryptographicError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Pelloran::Platform::Crypto
