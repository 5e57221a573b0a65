#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Pelloran::UI {

// One language's translations, keyed by the Traditional Chinese source text.
//
// A table is the text resource "Localization/<code>": the UTF-8 file assets/Localization/<code>.tsv.
// Each line is a source text, one tab and its translation. Blank lines and lines starting with '#'
// are skipped. Inside a text "\n" is a line break, "\t" a tab, "\s" a space (for one that must
// start or end a text) and "\\" a backslash. Values go in positional placeholders, "{0}" or
// "{1:N0}", which a translation may reorder but must keep.
class TranslationTable {
public:
    // Reads a whole table. On the first fault it answers none and sets `error` to
    // "<file>:<line>: <what is wrong>"; a table is taken whole or not at all.
    static std::optional<TranslationTable> Parse(std::string_view content, std::string_view fileName,
                                                 std::string& error);
    // The file of a language under an asset root.
    static std::filesystem::path FileFor(const std::filesystem::path& assetRoot, std::string_view code);
    // Reads the file of a language; a missing file is none with an empty error.
    static std::optional<TranslationTable> Load(const std::filesystem::path& assetRoot, std::string_view code,
                                                std::string& error);

    // The translation of a source text, or null.
    const std::string* Find(std::string_view source) const;
    size_t Size() const { return entries_.size(); }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return entries_; }

    // The argument indices a composite template refers to, or none when it is malformed
    // (an unclosed or unmatched brace, a placeholder without an index).
    static std::optional<std::set<int32_t>> PlaceholderIndices(std::string_view templateText);

private:
    std::map<std::string, std::string, std::less<>> entries_;
};

} // namespace Pelloran::UI
