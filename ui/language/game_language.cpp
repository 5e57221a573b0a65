/*
 * Holds one process-wide selected language and turns source texts and numbers into what that
 * language shows. Lookups go through Table, which tries to load a language's file once and
 * remembers the outcome, a failure included, until SetTableRoot clears it. Whatever finds no
 * translation falls back to the source text. Format and TranslateNumbers also pass a translated
 * template through Fits before using it, so a bad table entry shows source words and not a broken
 * sentence.
 */
#include "ui/language/game_language.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/text.h"
#include "platform/storage/stored_settings.h"
#include "ui/language/translation_table.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

namespace {

using Platform::NumberFormat::FormatArg;

struct State {
    std::string current{GameLanguage::SourceCode};
    // Empty means the root of the default asset database, asked for each time a table is loaded.
    std::optional<std::filesystem::path> root;
    // Borrowed: whoever sets it keeps it alive until it is replaced. Null makes Settings() use the
    // default file store.
    Platform::Storage::IStoredSettings* settings = nullptr;
    // A language whose table was looked for, with the table or null when it is missing or malformed.
    std::map<std::string, std::unique_ptr<TranslationTable>, std::less<>> tables;
};

// The state is built on the first call, so code that runs during static initialisation can use it
// too.
State& S() {
    static State state;
    return state;
}

Platform::Storage::IStoredSettings& Settings() {
    if (S().settings) return *S().settings;
    return Platform::Storage::FileStoredSettings::Default();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A translation fits when it formats with the arguments and refers to the very values the source does.
bool Fits(std::string_view translated, std::string_view source, const std::vector<FormatArg>& args, std::string& out) {
    // The indices are compared as sets, so a translation may reorder or repeat them: "{1} / {0}"
    // fits "{0}: {1}", while one that drops {1} does not. Malformed braces on either side give no
    // set and count as no fit. The caller may use `out` only when the result is true.
    const auto wanted = TranslationTable::PlaceholderIndices(source);
    const auto given = TranslationTable::PlaceholderIndices(translated);
    if (!wanted || !given || *wanted != *given) return false;
    return Platform::NumberFormat::TryComposite(translated, args, out, GameLanguage::NumberSeparators());
}

// A number as the source texts write it ("1,280", "2.5"); anything else (a date, a version) is no
// number to rewrite.
bool IsInvariantNumber(std::string_view text) {
    // Only the first point splits the text, so "1.2.3" leaves the fraction "2.3", and its second
    // point fails the digit test.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit)) return false;
    }
    if (whole.empty()) return false;
    const size_t comma = whole.find(',');
    if (comma == std::string_view::npos) return std::all_of(whole.begin(), whole.end(), IsDigit);
    // The first group has one to three digits, so ",280" and "1280,000" are rejected here.
    if (comma == 0 || comma > 3) return false;
    for (size_t i = 0; i < whole.size(); ++i) {
        // After the first comma, each fourth character must be a comma and the others digits. In
        // "1,234,567" the first comma is at 1, which puts the next at 5.
        const bool mark = i >= comma && (i - comma) % 4 == 0;
        if (mark ? whole[i] != ',' : !IsDigit(whole[i])) return false;
    }
    // The last group must be complete: "1,280" leaves 5 - 1 = 4 characters from the comma on and
    // passes, "12,34" leaves 5 - 2 = 3 and fails.
    return (whole.size() - comma) % 4 == 0;
}

bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where the number starting at `at` ends: digits, with a point or grouping comma between two digits
// kept inside.
size_t NumberEnd(std::string_view text, size_t at) {
    // A mark is taken in only when a digit follows, so "3." ends before its point. "1.2.3" is
    // taken whole, which lets IsInvariantNumber reject all of it; stopping after "1.2" would
    // rewrite part of a version. Callers start on a digit, so the end lies past `at` and their
    // loops move on.
    size_t j = at;
    while (j < text.size() &&
           (IsDigit(text[j]) || ((text[j] == '.' || text[j] == ',') && j + 1 < text.size() && IsDigit(text[j + 1]))))
        ++j;
    return j;
}

// The number text[at, end) in the selected language's marks. One glued to a letter before it ("v1.2",
// "oc-s1.5") is part of a name and stays.
std::string ShownNumber(std::string_view text, size_t at, size_t end) {
    const std::string_view number = text.substr(at, end - at);
    // Only ASCII letters count as glue. A Han character before the number ends in a byte outside
    // that range, so the number after it is still rewritten.
    if ((at > 0 && IsLatinLetter(text[at - 1])) || !IsInvariantNumber(number)) return std::string(number);
    return Platform::NumberFormat::WithSeparators(number, GameLanguage::NumberSeparators());
}

// Whether the text holds a Han character, that is a word of the source language left to translate.
bool HasHan(std::string_view text) {
    // NextCodePoint moves `i` forward. Kana, Hangul and full-width punctuation lie outside the
    // tested range, so a text with only those counts as having no Han.
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Platform::Text::NextCodePoint(text, i);
        if (c >= 0x3400 && c <= 0x9FFF) return true;
    }
    return false;
}

} // namespace

