#pragma once

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/number_format.h"

namespace Pelloran::Platform::Storage {
class IStoredSettings;
}
namespace Pelloran::Platform::Canvas {
class Node;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::UI {

class TranslationTable;

// The interface language and the translation of every player-facing text. Source texts are
// Traditional Chinese; the other languages read their tables (see TranslationTable). Main thread only.
struct GameLanguage {
    static constexpr std::array<std::string_view, 6> Codes = {"zh-Hant", "zh-Hans", "en", "ja", "ko", "vi"};
    // untranslated-text: each language's own name
    static constexpr std::array<std::string_view, 6> Names = {"繁體中文", "简体中文", "English",
                                                              "日本語",   "한국어",   "Tiếng Việt"};
    static constexpr std::string_view SourceCode = "zh-Hant";
    static constexpr std::string_view LoginLocaleKey = "Vexmoor.LoginLocale";

    static const std::string& Current();
    static std::string_view CurrentName();
    // Selects a language; a code that is not one of the six selects zh-Hant. Its table is read on
    // first selection.
    static void Select(std::string_view code);
    static bool Supports(std::string_view code);

    // The stored login language, empty when none is stored.
    static std::string LoginLocale();
    // Stores a supported code when it differs from the stored one; anything else is ignored.
    static void SetLoginLocale(std::string_view code);
    // The profile's interface language, else its commander language, else the stored login language,
    // else zh-Hant. It reads the two fields by name, so the language layer needs nothing of the
    // player profile's component.
    template <typename Profile>
    static std::string ForProfile(const Profile& profile) {
        return ForLanguages(profile.Settings.InterfaceLanguage, profile.CommanderLanguage);
    }
    static std::string ForLanguages(std::string_view interfaceLanguage, std::string_view commanderLanguage);

    // The source text in the selected language: itself for zh-Hant, an empty text or one without a
    // translation.
    static std::string Translate(std::string_view text);
    // A player's name as shown: the commander name every new profile starts with in the selected
    // language, any name a player chose as it stands.
    static std::string PlayerName(std::string_view name);
    // untranslated-text: the name a new profile starts with, stored as it stands
    static constexpr std::string_view DefaultCommanderName = "星核指揮官";
    // Translates the template and fills it, numbers written as Number does; the source template is
    // filled instead when the
    // translation does not take exactly the source's placeholders. A source template that does not
    // fit its arguments is a programming fault (ArgumentError).
    static std::string Format(std::string_view templateText,
                              const std::vector<Platform::NumberFormat::FormatArg>& args);
    template <class... Args>
    requires(!(std::is_same_v<std::remove_cvref_t<Args>, std::vector<Platform::NumberFormat::FormatArg>> ||
               ...)) static std::string Format(std::string_view templateText, Args&&... args) {
        return Format(templateText, std::vector<Platform::NumberFormat::FormatArg>{
                                        Platform::NumberFormat::FormatArg(std::forward<Args>(args))...});
    }
    // A number as the selected language writes it on screen: Vietnamese groups with "." and writes
    // "," for the point, the others the invariant way. Display only: saves, ids and server texts keep
    // Platform::NumberFormat's invariant text.
    static Platform::NumberFormat::Separators NumberSeparators();
    static std::string Number(int64_t value, std::string_view format);
    static std::string Number(int32_t value, std::string_view format) { return Number(int64_t{value}, format); }
    static std::string Number(double value, std::string_view format);
    static std::string Number(float value, std::string_view format);
    // A text a formatter wrote with invariant numbers ("1,280", "1.2K", "15.5%", "-3.5") as the
    // selected language writes them. What only looks like a number stays: a version "1.2.3", a time
    // "12:30", a badly grouped "12,34", one glued to a letter before it ("v1.2").
    static std::string Numbers(std::string_view text);
    // The same, over a text the caller keeps: untouched in a language that writes numbers the invariant
    // way, so a label refreshed every frame costs nothing there.
    static void ShowNumbersIn(std::string& text);
    // Separators and gaps the code puts between texts, written with ASCII spaces (" · ", " "): the
    // full-width space in Chinese and Japanese, as written, elsewhere.
    static std::string Spaced(std::string_view text);

    // A text with numbers in it: its direct translation, else the translation of its template with
    // every number as a positional placeholder and the numbers put back, else the source (with its
    // numbers in the language's marks when it has no Chinese word, as in "12.5%").
    static std::string TranslateNumbers(std::string_view text);
    // A multi-line skill text: its direct translation, else each line by TranslateNumbers, breaks kept.
    static std::string SkillDescription(std::string_view text);

    // Makes the label one line that shrinks to fit: horizontal overflow, vertical truncation, best fit
    // from the minimum up to its font size (or the minimum when that is larger).
    static Platform::Canvas::Text& FitLine(Platform::Canvas::Text& label, int32_t minimum);
    // Re-applies the selected language to every localised text under the scope (inactive ones
    // included), or to every one there is when the scope is null.
    static void RefreshLabels(Platform::Canvas::Node* scope = nullptr);

    // "剩餘 {0} 天 {1:00} 小時" from 1440 minutes, "剩餘 {0} 小時 {1} 分鐘" from 1, the translated
    // ended text at 0, empty when negative.
    static std::string RemainingTime(int64_t minutes, std::string_view endedText);
    // One of four suggestion words of the language followed by a number from 100 to 999.
    static std::string RandomCommanderName(std::string_view code);
    static std::string RandomCommanderName(std::string_view code, std::mt19937& random);
    static const std::array<std::string_view, 4>& CommanderWords(std::string_view code);

    // Where tables and the login language come from: the asset root of the default asset database and
    // the device's stored settings unless set (tests, preview roots). Setting either forgets the read
    // tables; a null settings store goes back to the device's.
    static void SetTableRoot(std::filesystem::path root);
    static void UseSettings(Platform::Storage::IStoredSettings* settings);
    // The table of a language, read on first use; null for zh-Hant or when missing or malformed.
    static const TranslationTable* Table(std::string_view code);
};

} // namespace Pelloran::UI
