#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Core::Accounts {

// The desktop stand-in for the device's session-encryption plug-in: "encrypt" and "decrypt" on
// Base64 text, sealed with AES-256-GCM under a random device key kept in a file only the user can
// read. A key file that is not the user's own private file is never used, so nothing is protected
// under a key someone else can read; the caller then remembers nothing.
class SessionCrypto {
public:
    // The key file's name in the data folder.
    static constexpr std::string_view KeyFileName = "session-device-key.bin";

    explicit SessionCrypto(std::filesystem::path folder);

    // The Base64 plain bytes sealed, as Base64; nothing when the text is not Base64 or no private key
    // can be read or made.
    std::optional<std::string> Encrypt(std::string_view base64Plain) const;
    // The plain bytes as Base64; nothing for text that was not sealed under this device's key, was
    // altered, or when there is no key. Never makes a key.
    std::optional<std::string> Decrypt(std::string_view base64Sealed) const;

    const std::filesystem::path& KeyPath() const { return keyPath_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path keyPath_;
};

} // namespace Pelloran::Core::Accounts
