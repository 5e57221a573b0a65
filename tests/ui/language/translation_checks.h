#pragma once

// What the translation checks share: where the sources are, what a Traditional Chinese text is, the
// table form a missing line is reported in, the glossaries the tables are held to, and the ways of
// writing spaces, numbers and levels each language keeps to.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"
#include "ui/language/game_language.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI::Testing {

inline const std::filesystem::path& SourceRoot() {
    static const std::filesystem::path root = std::filesystem::path(PELLORAN_TEST_FIXTURES).parent_path().parent_path();
    return root;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

inline bool HasHan(std::string_view s) {
    for (char32_t c : Platform::Text::DecodeUtf8(s))
        if (IsHan(c)) return true;
    return false;
}

// The table form of a source text, so that a missing line can be pasted into a table.
inline std::string Escaped(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && (i == 0 || i + 1 == s.size()))
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// A text with each run of digits (a point or comma between digits kept inside) as a positional
// placeholder, the form a table holds a text with numbers in.
inline std::string NumberTemplate(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    int index = 0;
    for (size_t i = 0; i < text.size();) {
        if (!digit(text[i])) {
            if (text[i] == '{' || text[i] == '}') out += text[i];
            out += text[i++];
            continue;
        }
        while (i < text.size() &&
               (digit(text[i]) || ((text[i] == '.' || text[i] == ',') && i + 1 < text.size() && digit(text[i + 1]))))
            ++i;
        out += "{" + std::to_string(index++) + "}";
    }
    return out;
}

// Every language with a table: all but the source language.
inline const std::vector<std::string_view>& TranslatedCodes() {
    static const std::vector<std::string_view> codes(GameLanguage::Codes.begin() + 1, GameLanguage::Codes.end());
    return codes;
}

// One term of a language's glossary: the source word, the forms it is rendered in, and the longer
// source words in which the same characters mean something else.
struct GlossaryTerm {
    std::string term;
    std::vector<std::string> renderings;
    std::vector<std::string> exceptions;
    int line = 0;
};

inline std::vector<std::string> SplitOn(std::string_view s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(separator, start);
        parts.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A glossary file: "term<TAB>rendering[|rendering...][<TAB>exception[|exception...]]" per line, '#'
// lines and blank lines skipped. On a malformed line it answers what it read and sets `error`.
inline std::vector<GlossaryTerm> ParseGlossary(std::string_view content, std::string& error) {
    std::vector<GlossaryTerm> terms;
    int number = 0;
    for (std::string line : SplitOn(content, '\n')) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = SplitOn(line, '\t');
        GlossaryTerm term{fields[0], fields.size() > 1 ? SplitOn(fields[1], '|') : std::vector<std::string>{},
                          fields.size() > 2 ? SplitOn(fields[2], '|') : std::vector<std::string>{}, number};
        const auto blank = [](const std::string& s) { return s.empty(); };
        if (fields.size() < 2 || fields.size() > 3 || term.term.empty() ||
            std::any_of(term.renderings.begin(), term.renderings.end(), blank) ||
            std::any_of(term.exceptions.begin(), term.exceptions.end(), blank)) {
            error = "line " + std::to_string(number) + ": not term<TAB>renderings[<TAB>exceptions]";
            return terms;
        }
        for (const std::string& exception : term.exceptions)
            if (exception.find(term.term) == std::string::npos) {
                error = "line " + std::to_string(number) + ": the exception \"" + exception + "\" does not hold \"" +
                        term.term + "\"";
                return terms;
            }
        terms.push_back(std::move(term));
    }
    return terms;
}

// Latin letters in lower case, the accented ones of the Latin-1, Extended-A and Vietnamese blocks
// included, so that "Đợt" at the start of a sentence matches "đợt".
inline std::string LowerLatin(std::string_view s) {
    std::string out;
    for (char32_t c : Platform::Text::DecodeUtf8(s)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c += 0x20;
        else if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177) || (c >= 0x1EA0 && c <= 0x1EF9)) &&
                 c % 2 == 0)
            c += 1;
        else if (c == 0x1A0 || c == 0x1AF)
            c += 1;
        Platform::Text::AppendUtf8(out, c);
    }
    return out;
}

