/*
 * Splits text with b, i, color and size tags into runs of one style each. Parse scans for '<', has
 * ReadTag judge what stands before the next '>', and flushes the text gathered so far through
 * Append whenever a tag takes effect. Anything that is not a valid tag, or closes something not
 * open, stays in the text as written.
 */
#include "platform/text/rich_text.h"

#include <charconv>
#include <cmath>

namespace Pelloran::Platform::Text {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// Value and Size are filled only for opening color and size tags.
struct Tag {
    TagKind Kind = TagKind::Bold;
    bool Closing = false;
    Color Value;
    float Size = 0.0f;
};

// One character outside printable ASCII empties the result, which ReadTag takes as not a tag.
std::string Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c > 0x7E || c < 0x20) return {};
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// Strips one matching pair; a lone or mismatched quote stays and makes a size fail to parse.
std::string Unquote(std::string s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// The tag between '<' and '>', or none when it is not one of ours.
std::optional<Tag> ReadTag(std::u32string_view inner) {
    const std::string body = Ascii(inner);
    if (body.empty()) return std::nullopt;
    Tag tag;
    std::string_view s = body;
    // Closing tags must match the bare name exactly, case included, so "/size=20" is refused.
    if (s.front() == '/') {
        tag.Closing = true;
        s.remove_prefix(1);
        if (s == "b")
            tag.Kind = TagKind::Bold;
        else if (s == "i")
            tag.Kind = TagKind::Italic;
        else if (s == "color")
            tag.Kind = TagKind::Color;
        else if (s == "size")
            tag.Kind = TagKind::Size;
        else
            return std::nullopt;
        return tag;
    }
    if (s == "b") {
        tag.Kind = TagKind::Bold;
        return tag;
    }
    if (s == "i") {
        tag.Kind = TagKind::Italic;
        return tag;
    }
    if (s.starts_with("color=")) {
        tag.Kind = TagKind::Color;
        if (!TryParseHtmlColor(Unquote(std::string(s.substr(6))), tag.Value)) return std::nullopt;
        return tag;
    }
    if (s.starts_with("size=")) {
        tag.Kind = TagKind::Size;
        const std::string number = Unquote(std::string(s.substr(5)));
        float value = 0.0f;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole string must be a number: "24px" stops at the p and is refused. from_chars also
        // reads "inf" and "nan", hence the finite test.
        if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || value <= 0.0f) {
            return std::nullopt;
        }
        tag.Size = value;
        return tag;
    }
    return std::nullopt;
}

// Fills runs[used] onwards, reusing the texts of the runs kept there.
void Append(std::vector<RichTextRun>& runs, size_t& used, const RichTextStyle& style, std::u32string_view text) {
    if (text.empty()) return;
    // Merging equal neighbours means "a<b></b>b" yields one run, "ab".
    if (used > 0 && runs[used - 1].Style == style) {
        runs[used - 1].Text.append(text);
        return;
    }
    if (used == runs.size()) runs.emplace_back();
    runs[used].Text.assign(text);
    runs[used].Style = style;
    ++used;
}

} // namespace

std::vector<RichTextRun> RichText::Plain(std::u32string_view text) {
    std::vector<RichTextRun> runs;
    size_t used = 0;
    Append(runs, used, {}, text);
    return runs;
}

std::vector<RichTextRun> RichText::Parse(std::u32string_view text) {
    std::vector<RichTextRun> runs;
    runs.resize(Parse(text, runs));
    return runs;
}

// Answers how many runs are in use. Entries past that count are leftovers from an earlier call,
// kept for their storage, and must be ignored.
size_t RichText::Parse(std::u32string_view text, std::vector<RichTextRun>& runs) {
    size_t used = 0;
    int32_t bold = 0;
    int32_t italic = 0;
    // Each kind nests on its own, so tags may overlap: in "<b><size=20>x</b>y</size>z", x is bold
    // at 20, y plain at 20 and z plain.
    std::vector<Color> colors;
    std::vector<float> sizes;
    auto style = [&] {
        RichTextStyle s;
        s.Bold = bold > 0;
        s.Italic = italic > 0;
        if (!colors.empty()) s.TextColor = colors.back();
        if (!sizes.empty()) s.Size = sizes.back();
        return s;
    };
    size_t i = 0;
    size_t plainStart = 0;
    while (i < text.size()) {
        if (text[i] != U'<') {
            ++i;
            continue;
        }
        const size_t close = text.find(U'>', i + 1);
        // No '>' follows, so no later '<' can be a tag either and the rest is plain text.
        if (close == std::u32string_view::npos) break;
        const std::optional<Tag> tag = ReadTag(text.substr(i + 1, close - i - 1));
        bool applied = false;
        if (tag) {
            int32_t* depth = tag->Kind == TagKind::Bold ? &bold : tag->Kind == TagKind::Italic ? &italic : nullptr;
            if (!tag->Closing) {
                // Must come before the state changes, because style() reads the current state and
                // this text precedes the tag.
                Append(runs, used, style(), text.substr(plainStart, i - plainStart));
                if (depth)
                    ++*depth;
                else if (tag->Kind == TagKind::Color)
                    colors.push_back(tag->Value);
                else
                    sizes.push_back(tag->Size);
                applied = true;
            } else {
                // Popping an empty stack would be undefined behaviour, so a stray closing tag is
                // not applied.
                const bool open = depth ? *depth > 0 : tag->Kind == TagKind::Color ? !colors.empty() : !sizes.empty();
                if (open) {
                    Append(runs, used, style(), text.substr(plainStart, i - plainStart));
                    if (depth)
                        --*depth;
                    else if (tag->Kind == TagKind::Color)
                        colors.pop_back();
                    else
                        sizes.pop_back();
                    applied = true;
                }
            }
        }
        if (applied) {
            i = close + 1;
            plainStart = i;
        } else {
            // Moves past the '<' only, not to the '>': in "a < b <b>c" the first '<' reads " b <b"
            // and fails, yet the real tag inside is still found.
            ++i;
        }
    }
    // Flushes the tail; tags left open hold to the end of the text.
    Append(runs, used, style(), text.substr(plainStart));
    return used;
}

} // namespace Pelloran::Platform::Text
