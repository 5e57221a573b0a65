#include "platform/crypto/unicode_normalization.h"

#include "platform/base/errors.h"
#include "platform/base/utf8_strict.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utf8proc.h>
#include <utility>
#include <vector>

namespace Pelloran::Platform::Crypto::Unicode {
namespace {

constexpr char32_t CodePointCount = 0x110000;
// Table entry of a code point that the quick check cannot pass (NFC_QC No or Maybe).
constexpr uint8_t NotQuick = 0xFF;

bool MapNfc(std::string_view utf8, std::string& out) {
    out.clear();
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                     &mapped, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (length < 0) {
        std::free(mapped);
        return false;
    }
    out.assign(reinterpret_cast<const char*>(mapped), static_cast<size_t>(length));
    std::free(mapped);
    return true;
}

std::string EncodeUtf8(char32_t cp) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
}

// For each code point, its canonical combining class when its NFC_QC is Yes, else NotQuick. The
// property is derived from utf8proc's own data, so the quick check never disagrees with it: No for
// a character that does not compose back from its decomposition, Maybe (over-approximated) for
// every character that follows the first in some canonical decomposition, since only those can
// compose with what precedes them. Blocks of 256 entries; equal blocks are stored once.
class QuickCheckTable {
public:
    QuickCheckTable() {
        std::vector<uint8_t> flat(CodePointCount);
        std::vector<char32_t> decomposable;
        for (char32_t cp = 0; cp < CodePointCount; ++cp) {
            const auto* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(cp));
            flat[cp] =
                property->combining_class < NotQuick ? static_cast<uint8_t>(property->combining_class) : NotQuick;
            const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
            const bool hangulSyllable = cp >= 0xAC00 && cp <= 0xD7A3;
            if (!surrogate && (property->decomp_seqindex != UINT16_MAX || hangulSyllable)) decomposable.push_back(cp);
        }
        std::vector<std::pair<char32_t, char32_t>> firstParts;
        std::string composed;
        for (const char32_t cp : decomposable) {
            const bool hangulSyllable = cp >= 0xAC00 && cp <= 0xD7A3;
            utf8proc_int32_t parts[32];
            int boundClass = 0;
            const auto count =
                utf8proc_decompose_char(static_cast<utf8proc_int32_t>(cp), parts, 32, UTF8PROC_DECOMPOSE, &boundClass);
            if (count <= 0 || count > 32) {
                flat[cp] = NotQuick;
                continue;
            }
            if (count == 1 && static_cast<char32_t>(parts[0]) == cp) continue; // a compatibility mapping only
            for (utf8proc_ssize_t k = 1; k < count; ++k) flat[static_cast<char32_t>(parts[k])] = NotQuick;
            // Hangul syllables always compose back from their jamo, so only the rest need a look.
            if (!hangulSyllable) {
                const std::string alone = EncodeUtf8(cp);
                if (!MapNfc(alone, composed) || composed != alone) flat[cp] = NotQuick;
            }
            firstParts.emplace_back(cp, static_cast<char32_t>(parts[0]));
        }
        // A character that decomposes to one that may compose backwards may itself.
        for (const auto& [cp, first] : firstParts) {
            if (flat[first] == NotQuick) flat[cp] = NotQuick;
        }
        // utf8proc composes an LV syllable with U+11A7, the trailing-consonant base that no
        // syllable decomposes to, by dropping it: text with it must meet the full normaliser.
        flat[0x11A7] = NotQuick;

        std::map<std::string, uint16_t> known;
        for (size_t block = 0; block < index_.size(); ++block) {
            std::string entries(reinterpret_cast<const char*>(flat.data() + block * 256), 256);
            const auto [found, added] = known.emplace(std::move(entries), static_cast<uint16_t>(known.size()));
            if (added) blocks_.insert(blocks_.end(), flat.begin() + block * 256, flat.begin() + (block + 1) * 256);
            index_[block] = found->second;
        }
    }

    uint8_t operator()(char32_t cp) const { return blocks_[(static_cast<size_t>(index_[cp >> 8]) << 8) | (cp & 0xFF)]; }

private:
    std::array<uint16_t, CodePointCount / 256> index_{};
    std::vector<uint8_t> blocks_;
};

