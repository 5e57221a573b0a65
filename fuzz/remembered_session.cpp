// The remembered session's load and save. The first byte picks what the rest is:
//   0: the file's bytes as they are on disk;
//   1: the record inside a file sealed under this device's key, so that the reading of the record
//      itself is reached;
//   2: a player id and a token (split at the first NUL) handed to Save.
// A load never throws: it gives a session of two non-blank fields or nothing, and nothing leaves no
// file behind. A save throws only StorageError, and then leaves the file as it was; a saved session
// loads back as itself.
#include "core/accounts/remembered_session_store.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"
#include "platform/base/base64.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/storage_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>

namespace fs = std::filesystem;
using Pelloran::Core::Accounts::RememberedSession;
using Pelloran::Core::Accounts::RememberedSessionStore;
using Pelloran::Core::Accounts::SessionCrypto;

namespace {

const fs::path& Folder() { return PelloranFuzz::QuietScratchFolder("remembered-session"); }

std::string ReadFile(const fs::path& path) { return PelloranFuzz::ReadWholeFile(path); }

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Blank(const std::string& text) { return Pelloran::Platform::Text::IsNullOrWhiteSpace(text); }

std::optional<RememberedSession> LoadChecked(RememberedSessionStore& store) {
    std::optional<RememberedSession> session;
    try {
        session = store.Load();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "load threw: %s\n", error.what());
        FUZZ_CHECK(false, "loading the remembered session threw");
    }
    if (session) {
        FUZZ_CHECK(!Blank(session->PlayerId) && !Blank(session->AccessToken), "a blank session was loaded");
    } else {
        FUZZ_CHECK(!fs::exists(store.FilePath()), "a file that reads as nothing was left behind");
    }
    return session;
}

// A save either takes the session, which then loads back as itself, or refuses with StorageError and
// leaves the file alone.
void SaveChecked(RememberedSessionStore& store, const std::string& playerId, const std::string& token) {
    const bool existed = fs::exists(store.FilePath());
    const std::string before = existed ? ReadFile(store.FilePath()) : std::string();
    try {
        store.Save(playerId, token);
    } catch (const Pelloran::Platform::Storage::StorageError&) {
        FUZZ_CHECK(fs::exists(store.FilePath()) == existed, "a refused save changed whether a file is there");
        FUZZ_CHECK(!existed || ReadFile(store.FilePath()) == before, "a refused save changed the file");
        return;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save threw: %s\n", error.what());
        FUZZ_CHECK(false, "a save threw something other than StorageError");
    }
    const auto loaded = LoadChecked(store);
    if (Blank(playerId) || Blank(token)) {
        FUZZ_CHECK(!loaded, "a blank session loaded back");
        return;
    }
    FUZZ_CHECK(loaded && loaded->PlayerId == playerId && loaded->AccessToken == token,
               "a saved session did not load back as itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fs::path& folder = Folder();
    RememberedSessionStore store(folder);
    fs::remove(store.FilePath());
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    switch (data[0] % 3) {
    case 0: WriteFile(store.FilePath(), rest); break;
    case 1: {
        const SessionCrypto crypto(folder);
        const auto sealed = crypto.Encrypt(
            Pelloran::Platform::Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(rest.data()), rest.size())));
        FUZZ_CHECK(sealed.has_value(), "the scratch folder's key cannot seal");
        WriteFile(store.FilePath(), *sealed);
        break;
    }
    default: {
        const size_t cut = rest.find('\0');
        SaveChecked(store, rest.substr(0, cut), cut == std::string::npos ? std::string() : rest.substr(cut + 1));
        return 0;
    }
    }
    if (const auto session = LoadChecked(store)) SaveChecked(store, session->PlayerId, session->AccessToken);
    return 0;
}
