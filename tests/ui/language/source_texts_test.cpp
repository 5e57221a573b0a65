// Every Traditional Chinese text literal of the game's code has a translation in each of the five
// tables, and the tables themselves are sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/ui/language/translation_checks.h"
#include "ui/language/game_language.h"
#include "ui/language/translation_table.h"

namespace Pelloran::UI {
namespace {

namespace fs = std::filesystem;
using namespace Testing;

// The cast matters because std::isalnum is undefined for negative values, and the bytes of UTF-8
// text are negative where char is signed.
bool IsIdentifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The -1 for anything but a hex digit is what ends the digit run of a \x escape in StringLiterals.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// For joined literals, the line is that of the first piece's opening quote.
struct Literal {
    std::string text;
    int line = 0;
};

// The string literals of a C++ file, adjacent ones joined, outside comments. A comment holding
// "untranslated-text" leaves out the literals from there to the end of the statement.
std::vector<Literal> StringLiterals(std::string_view s) {
    std::vector<Literal> out;
    // The literal still being joined. It stays open across whitespace and ordinary comments, since
    // neither may come between adjacent pieces and end them; any other token flushes it.
    std::optional<Literal> pending;
    bool exempt = false;
    int line = 1;
    // Ends the current literal. An exempt one is dropped here rather than when it is read, so the
    // exemption must still be set when its last literal is flushed.
    auto flush = [&] {
        if (pending && !exempt) out.push_back(*pending);
        pending.reset();
    };
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (s.compare(i, 2, "//") == 0 || s.compare(i, 2, "/*") == 0) {
            const bool block = s[i + 1] == '*';
            // A line comment stops before its newline, which the main loop then counts. A block
            // comment is consumed with its closing mark, so its newlines are counted below. An
            // unclosed comment runs to the end of the text.
            size_t end = s.find(block ? "*/" : "\n", i + 2);
            end = end == std::string_view::npos ? s.size() : end + (block ? 2 : 0);
            const std::string_view comment = s.substr(i, end - i);
            if (comment.find("untranslated-text") != std::string_view::npos) {
                // A literal finished before the marker is not covered by it, so it is emitted
                // before the exemption starts.
                flush();
                exempt = true;
            }
            line += static_cast<int>(std::count(comment.begin(), comment.end(), '\n'));
            i = end;
        } else if (c == '"') {
            // The R must begin the token or follow an encoding prefix (LR, uR, UR, u8R). In a
            // longer name that merely ends in R, the quote opens an ordinary literal.
            const bool raw = i > 0 && s[i - 1] == 'R' &&
                             (i < 2 || !IsIdentifier(s[i - 2]) || s[i - 2] == '8' || s[i - 2] == 'L' ||
                              s[i - 2] == 'u' || s[i - 2] == 'U');
            // Taken before the text is read, because a raw literal may span lines and advance the
            // counter.
            const int start = line;
            std::string text;
            if (raw) {
                const size_t open = s.find('(', i);
                // The delimiter between the quote and the parenthesis is part of the end mark:
                // R"x(原"樣)x" closes at )x", so the quote inside stays text.
                const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                const size_t end = s.find(close, open);
                text = std::string(s.substr(open + 1, end - open - 1));
                line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                i = end + close.size();
            } else {
                size_t j = i + 1;
                // An escape is consumed together with its backslash, so \" does not end the
                // literal.
                while (j < s.size() && s[j] != '"') {
                    if (s[j] != '\\') {
                        text += s[j++];
                        continue;
                    }
                    const char e = s[j + 1];
                    j += 2;
                    switch (e) {
                    case 'n': text += '\n'; break;
                    case 't': text += '\t'; break;
                    case 'r': text += '\r'; break;
                    case '0': text += '\0'; break;
                    case 'x': {
                        char32_t v = 0;
                        // As in C++, \x takes every hex digit that follows. The result is one
                        // byte, so a character of several UTF-8 bytes needs several such escapes.
                        while (j < s.size() && HexValue(s[j]) >= 0)
                            v = v * 16 + static_cast<char32_t>(HexValue(s[j++]));
                        text += static_cast<char>(v);
                        break;
                    }
                    case 'u':
                    case 'U': {
                        char32_t v = 0;
                        for (int k = 0; k < (e == 'u' ? 4 : 8); ++k)
                            v = v * 16 + static_cast<char32_t>(HexValue(s[j++]));
                        Platform::Text::AppendUtf8(text, v);
                        break;
                    }
                    default: text += e;
                    }
                }
                i = j + 1;
            }
            if (pending)
                pending->text += text;
            else
                pending = Literal{std::move(text), start};
        } else if (c == '\'') {
            // A digit separator (1'000) or a character literal.
            if (i > 0 && IsIdentifier(s[i - 1]) && s[i - 1] != 'u' && s[i - 1] != 'U' && s[i - 1] != 'L' &&
                s[i - 1] != '8') {
                // Only the separator is skipped. Read as an opening quote, it would swallow the
                // code up to the next apostrophe. The letters u, U, L and the 8 of u8 are left out
                // of the test because they can prefix a character literal.
                ++i;
                continue;
            }
            // Skipping the whole character literal keeps '"' from opening a string and ';' from
            // ending an exemption.
            size_t j = i + 1;
            while (j < s.size() && s[j] != '\'') j += s[j] == '\\' ? 2 : 1;
            flush();
            i = j + 1;
        } else {
            // Flushing comes before the exemption is lifted; the other way round, the last literal
            // of an exempt statement would be reported.
            flush();
            if (c == ';') exempt = false;
            ++i;
        }
    }
    // A literal that ends the text has no later token to flush it.
    flush();
    return out;
}

struct SourceText {
    std::string text;
    std::string where;
};

// Every Traditional Chinese literal of the game's code, first place of each, in file order.
std::vector<SourceText> SourceTexts() {
    std::vector<SourceText> texts;
    std::map<std::string, size_t> seen;
    for (const char* folder : {"core", "audio", "ui", "visuals", "screens", "shell", "app"}) {
        const fs::path dir = SourceRoot() / folder;
        // The directory iterator throws on a missing folder, so one that does not exist is passed
        // over.
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() &&
                (ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc" || ext == ".inc"))
                files.push_back(entry.path());
        }
        // Directory iteration has no specified order; sorting keeps the first place of a repeated
        // text, and so the report, the same on every machine.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            for (Literal& literal : StringLiterals(content.str())) {
                // Any Han character counts, Japanese kanji included, which is why a name such as
                // 日本語 needs the exemption marker.
                if (!HasHan(literal.text) || seen.count(literal.text)) continue;
                // The text is copied into the set of seen ones before the next statement moves it
                // away.
                seen.emplace(literal.text, texts.size());
                texts.push_back({std::move(literal.text),
                                 fs::relative(file, SourceRoot()).string() + ":" + std::to_string(literal.line)});
            }
        }
    }
    return texts;
}