const QuickCheckTable& Table() {
    static const QuickCheckTable table;
    return table;
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed sequence at p[0..available), or 0; `cp` gets its code point.
size_t DecodeStrict(const uint8_t* p, size_t available, char32_t& cp) {
    const uint8_t b0 = p[0];
    if (b0 < 0xC2) return 0;
    if (b0 < 0xE0) {
        if (available < 2 || !IsContinuation(p[1])) return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (p[1] & 0x3F);
        return 2;
    }
    if (b0 < 0xF0) {
        const uint8_t lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const uint8_t hi = b0 == 0xED ? 0x9F : 0xBF;
        if (available < 3 || p[1] < lo || p[1] > hi || !IsContinuation(p[2])) return 0;
        cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    if (b0 < 0xF5) {
        const uint8_t lo = b0 == 0xF0 ? 0x90 : 0x80;
        const uint8_t hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (available < 4 || p[1] < lo || p[1] > hi || !IsContinuation(p[2]) || !IsContinuation(p[3])) return 0;
        cp = (char32_t(b0 & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return 4;
    }
    return 0;
}

} // namespace

NfcQuickCheck QuickCheckNfc(std::string_view utf8) {
    const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
    const size_t size = utf8.size();
    const QuickCheckTable* table = nullptr; // pure ASCII never needs it
    uint8_t lastClass = 0;
    size_t i = 0;
    while (i < size) {
        // ASCII eight bytes at a time: starters that nothing composes with.
        while (size - i >= 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) != 0) break;
            i += 8;
            lastClass = 0;
        }
        if (i == size) break;
        if (p[i] < 0x80) {
            ++i;
            lastClass = 0;
            continue;
        }
        char32_t cp = 0;
        const size_t length = DecodeStrict(p + i, size - i, cp);
        if (length == 0) return NfcQuickCheck::IllFormed;
        if (table == nullptr) table = &Table();
        const uint8_t combiningClass = (*table)(cp);
        if (combiningClass == NotQuick || (combiningClass != 0 && lastClass > combiningClass)) {
            return Utf8Strict::IsValid(utf8.substr(i + length)) ? NfcQuickCheck::Maybe : NfcQuickCheck::IllFormed;
        }
        lastClass = combiningClass;
        i += length;
    }
    return NfcQuickCheck::Yes;
}

bool TryNormalizeNfc(std::string_view utf8, std::string& out) {
    switch (QuickCheckNfc(utf8)) {
    case NfcQuickCheck::Yes: out.assign(utf8); return true;
    case NfcQuickCheck::Maybe: return MapNfc(utf8, out);
    case NfcQuickCheck::IllFormed: break;
    }
    out.clear();
    return false;
}

bool TryNormalizeNfcFully(std::string_view utf8, std::string& out) {
    if (!Utf8Strict::IsValid(utf8)) {
        out.clear();
        return false;
    }
    return MapNfc(utf8, out);
}

std::string NormalizeNfc(std::string_view utf8) {
    std::string out;
    if (!TryNormalizeNfc(utf8, out)) throw ArgumentError("Text is not well-formed UTF-8.", "utf8");
    return out;
}

bool IsDecimalDigit(char32_t codePoint) {
    if (codePoint > 0x10FFFF) return false;
    return utf8proc_category(static_cast<utf8proc_int32_t>(codePoint)) == UTF8PROC_CATEGORY_ND;
}

GeneralCategory CategoryOf(char32_t codePoint) {
    if (codePoint > 0x10FFFF) return GeneralCategory::Cn;
    // utf8proc numbers its categories in the order of the enumeration above.
    return static_cast<GeneralCategory>(utf8proc_category(static_cast<utf8proc_int32_t>(codePoint)));
}

size_t CountTextElements(std::string_view utf8) {
    size_t count = 0;
    utf8proc_int32_t state = 0;
    utf8proc_int32_t previous = -1;
    size_t index = 0;
    while (index < utf8.size()) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + index),
                                                         static_cast<utf8proc_ssize_t>(utf8.size() - index), &cp);
        if (length <= 0) {
            // A malformed byte stands alone.
            ++count;
            ++index;
            previous = -1;
            state = 0;
            continue;
        }
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, cp, &state)) ++count;
        previous = cp;
        index += static_cast<size_t>(length);
    }
    return count;
}

std::string_view UnicodeVersion() { return utf8proc_unicode_version(); }

} // namespace Pelloran::Platform::Crypto::Unicode
