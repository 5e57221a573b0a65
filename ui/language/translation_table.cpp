/*
 * Reads a language's tab-separated file into a map from source text to translation. Load opens the
 * file and hands its content to Parse, which accepts all of it or nothing: one bad line rejects
 * the table, with its number in the error. Find then looks up unescaped texts. PlaceholderIndices
 * stands apart from the map and lets callers compare the placeholders of two templates.
 */
#include "ui/language/translation_table.h"

#include <fstream>
#include <sstream>

#include "platform/base/utf8_strict.h"

namespace Pelloran::UI {

namespace {

bool Unescape(std::string_view field, std::string& out, std::string& what) {
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 == field.size()) {
            what = "a backslash ends the text";
            return false;
        }
        // Steps onto the character after the backslash and so consumes both. An escaped backslash
        // followed by n therefore stays a backslash and an n and does not become a line break.
        switch (field[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        case '\\': out += '\\'; break;
        default: what = std::string("unknown escape \\") + field[i]; return false;
        }
    }
    return true;
}

} // namespace

std::optional<TranslationTable> TranslationTable::Parse(std::string_view content, std::string_view fileName,
                                                        std::string& error) {
    error.clear();
    TranslationTable table;
    // Kept only to name the earlier line when a source text appears twice.
    std::map<std::string, size_t, std::less<>> firstLine;
    // A byte order mark left in place would become part of the first source text, or keep a
    // leading # from being seen.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    size_t lineNumber = 0;
    size_t start = 0;
    auto fail = [&](const std::string& what) {
        error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (start < content.size()) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++lineNumber;
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        // For a last line without a break this goes one past the content's size, which ends the
        // loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Platform::Utf8Strict::DecodeError bad;
        if (!Platform::Utf8Strict::Validate(line, bad)) return fail("not UTF-8: " + bad.Description);
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return fail("expected a source text, a tab and its translation");
        if (line.find('\t', tab + 1) != std::string_view::npos) return fail("more than one tab");
        std::string source, translation, what;
        // Unescaping comes after the split, so a tab written as \t inside a text is not taken for
        // the separator.
        if (!Unescape(line.substr(0, tab), source, what)) return fail(what);
        if (!Unescape(line.substr(tab + 1), translation, what)) return fail(what);
        if (source.empty()) return fail("the source text is empty");
        if (translation.empty()) return fail("the translation is empty");
        // Compared after unescaping, so two spellings of the same text count as duplicates.
        if (auto it = firstLine.find(source); it != firstLine.end())
            return fail("the source text is already on line " + std::to_string(it->second));
        // Copies the source text, so it has to come before the next line moves it away.
        firstLine.emplace(source, lineNumber);
        table.entries_.emplace(std::move(source), std::move(translation));
    }
    return table;
}

std::filesystem::path TranslationTable::FileFor(const std::filesystem::path& assetRoot, std::string_view code) {
    return assetRoot / "Localization" / (std::string(code) + ".tsv");
}

std::optional<TranslationTable> TranslationTable::Load(const std::filesystem::path& assetRoot, std::string_view code,
                                                       std::string& error) {
    // No table with an empty error tells the caller that the file could not be opened, as opposed
    // to being malformed.
    error.clear();
    const std::filesystem::path file = FileFor(assetRoot, code);
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), file.string(), error);
}

// The result points into the map and is valid only as long as the table's entries are.
const std::string* TranslationTable::Find(std::string_view source) const {
    auto it = entries_.find(source);
    return it == entries_.end() ? nullptr : &it->second;
}

// Collects each index once and gives nothing for malformed braces. Doubled braces are literal, so
// "{{0}}" has no index, and "{1:00}" gives 1 because what follows the index is not examined.
std::optional<std::set<int32_t>> TranslationTable::PlaceholderIndices(std::string_view t) {
    std::set<int32_t> indices;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '}') {
            if (i + 1 < t.size() && t[i + 1] == '}') {
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (t[i] != '{') continue;
        if (i + 1 < t.size() && t[i + 1] == '{') {
            ++i;
            continue;
        }
        const size_t close = t.find('}', i);
        if (close == std::string_view::npos) return std::nullopt;
        size_t j = i + 1;
        int64_t index = 0;
        while (j < close && t[j] == ' ') ++j;
        // Reading stops once the index reaches 1000000, so it stays below 10000000 and fits the
        // 32-bit cast however many digits follow.
        const size_t digits = j;
        while (j < close && t[j] >= '0' && t[j] <= '9' && index < 1000000) index = index * 10 + (t[j++] - '0');
        // Braces without a leading number, such as "{}" or "{name}", make the whole template
        // malformed.
        if (j == digits) return std::nullopt;
        indices.insert(static_cast<int32_t>(index));
        i = close;
    }
    return indices;
}

} // namespace Pelloran::UI