TEST(SourceTexts, TheScannerFindsLiteralsOutsideCommentsAndExemptions) {
    const std::string code = "auto a = \"設定\"; // \"註解\"\n"
                             "/* \"區塊\" */ auto b = \"前\" \"後\";\n"
                             "auto c = R\"x(原\"樣)x\"; int d = 1'000; char e = '\"';\n"
                             "// untranslated-text: names\n"
                             "const char* f[] = {\"日本語\",\n \"한국어\"};\n"
                             "auto g = \"\\u8A2D\\n定\"; auto h = u8\"英\";\n";
    std::vector<std::string> texts;
    std::vector<int> lines;
    for (const Literal& l : StringLiterals(code)) {
        texts.push_back(l.text);
        lines.push_back(l.line);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"設定", "前後", "原\"樣", "設\n定", "英"}));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 7, 7}));
}

TEST(SourceTexts, EveryTableLoadsAndKeepsThePlaceholdersOfItsSources) {
    for (std::string_view code : TranslatedCodes()) {
        std::string error;
        const auto table = TranslationTable::Load(SourceRoot() / "assets", code, error);
        // Fatal, since the loop below dereferences the table.
        ASSERT_TRUE(table) << code << ": " << (error.empty() ? "no table" : error);
        for (const auto& [source, translation] : table->Entries()) {
            const auto wanted = TranslationTable::PlaceholderIndices(source);
            if (!wanted) continue; // braces that are text, not placeholders
            EXPECT_EQ(TranslationTable::PlaceholderIndices(translation), wanted)
                << code << ": the translation of \"" << Escaped(source) << "\" does not keep its placeholders";
        }
    }
}

TEST(SourceTexts, EveryTraditionalChineseLiteralOfTheCodeIsInEveryTable) {
    const std::vector<SourceText> texts = SourceTexts();
    // Without this, a wrong source root would find nothing to check and the test would pass.
    ASSERT_FALSE(texts.empty()) << "no source texts found under " << SourceRoot();
    std::ostringstream report;
    size_t missing = 0;
    for (std::string_view code : TranslatedCodes()) {
        std::string error;
        const auto table = TranslationTable::Load(SourceRoot() / "assets", code, error);
        ASSERT_TRUE(table) << code << ": " << error;
        std::ostringstream lines;
        size_t count = 0;
        for (const SourceText& t : texts) {
            if (table->Find(t.text)) continue;
            lines << "# " << t.where << "\n" << Escaped(t.text) << "\t\n";
            ++count;
        }
        // Complete tables stay out of the report.
        if (count == 0) continue;
        missing += count;
        report << "\n"
               << TranslationTable::FileFor("assets", code).string() << " lacks " << count
               << " source texts (where each is, then the text and a tab: fill in the translation):\n"
               << lines.str();
    }
    // Checked once after the loop, so a single run lists the gaps of all tables.
    EXPECT_EQ(missing, 0u) << "Untranslated texts in the code:" << report.str();
}

} // namespace
} // namespace Pelloran::UI