// Whether the source holds the term where it means the glossary's word: once each exception word is
// taken out, the term is still there.
inline bool UsesTerm(std::string source, const GlossaryTerm& term) {
    for (const std::string& exception : term.exceptions)
        for (size_t at = source.find(exception); at != std::string::npos; at = source.find(exception, at))
            source.replace(at, exception.size(), "\x1f");
    return source.find(term.term) != std::string::npos;
}

// Every table line that uses a term without one of its renderings (Latin letters in any case), one
// message each.
inline std::vector<std::string> GlossaryBreaches(const TranslationTable& table,
                                                 const std::vector<GlossaryTerm>& terms) {
    std::vector<std::string> breaches;
    for (const GlossaryTerm& term : terms)
        for (const auto& [source, translation] : table.Entries()) {
            if (!UsesTerm(source, term)) continue;
            const std::string lower = LowerLatin(translation);
            const bool kept = std::any_of(term.renderings.begin(), term.renderings.end(), [&](const std::string& r) {
                return lower.find(LowerLatin(r)) != std::string::npos;
            });
            if (!kept)
                breaches.push_back("\"" + term.term + "\" is not rendered \"" + term.renderings.front() + "\" in \"" +
                                   Escaped(source) + "\" -> \"" + Escaped(translation) + "\"");
        }
    return breaches;
}

// Whether a language spaces its words with ordinary spaces, so that a full-width space has no place
// in it at all.
inline bool SpacesWordsWithOrdinarySpaces(std::string_view code) {
    return code == "en" || code == "vi" || code == "ko";
}

inline bool IsLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x1E00 && c <= 0x1EFF);
}

// Whether a translation holds a full-width space (U+3000) inside Latin text: anywhere, where words
// are spaced with ordinary spaces; else between two Latin letters, ordinary spaces around it aside.
inline bool HasFullWidthSpaceInLatinText(std::string_view text, bool wordsSpacedOrdinarily) {
    const std::u32string s = Platform::Text::DecodeUtf8(text);
    const auto blank = [](char32_t c) { return c == ' ' || c == 0x3000; };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != 0x3000) continue;
        if (wordsSpacedOrdinarily) return true;
        size_t before = i;
        size_t after = i + 1;
        while (before > 0 && blank(s[before - 1])) --before;
        while (after < s.size() && blank(s[after])) ++after;
        if (before > 0 && after < s.size() && IsLatinLetter(s[before - 1]) && IsLatinLetter(s[after])) return true;
    }
    return false;
}

// The literal numbers of a Vietnamese text written the English way: thousands grouped with a comma
// ("1,280" reads as 1.28) or a decimal point (a point followed by other than three digits).
// Placeholders are formatted at run time and are skipped.
inline std::vector<std::string> EnglishStyleNumbers(std::string_view text) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            i = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        if (!digit(i)) {
            ++i;
            continue;
        }
        size_t j = i;
        bool english = false;
        while (j < text.size() && (digit(j) || ((text[j] == ',' || text[j] == '.') && digit(j + 1)))) {
            if (digit(j)) {
                ++j;
                continue;
            }
            size_t k = j + 1;
            while (digit(k)) ++k;
            const bool grouping = k - j - 1 == 3;
            if (text[j] == ',' ? grouping : !grouping) english = true;
            j = k;
        }
        if (english) found.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return found;
}

// How often a text writes a level beside its number ("等級 3", "等級 {0}", "等級 —", "Lv.3"): the
// source's way when `source`, else the one form every table writes it in, "Lv." right before it.
inline int LevelMentions(std::string_view text, bool source) {
    const auto numberAt = [&](size_t i) {
        return i < text.size() &&
               (text[i] == '{' || (text[i] >= '0' && text[i] <= '9') || text.substr(i).starts_with("—"));
    };
    int count = 0;
    for (const std::string_view word : {std::string_view("Lv."), std::string_view("等級")}) {
        if (!source && word != "Lv.") continue;
        for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
            size_t after = at + word.size();
            if (word != "Lv." && after < text.size() && text[after] == ' ') ++after;
            if (numberAt(after)) ++count;
        }
    }
    return count;
}

} // namespace Pelloran::UI::Testing
