/*
 * Decides whether a typed name may be used and produces its stored spelling. TryNormalize first
 * runs NormalizeWhitespace, then checks length, characters and the presence of a letter or digit,
 * in that order, and stops at the first failure. Everything after the first step works on the
 * normalised text.
 */
#include "core/profile/player_name_policy.h"

#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/crypto/unicode_normalization.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;
namespace Unicode = Platform::Crypto::Unicode;
using Unicode::GeneralCategory;

namespace {

// Covers letters, decimal digits and letter-like numbers such as a Roman numeral sign; other
// numerals, such as a superscript two, fall to the default and are refused.
bool IsLetterOrDigit(GeneralCategory category) {
    switch (category) {
    case GeneralCategory::Lu:
    case GeneralCategory::Ll:
    case GeneralCategory::Lt:
    case GeneralCategory::Lm:
    case GeneralCategory::Lo:
    case GeneralCategory::Nd:
    case GeneralCategory::Nl: return true;
    default: return false;
    }
}

bool IsAllowed(char32_t c) {
    switch (c) {
    case U' ':
    case U'\'':
    case U'-':
    case U'.':
    case U'_':
    // The middle dot and the katakana middle dot, used as separators in names written in Chinese
    // or Japanese.
    case U'\u00B7':
    case U'\u30FB': return true;
    default: break;
    }
    const GeneralCategory category = Unicode::CategoryOf(c);
    // Combining marks pass because NFC cannot merge each one into its base letter, but they do not
    // count as a letter when the name is checked for one.
    return IsLetterOrDigit(category) || category == GeneralCategory::Mn || category == GeneralCategory::Mc ||
           category == GeneralCategory::Me;
}

void Fail(std::string& errorCode, std::string& message, std::string_view code, std::string text) {
    errorCode = std::string(code);
    message = std::move(text);
}

} // namespace

std::string PlayerNamePolicy::NormalizeWhitespace(std::string_view rawName) {
    if (Text::IsBlank(rawName)) return {};
    std::string normalized;
    // Text that cannot be normalised gives the same empty result as a blank name.
    if (!Unicode::TryNormalizeNfc(rawName, normalized)) return {};
    const std::u32string characters = Text::DecodeUtf8(Text::Trim(normalized));
    std::string out;
    bool inSpace = false;
    for (char32_t c : characters) {
        // Must come before the white space test: a tab or line break is both, and inside a name it
        // rejects the whole text instead of becoming a blank.
        if (Unicode::CategoryOf(c) == GeneralCategory::Cc) return {};
        if (Text::IsWhiteSpace(c)) {
            inSpace = true;
            continue;
        }
        // The blank is written only once the next visible character arrives, so "Ann", three
        // blanks and "Lee" give "Ann Lee".
        if (inSpace) out += ' ';
        inSpace = false;
        Text::AppendUtf8(out, c);
    }
    return Text::Trim(out);
}

bool PlayerNamePolicy::TryNormalize(std::string_view rawName, std::string& normalizedName, std::string& errorCode,
                                    std::string& message) {
    errorCode.clear();
    message.clear();
    normalizedName = NormalizeWhitespace(rawName);
    // Blank input, unusable encoding and control characters all arrive here as empty and share
    // this one error.
    if (normalizedName.empty()) {
        Fail(errorCode, message, "name-empty", "請輸入玩家名字。");
        return false;
    }
    // Counts what a reader sees as characters, not bytes: 12 Chinese characters take 36 bytes in
    // UTF-8 and still pass.
    if (Unicode::CountTextElements(normalizedName) > static_cast<size_t>(MaxTextElements)) {
        Fail(errorCode, message, "name-too-long",
             Platform::NumberFormat::Composite("名字最多 {0} 個字。", {MaxTextElements}));
        return false;
    }
    bool letterOrDigit = false;
    for (char32_t c : Text::DecodeUtf8(normalizedName)) {
        if (!IsAllowed(c)) {
            Fail(errorCode, message, "name-invalid-character", "名字只能使用中英文字、數字、空格與常用分隔符號。");
            return false;
        }
        letterOrDigit = letterOrDigit || IsLetterOrDigit(Unicode::CategoryOf(c));
    }
    // Catches names made of separators alone, such as "-_-", where each character is allowed.
    if (!letterOrDigit) {
        Fail(errorCode, message, "name-missing-letter", "名字至少需要一個文字或數字。");
        return false;
    }
    return true;
}

} // namespace Pelloran::Core::Profile
