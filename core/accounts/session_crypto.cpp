/*
 * Seals and opens Base64 text with AES-GCM under a key file in the folder. Encrypt and Decrypt
 * both decode their input, fetch the key through LoadKey and encode the result; only Encrypt lets
 * LoadKey make a missing key. The key is read from disk for each operation and not kept in the
 * object. Bad input, an unusable key or a cryptographic error comes back as an empty optional.
 */
#include "core/accounts/session_crypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/base64.h"
#include "platform/base/log.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/crypto_error.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Accounts {

namespace {

namespace AesGcm = Platform::Crypto::AesGcm;

// Binds a sealed box to its use, so a box made for something else never opens here.
constexpr std::string_view Purpose = "pelloran-remembered-session-v1";

// Seal and Open must get the same bytes here, so a change to the text makes earlier boxes
// unreadable.
std::span<const uint8_t> PurposeBytes() { return {reinterpret_cast<const uint8_t*>(Purpose.data()), Purpose.size()}; }

// Missing alone allows a new key to be made; Refused leaves the file at the key's path as it is.
enum class KeyRead { Missing, Refused, Read };

// Only a regular file of this user that nobody else may read or write, of exactly one key.
KeyRead ReadKey(const std::filesystem::path& path, AesGcm::Key& key) {
    // O_NOFOLLOW makes a symbolic link at the key's name fail to open with an errno other than
    // ENOENT, so it counts as Refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? KeyRead::Missing : KeyRead::Refused;
    struct stat info {};
    KeyRead outcome = KeyRead::Refused;
    // The checks use the open descriptor, so they apply to the very file that is read. Mode 0600 &
    // 077 is 0 and passes; 0640 & 077 is 040 and is refused.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0 &&
        info.st_size == static_cast<off_t>(key.size())) {
        size_t got = 0;
        // read may return fewer bytes than asked, so it repeats; an early end of file or an error
        // leaves the outcome Refused.
        while (got < key.size()) {
            const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got == key.size()) outcome = KeyRead::Read;
    }
    ::close(fd);
    return outcome;
}

// Makes the key whole beside its place and links it in, so a reader never sees half a key and two
// makers agree on the one that landed first.
bool MakeKey(const std::filesystem::path& folder, const std::filesystem::path& path) {
    auto& files = Platform::Storage::PosixFileSystem::Instance();
    const AesGcm::Key key = AesGcm::GenerateKey();
    const auto temporary = Platform::Storage::AtomicFile::TemporaryPathFor(path);
    try {
        files.CreateDirectories(folder);
        files.WriteNewFile(temporary, std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
        // The bytes are flushed before the link gives them the key's name, so that name is not
        // published ahead of its contents.
        files.SyncFile(temporary);
        try {
            files.Link(temporary, path);
        } catch (const Platform::Storage::StorageError&) {
            // Another maker won; its key is read below.
        }
        files.Remove(temporary);
        files.SyncDirectory(folder);
        return true;
    } catch (const Platform::Storage::StorageError&) {
        files.Remove(temporary);
        return false;
    }
}

std::optional<AesGcm::Key> LoadKey(const std::filesystem::path& folder, const std::filesystem::path& path,
                                   bool create) {
    AesGcm::Key key{};
    KeyRead read = ReadKey(path, key);
    // The key is read back rather than taken from MakeKey, since another maker's key may be the
    // one in place.
    if (read == KeyRead::Missing && create && MakeKey(folder, path)) read = ReadKey(path, key);
    if (read == KeyRead::Read) return key;
    if (read == KeyRead::Refused) Platform::Log::Warning("The session key file is not a private key of this user.");
    return std::nullopt;
}

} // namespace

SessionCrypto::SessionCrypto(std::filesystem::path folder)
    : folder_(std::move(folder)), keyPath_(folder_ / std::string(KeyFileName)) {}

std::optional<std::string> SessionCrypto::Encrypt(std::string_view base64Plain) const {
    std::vector<uint8_t> plain;
    std::string error;
    if (!Platform::Base64::TryDecode(base64Plain, plain, error)) return std::nullopt;
    try {
        const auto key = LoadKey(folder_, keyPath_, true);
        if (!key) return std::nullopt;
        return Platform::Base64::Encode(AesGcm::Seal(*key, plain, PurposeBytes()));
    } catch (const Platform::Crypto::CryptographicError&) {
        return std::nullopt;
    }
}

std::optional<std::string> SessionCrypto::Decrypt(std::string_view base64Sealed) const {
    std::vector<uint8_t> box;
    std::string error;
    if (!Platform::Base64::TryDecode(base64Sealed, box, error)) return std::nullopt;
    try {
        // A new key could not open an existing box, so none is made here.
        const auto key = LoadKey(folder_, keyPath_, false);
        if (!key) return std::nullopt;
        const auto plain = AesGcm::Open(*key, box, PurposeBytes());
        if (!plain) return std::nullopt;
        return Platform::Base64::Encode(*plain);
    } catch (const Platform::Crypto::CryptographicError&) {
        return std::nullopt;
    }
}

} // namespace Pelloran::Core::Accounts