// Refers to the live state, so its value changes with the next Select. Copy it to compare the
// language before and after.
const std::string& GameLanguage::Current() { return S().current; }

// Codes and Names are matched by index, so a language must stand at the same position in both.
std::string_view GameLanguage::CurrentName() {
    for (size_t i = 0; i < Codes.size(); ++i)
        if (Codes[i] == S().current) return Names[i];
    return Names[0];
}

bool GameLanguage::Supports(std::string_view code) {
    return std::find(Codes.begin(), Codes.end(), code) != Codes.end();
}

void GameLanguage::Select(std::string_view code) {
    // The new string is made before the old one is replaced, so `code` may be a view of Current()
    // itself.
    S().current = Supports(code) ? std::string(code) : std::string(SourceCode);
    // The result is not needed. The call reads the table now, so the cost and any log message come
    // at selection and not at the first text shown.
    Table(S().current);
}

const TranslationTable* GameLanguage::Table(std::string_view code) {
    // Codes outside the supported list stop here and never become part of a file path.
    if (code == SourceCode || !Supports(code)) return nullptr;
    State& s = S();
    // A null entry is a hit as well: a missing or malformed table is neither searched for nor
    // logged again for each text.
    if (auto it = s.tables.find(code); it != s.tables.end()) return it->second.get();
    const std::filesystem::path root = s.root ? *s.root : Platform::AssetDatabase::Default().Root();
    std::string error;
    std::optional<TranslationTable> table = TranslationTable::Load(root, code, error);
    if (!table) {
        // Load leaves the error empty when the file could not be opened and fills it when parsing
        // failed, which tells the two cases apart.
        if (!error.empty())
            Platform::Log::Error("Translation table is malformed, showing the source texts: " + error);
        else
            Platform::Log::Warning("No translation table for " + std::string(code) + " at " +
                                   TranslationTable::FileFor(root, code).string() + "; showing the source texts.");
    }
    // The entry is made even when loading failed and then stays null, which is how the failure is
    // remembered.
    auto& slot = s.tables[std::string(code)];
    if (table) slot = std::make_unique<TranslationTable>(std::move(*table));
    return slot.get();
}

// Destroys the loaded tables, so pointers from Table, and strings found through them, must not be
// kept across this call. The next lookup loads from the new root.
void GameLanguage::SetTableRoot(std::filesystem::path root) {
    S().root = std::move(root);
    S().tables.clear();
}

void GameLanguage::UseSettings(Platform::Storage::IStoredSettings* settings) { S().settings = settings; }

std::string GameLanguage::LoginLocale() { return Settings().GetString(LoginLocaleKey).value_or(std::string()); }

void GameLanguage::SetLoginLocale(std::string_view code) {
    if (!Supports(code)) return;
    auto& settings = Settings();
    // With nothing stored, the left side is an empty optional and differs from any code, so a
    // first choice is written. An equal code skips both the write and the save.
    if (settings.GetString(LoginLocaleKey) == std::optional<std::string>(std::string(code))) return;
    settings.SetString(LoginLocaleKey, code);
    settings.Save();
}

// Each candidate must be a supported code, so an empty or unknown one passes the choice on: "" and
// "ja" give "ja". The stored settings are read only when both arguments fail. Nothing is selected
// here; that is left to Select.
std::string GameLanguage::ForLanguages(std::string_view interfaceLanguage, std::string_view commanderLanguage) {
    if (Supports(interfaceLanguage)) return std::string(interfaceLanguage);
    if (Supports(commanderLanguage)) return std::string(commanderLanguage);
    if (std::string stored = LoginLocale(); Supports(stored)) return stored;
    return std::string(SourceCode);
}

