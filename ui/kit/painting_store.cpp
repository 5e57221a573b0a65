/*
 * Stores painted canvases on disk so that a later run of the same build can load the pixels
 * instead of painting them. Use sets the folder and build in one shared Settings; while the folder
 * is empty, FileOf answers an empty path, Read finds nothing and Write does nothing. The file name
 * is a hash of build, key and size, and the file repeats all of them, so Read can turn down a file
 * that merely shares the name. Any failure just means a miss.
 */
#include "ui/kit/painting_store.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

namespace Pelloran::UI {

namespace {

constexpr char Magic[8] = {'P', 'E', 'L', 'P', 'A', 'I', 'N', 'T'};
constexpr uint32_t FormatVersion = 1;

// Written and read as raw bytes in the machine's own order. The reserved field brings pixelHash to
// offset 32, so the struct has no padding and takes 40 bytes. A changed layout needs a new
// FormatVersion, or older files would be misread.
struct Header {
    char magic[8];
    uint32_t format;
    uint32_t width;
    uint32_t height;
    uint32_t keyLength;
    uint32_t buildLength;
    uint32_t reserved;
    uint64_t pixelHash;
};

// Passing an earlier result as `hash` continues it over more data; zero bytes leave it unchanged.
// The multiplication wraps at 64 bits by design of FNV-1a.
uint64_t Fnv1a64(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

struct Settings {
    std::filesystem::path folder;
    std::string build;
};

// Built on first use, so callers do not depend on the order in which static objects start up.
Settings& Current() {
    static Settings settings;
    return settings;
}

std::string Hex(uint64_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backward, four bits at a time, and keeps the leading zeros: 0x2f
    // ends in "002f" and is still 16 digits long.
    for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = Digits[value & 0xf];
    return out;
}

} // namespace

void PaintingStore::Use(std::filesystem::path folder, std::string build) {
    Settings& s = Current();
    // Without a build name, files of different builds could not be told apart, so the store is
    // switched off. The test has to come before build is moved from.
    s.folder = build.empty() ? std::filesystem::path() : std::move(folder);
    s.build = std::move(build);
}

const std::filesystem::path& PaintingStore::Folder() { return Current().folder; }

// Looks through the program's own note segments in memory for the GNU build id and spells it in
// hex; the answer is empty when there is none.
std::string PaintingStore::ProgramBuild() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            // The first object listed is the program itself.
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                // p_vaddr is relative to where the object was loaded, so the load address is
                // added.
                const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = p + ph.p_memsz;
                while (p + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, p, sizeof note);
                    const char* name = p + sizeof note;
                    // Name and descriptor are each padded to four bytes: a length of 5 takes up 8.
                    const char* desc = name + ((note.n_namesz + 3) & ~3u);
                    if (desc + note.n_descsz > end) break;
                    // The length 4 counts the name's closing zero, which the comparison covers
                    // too.
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        auto& text = *static_cast<std::string*>(out);
                        // Hex gives 16 digits for a byte, of which the last two matter: 0xa3 adds
                        // "a3".
                        for (ElfW(Word) k = 0; k < note.n_descsz; ++k)
                            text += Hex(static_cast<unsigned char>(desc[k])).substr(14);
                        return 1;
                    }
                    p = desc + ((note.n_descsz + 3) & ~3u);
                }
            }
            return 1;
        },
        &id);
    return id;
}

std::filesystem::path PaintingStore::FileOf(std::string_view key, int32_t width, int32_t height) {
    const Settings& s = Current();
    if (s.folder.empty()) return {};
    uint64_t h = Fnv1a64(s.build.data(), s.build.size());
    h = Fnv1a64("", 1, h);
    h = Fnv1a64(key.data(), key.size(), h);
    const int32_t size[2] = {width, height};
    h = Fnv1a64(size, sizeof size, h);
    return s.folder / (Hex(h) + ".paint");
}

std::optional<IconCanvas> PaintingStore::Read(std::string_view key, int32_t width, int32_t height) {
    const std::filesystem::path file = FileOf(key, width, height);
    if (file.empty() || width < 1 || height < 1) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    const std::string& build = Current().build;
    // The lengths are compared before anything is allocated, so the buffers below are sized by the
    // request and not by what a damaged file claims.
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.format != FormatVersion ||
        header.width != static_cast<uint32_t>(width) || header.height != static_cast<uint32_t>(height) ||
        header.keyLength != key.size() || header.buildLength != build.size())
        return std::nullopt;
    std::string storedKey(key.size(), '\0'), storedBuild(build.size(), '\0');
    // Different keys can hash to one file name, so the full key and build decide.
    if (!in.read(storedKey.data(), static_cast<std::streamsize>(storedKey.size())) ||
        !in.read(storedBuild.data(), static_cast<std::streamsize>(storedBuild.size())) || storedKey != key ||
        storedBuild != build)
        return std::nullopt;
    std::vector<Platform::Canvas::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto bytes = static_cast<std::streamsize>(pixels.size() * sizeof(Platform::Canvas::Color32));
    // The file must end right after the pixels; a short or an overlong one is refused.
    if (!in.read(reinterpret_cast<char*>(pixels.data()), bytes) || in.peek() != std::ifstream::traits_type::eof())
        return std::nullopt;
    if (Fnv1a64(pixels.data(), static_cast<size_t>(bytes)) != header.pixelHash) return std::nullopt;
    return IconCanvas::FromPixels(width, height, std::move(pixels));
}

void PaintingStore::Write(std::string_view key, const IconCanvas& canvas) {
    const std::filesystem::path file = FileOf(key, canvas.Width(), canvas.Height());
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::string& build = Current().build;
    const auto& pixels = canvas.Pixels();
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.format = FormatVersion;
    header.width = static_cast<uint32_t>(canvas.Width());
    header.height = static_cast<uint32_t>(canvas.Height());
    header.keyLength = static_cast<uint32_t>(key.size());
    header.buildLength = static_cast<uint32_t>(build.size());
    header.pixelHash = Fnv1a64(pixels.data(), pixels.size() * sizeof(Platform::Canvas::Color32));
    // Two games on one folder each write their own temporary file; the last rename wins, whole.
    std::filesystem::path temporary = file;
    temporary += "." + std::to_string(getpid()) + ".tmp";
    bool written = false;
    {
        // The temporary file lies beside the final one, so the rename stays within one file system
        // and readers never meet a half-written file under the final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        out.write(build.data(), static_cast<std::streamsize>(build.size()));
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size() * sizeof(Platform::Canvas::Color32)));
        out.flush();
        // Taken after the flush, so that errors on buffered data, such as a full disk, count as
        // well.
        written = static_cast<bool>(out);
    }
    // Not synced: a file torn by a crash fails its hash and is painted again.
    if (written) std::filesystem::rename(temporary, file, ec);
    // Also clears up after a failed rename; the error code overload keeps a missing temporary file
    // from throwing.
    if (!written || ec) std::filesystem::remove(temporary, ec);
}

} // namespace Pelloran::UI