// The match is by text alone, so a player who typed exactly the default name also sees it
// translated.
std::string GameLanguage::PlayerName(std::string_view name) {
    return name == DefaultCommanderName ? Translate(name) : std::string(name);
}

std::string GameLanguage::Translate(std::string_view text) {
    if (text.empty() || S().current == SourceCode) return std::string(text);
    const TranslationTable* table = Table(S().current);
    if (!table) return std::string(text);
    // The key is the whole source text, byte for byte; a differing space or line break finds
    // nothing. The result is copied out, so it outlives the table.
    const std::string* found = table->Find(text);
    return found ? *found : std::string(text);
}

std::string GameLanguage::Format(std::string_view templateText, const std::vector<FormatArg>& args) {
    const std::string translated = Translate(templateText);
    std::string out;
    // An unchanged text means the source language or no translation, and the fit test is skipped.
    // After a failed fit `out` is ignored and the source template is filled afresh.
    if (translated != templateText && Fits(translated, templateText, args, out)) return out;
    return Platform::NumberFormat::Composite(templateText, args, NumberSeparators());
}

Platform::NumberFormat::Separators GameLanguage::NumberSeparators() {
    // "1,280.5" becomes "1.280,5". For the other languages the default value stands for the
    // invariant marks, and Numbers and ShowNumbersIn compare against it to skip their work.
    if (S().current == "vi") return {'.', ','};
    return {};
}

std::string GameLanguage::Number(int64_t value, std::string_view format) {
    return Platform::NumberFormat::WithSeparators(Platform::NumberFormat::Format(value, format), NumberSeparators());
}

std::string GameLanguage::Number(double value, std::string_view format) {
    return Platform::NumberFormat::WithSeparators(Platform::NumberFormat::Format(value, format), NumberSeparators());
}

// Without this overload a float would be widened to double before Format received it.
std::string GameLanguage::Number(float value, std::string_view format) {
    return Platform::NumberFormat::WithSeparators(Platform::NumberFormat::Format(value, format), NumberSeparators());
}

std::string GameLanguage::Spaced(std::string_view text) {
    const std::string& code = S().current;
    if (code != "zh-Hant" && code != "zh-Hans" && code != "ja") return std::string(text);
    std::string out;
    // Going byte by byte is enough: in UTF-8 the space byte never occurs inside a longer
    // character.
    for (const char c : text) {
        if (c == ' ')
            out += "\u3000";
        else
            out += c;
    }
    return out;
}

std::string GameLanguage::TranslateNumbers(std::string_view text) {
    if (text.empty() || S().current == SourceCode) return std::string(text);
    const TranslationTable* table = Table(S().current);
    if (!table) return std::string(text);
    // A translation of the exact text wins, and its numbers are shown as the table has them.
    if (const std::string* found = table->Find(text)) return *found;
    std::string templateText;
    std::vector<FormatArg> numbers;
    for (size_t i = 0; i < text.size();) {
        if (IsDigit(text[i])) {
            const size_t end = NumberEnd(text, i);
            // The index is the count of numbers so far: "造成 1,280 點傷害 3 次" becomes "造成 {0} 點傷害 {1}
            // 次". Equal numbers still get separate indices, so table keys must number them by
            // position.
            templateText += "{" + std::to_string(numbers.size()) + "}";
            // The number goes in as text that already has its marks. A glued one is also cut out,
            // so "v1.2" is looked up as "v{0}" and comes back unchanged.
            numbers.emplace_back(ShownNumber(text, i, end));
            i = end;
            continue;
        }
        // A literal brace is doubled so that it is not read as a placeholder. Table keys need the
        // same doubled form.
        if (text[i] == '{' || text[i] == '}') templateText += text[i];
        templateText += text[i++];
    }
    if (numbers.empty()) return std::string(text);
    const std::string* found = table->Find(templateText);
    std::string out;
    if (found && Fits(*found, templateText, numbers, out)) return out;
    // A text of numbers and signs alone ("12.5%", "1,280 / 2,000") has nothing but its marks to translate.
    return HasHan(text) ? std::string(text) : Numbers(text);
}

std::string GameLanguage::Numbers(std::string_view text) {
    if (NumberSeparators() == Platform::NumberFormat::Separators{}) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            out += text[i++];
            continue;
        }
        const size_t end = NumberEnd(text, i);
        out += ShownNumber(text, i, end);
        i = end;
    }
    return out;
}

// Run this once on freshly written text. In Vietnamese "1,280" becomes "1.280", and a second pass
// would read that as a decimal and turn it back.
void GameLanguage::ShowNumbersIn(std::string& text) {
    if (NumberSeparators() == Platform::NumberFormat::Separators{}) return;
    text = Numbers(text);
}

std::string GameLanguage::SkillDescription(std::string_view text) {
    if (text.empty() || S().current == SourceCode) return std::string(text);
    if (const TranslationTable* table = Table(S().current))
        if (const std::string* found = table->Find(text)) return *found;
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The carriage return is taken off so that the line can match its table key, then put back
        // after the translation.
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.remove_suffix(1);
        out += TranslateNumbers(line);
        if (cr) out += '\r';
        // The test comes after the piece is written, so the last line is kept without a break, and
        // a text ending in a break yields one empty last piece and keeps that break.
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

Platform::Canvas::Text& GameLanguage::FitLine(Platform::Canvas::Text& label, int32_t minimum) {
    const int32_t size = static_cast<int32_t>(label.FontSize());
    label.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Truncate);
    // The upper bound is the font size at the time of this call, so set the size first. With size
    // 18 and minimum 24 both bounds are 24, which keeps the range from turning over.
    label.SetBestFit(true, minimum, std::max(size, minimum));
    return label;
}

// Select changes only the state and loads the table, so call this after it to update the labels.
void GameLanguage::RefreshLabels(Platform::Canvas::Node* scope) { VexmoorText::ApplyLanguageUnder(scope); }

std::string GameLanguage::RemainingTime(int64_t minutes, std::string_view endedText) {
    if (minutes < 0) return {};
    if (minutes == 0) return Translate(endedText);
    // Minutes beyond the full hour are dropped: 1500 gives 1 day 01 hour, 1499 gives 1 day 00
    // hours.
    if (minutes >= 1440) return Format("剩餘 {0} 天 {1:00} 小時", minutes / 1440, (minutes % 1440) / 60);
    return Format("剩餘 {0} 小時 {1} 分鐘", minutes / 60, minutes % 60);
}

// The rows follow the order of Codes, and an unknown code gets the first row. The words are
// static, so the reference and its views stay valid.
const std::array<std::string_view, 4>& GameLanguage::CommanderWords(std::string_view code) {
    // untranslated-text: every language's own suggestions, shown as they are. With the number they stay
    // within the twelve characters a commander name may have.
    static const std::array<std::array<std::string_view, 4>, 6> words = {{
        {"星航者", "觀星使", "守塔人", "曙光艦長"},
        {"星航者", "观星使", "守塔人", "曙光舰长"},
        {"Starfarer", "Stargazer", "Warden", "Voyager"},
        {"星渡り", "星読み", "塔守", "暁の艦長"},
        {"별항해자", "별지기", "탑지기", "새벽함장"},
        {"SaoBăng", "TinhVân", "HảiĐăng", "DuHành"},
    }};
    for (size_t i = 0; i < Codes.size(); ++i)
        if (Codes[i] == code) return words[i];
    return words[0];
}

std::string GameLanguage::RandomCommanderName(std::string_view code, std::mt19937& random) {
    const auto& words = CommanderWords(code);
    // Both bounds are inclusive: 0 to 3 covers the four words of a row, and the number has three
    // digits every time.
    std::uniform_int_distribution<int32_t> word(0, 3), number(100, 999);
    // Drawn in its own statement so that the word comes before the number. Inside one expression
    // the order of the two draws would be open, and a seeded generator could give another name.
    const int32_t w = word(random);
    return std::string(words[static_cast<size_t>(w)]) + std::to_string(number(random));
}

std::string GameLanguage::RandomCommanderName(std::string_view code) {
    // Seeded once, on the first call, and shared by later ones.
    static std::mt19937 random{std::random_device{}()};
    return RandomCommanderName(code, random);
}

} // namespace Pelloran::UI
