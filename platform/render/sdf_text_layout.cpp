/*
 * Lays out text for the canvas and keeps the font atlas texture in step with the glyphs used.
 * Layout first looks for a kept result; on a miss it runs the text engine, lets Sync upload new
 * glyph blocks, converts the quads to canvas glyphs and stores a copy in the next cache slot.
 * Preferred sizes take a similar path through their own ring of slots. Both caches are keyed by
 * font id, so replacing the body font empties them. Entry 0 of the font list is the body font,
 * opened when first needed.
 */
#include "platform/render/sdf_text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/text/system_font_source.h"
#include "platform/text/text_layout.h"

namespace Pelloran::Platform::Render {

namespace {

// The font is not part of the result; callers pass it to the engine separately.
Text::TextSettings Convert(const Canvas::TextSettings& s, Vector2 size) {
    Text::TextSettings t;
    t.Size = size;
    t.FontSize = s.fontSize;
    // Style and alignment are cast by number, so the two enums must keep the same values in the
    // same order.
    t.Style = static_cast<Text::FontStyle>(static_cast<int>(s.style));
    t.Alignment = static_cast<Text::TextAnchor>(static_cast<int>(s.alignment));
    t.HorizontalOverflow = s.horizontalOverflow == Canvas::HorizontalWrapMode::Wrap
                               ? Text::HorizontalWrapMode::Wrap
                               : Text::HorizontalWrapMode::Overflow;
    t.VerticalOverflow = s.verticalOverflow == Canvas::VerticalWrapMode::Truncate ? Text::VerticalWrapMode::Truncate
                                                                                  : Text::VerticalWrapMode::Overflow;
    t.LineSpacing = s.lineSpacing;
    t.RichText = s.richText;
    t.ResizeTextForBestFit = s.bestFit;
    t.BestFitMinSize = s.minSize;
    t.BestFitMaxSize = s.maxSize;
    return t;
}

// Covers the font id and each setting that Convert reads. A setting added there must be compared
// here too, or a kept result would be returned for text with a different setting. The floats are
// compared exactly.
bool SameSettings(const Canvas::TextSettings& a, const Canvas::TextSettings& b) {
    return a.font.id == b.font.id && a.fontSize == b.fontSize && a.style == b.style && a.alignment == b.alignment &&
           a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
           a.lineSpacing == b.lineSpacing && a.bestFit == b.bestFit && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.richText == b.richText;
}

} // namespace

Text::FontSettings SdfTextLayout::DefaultFontSettings() {
    Text::FontSettings s;
    s.Atlas.InitialPageSize = AtlasPageSize;
    // With the first and the largest size equal, the page has no room to grow, and uv coordinates
    // already handed out stay valid.
    s.Atlas.MaxPageSize = AtlasPageSize;
    return s;
}

SdfTextLayout::SdfTextLayout(IGraphicsDevice& device) : device_(&device), cache_(CacheSlots), measures_(MeasureSlots) {
    // Takes id 0 for the body font, still without a font object; EntryOf or SetBodyFont fills it.
    // Fonts from AddFont therefore start at id 1.
    fonts_.emplace_back();
    // Room up front for the short texts that come and go (numbers, timers), so that a slot taking
    // another text does not grow.
    for (Cached& c : cache_) {
        c.text.reserve(SlotTextLength);
        c.settings.font.name.reserve(SlotTextLength);
        c.result.glyphs.reserve(SlotTextLength);
    }
    for (Measure& m : measures_) {
        m.text.reserve(SlotTextLength);
        m.settings.font.name.reserve(SlotTextLength);
    }
}

SdfTextLayout::~SdfTextLayout() = default;

Canvas::FontHandle SdfTextLayout::AddFont(std::string name, std::unique_ptr<Text::Font> font) {
    RequireNotNull(font, "font");
    Entry e;
    e.name = name;
    e.font = std::move(font);
    // May move the entries in memory, so an Entry reference must not be held across this call.
    fonts_.push_back(std::move(e));
    return {static_cast<uint32_t>(fonts_.size() - 1), std::move(name)};
}

void SdfTextLayout::SetBodyFont(std::unique_ptr<Text::Font> font) {
    RequireNotNull(font, "font");
    // A fresh entry also drops the old atlas texture, the record of uploaded blocks and the page
    // warning, which belong to the old font.
    fonts_[0] = Entry{};
    // The new font keeps id 0, so old slots would still match. Slots of unknown ids used the body
    // font as well, which is why the whole cache is emptied and not just the slots with id 0.
    for (Cached& c : cache_) c.used = false;
    for (Measure& m : measures_) m.used = false;
    fonts_[0].name = "Body";
    fonts_[0].font = std::move(font);
}

SdfTextLayout::Entry& SdfTextLayout::EntryOf(const Canvas::FontHandle& handle) {
    Entry& e = handle.id < fonts_.size() ? fonts_[handle.id] : fonts_[0];
    // Only entry 0 can be without a font, since AddFont requires one.
    if (!e.font) {
        // The system chain is opened on first use: fontconfig is slow to start.
        e.name = "Body";
        e.font = std::make_unique<Text::Font>(Text::SystemFontSource(), DefaultFontSettings());
    }
    return e;
}

Text::Font& SdfTextLayout::FontOf(const Canvas::FontHandle& handle) { return *EntryOf(handle).font; }

const Texture2D& SdfTextLayout::AtlasTexture(const Canvas::FontHandle& handle) {
    Entry& e = EntryOf(handle);
    if (!e.atlas) {
        // Takes the real size of page 0 when there is one, so that Sync finds matching dimensions
        // and keeps this texture.
        const auto& page = e.font->Atlas().PageCount() > 0 ? &e.font->Atlas().Page(0) : nullptr;
        const int32_t w = page ? page->Width : AtlasPageSize, h = page ? page->Height : AtlasPageSize;
        e.atlas = device_->CreateTexture(w, h, TextureFormat::Alpha8, "FontAtlas_" + e.name, FilterMode::Bilinear);
        e.atlas->SetSignedDistance(true);
        // The glyph pixels live in the font's own atlas page, and UploadRegion sends them from
        // there, so the texture needs no copy in memory.
        e.atlas->MakeUnreadable();
        e.uploaded.clear();
    }
    return *e.atlas;
}

// Fills the font's atlas only; the blocks reach the texture when a layout first uses them and Sync
// runs.
int32_t SdfTextLayout::PrepareGlyphs(const Canvas::FontHandle& font, std::string_view text, bool bold) {
    return FontOf(font).PrepareCharacters(text, bold ? Text::FontWeight::Bold : Text::FontWeight::Regular);
}

float SdfTextLayout::Measured(std::string_view text, const Canvas::TextSettings& settings, bool height, float box) {
    // The measured dimension and the box are part of the key: a height at width 200 does not
    // answer for width 210, nor for a width query.
    for (const Measure& m : measures_)
        if (m.used && m.height == height && m.box == box && m.text == text && SameSettings(m.settings, settings))
            return m.value;
    const Text::TextPreferredSize size =
        Text::TextLayout::PreferredSize(FontOf(settings.font), text, Convert(settings, {box, 0}));
    Measure& slot = measures_[nextMeasure_];
    // Slots are reused in turn, 127 being followed by 0, and a hit does not renew its slot.
    nextMeasure_ = (nextMeasure_ + 1) % measures_.size();
    slot.text.assign(text);
    slot.settings = settings;
    slot.height = height;
    slot.box = box;
    // The engine returns both dimensions but the slot keeps one, so asking for the other measures
    // again.
    slot.value = height ? size.Height : size.Width;
    slot.used = true;
    return slot.value;
}

float SdfTextLayout::PreferredWidth(std::string_view text, const Canvas::TextSettings& settings) {
    return Measured(text, settings, false, 0);
}

float SdfTextLayout::PreferredHeight(std::string_view text, const Canvas::TextSettings& settings, float width) {
    return Measured(text, settings, true, width);
}

bool SdfTextLayout::HasCharacters(const Canvas::FontHandle& font, std::string_view text) {
    return FontOf(font).HasCharacters(text);
}

// Brings the texture up to date with page 0 for the quads of one layout. It may create or replace
// the texture, so Layout reads the texture id after this call.
void SdfTextLayout::Sync(Entry& e, const Text::TextLayoutResult& layout) {
    const Text::GlyphAtlas& atlas = e.font->Atlas();
    if (atlas.PageCount() == 0) return;
    const Text::GlyphAtlasPage& page = atlas.Page(0);
    if (e.atlas && (e.atlas->Width() != page.Width || e.atlas->Height() != page.Height)) {
        // A font made with other atlas settings grew its page: start the texture over.
        e.atlas.reset();
    }
    if (!e.atlas) {
        // Kept layouts point at the old texture.
        for (Cached& c : cache_) c.used = false;
        e.atlas = device_->CreateTexture(page.Width, page.Height, TextureFormat::Alpha8, "FontAtlas_" + e.name);
        e.atlas->SetSignedDistance(true);
        e.atlas->MakeUnreadable();
        // The new texture holds no glyphs yet, so each block must count as missing again.
        e.uploaded.clear();
    }
    for (const Text::GlyphQuad& q : layout.Quads) {
        if (q.Page != 0) continue;
        // The block under the uv rectangle, one texel wider each way for the bilinear filter.
        const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(q.Uv.x * page.Width)) - 1);
        // For a glyph spanning texels 100 to 120 across, x0 is 99 and x1 is 121, a block 22 wide.
        // The clamps keep the border inside the page.
        const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(q.Uv.y * page.Height)) - 1);
        const uint64_t key = (static_cast<uint64_t>(x0) << 32) | static_cast<uint32_t>(y0);
        // The upper-left bits hold x0 and the lower 32 hold y0. A corner stands for one block,
        // which relies on glyphs keeping their place in the page.
        if (!e.uploaded.insert(key).second) continue;
        const int32_t x1 = std::min(page.Width, static_cast<int32_t>(std::ceil(q.Uv.xMax() * page.Width)) + 1);
        const int32_t y1 = std::min(page.Height, static_cast<int32_t>(std::ceil(q.Uv.yMax() * page.Height)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        // Alpha8 has one byte per texel, so on a 4096-wide page the corner (99, 50) is byte 50 *
        // 4096 + 99 = 204899. The page width passed as row length steps over the rest of each row.
        const size_t offset = static_cast<size_t>(y0) * static_cast<size_t>(page.Width) + static_cast<size_t>(x0);
        e.atlas->UploadRegion(x0, y0, x1 - x0, y1 - y0, page.Pixels.data() + offset, page.Width);
    }
}

const SdfTextLayout::Cached* SdfTextLayout::FindCached(std::string_view text, const Canvas::TextSettings& settings,
                                                       const Rect& rect) const {
    for (const Cached& c : cache_)
        if (c.used && c.rect == rect && c.text == text && SameSettings(c.settings, settings)) return &c;
    return nullptr;
}

void SdfTextLayout::Layout(std::string_view text, const Canvas::TextSettings& settings, const Rect& rect,
                           Canvas::TextLayoutResult& result) {
    Entry& e = EntryOf(settings.font);
    // A kept layout counts only while its texture is the current one; its glyphs were uploaded
    // there, so Sync can be skipped.
    if (const Cached* c = FindCached(text, settings, rect); c && e.atlas && e.atlas->Id() == c->result.atlasTexture) {
        // assign keeps the result's storage when it is big enough.
        result.glyphs.assign(c->result.glyphs.begin(), c->result.glyphs.end());
        result.lineCount = c->result.lineCount;
        result.fontSizeUsed = c->result.fontSizeUsed;
        result.atlasTexture = c->result.atlasTexture;
        result.characterCount = c->result.characterCount;
        result.shownCharacters = c->result.shownCharacters;
        result.truncated = c->result.truncated;
        return;
    }
    // The character total below is added up with +=, so it depends on starting from a cleared
    // result.
    result.Clear();
    Text::TextLayoutResult& layout = laidOut_;
    Text::TextLayout::Layout(*e.font, text, Convert(settings, {rect.width, rect.height}), layout);
    Sync(e, layout);
    // Stays 0 while the font has no atlas page and no texture, as can happen for text without
    // glyphs.
    result.atlasTexture = e.atlas ? e.atlas->Id() : 0;
    result.fontSizeUsed = layout.FontSize;
    result.lineCount = static_cast<int32_t>(layout.Lines.size());
    result.truncated = layout.Truncated;
    for (const Text::TextLine& line : layout.Lines) result.shownCharacters += line.CharacterCount;
    result.characterCount = layout.CharacterCount;
    result.glyphs.reserve(layout.Quads.size());
    for (const Text::GlyphQuad& q : layout.Quads) {
        if (q.Page != 0) {
            // One texture per text: a glyph past the first page is left out rather than drawn wrong.
            if (!e.warnedPage) {
                Log::Warning("Font '" + e.name + "' filled its glyph atlas; later glyphs are not drawn.");
                // Set once per font entry, so a text laid out again and again does not flood the
                // log.
                e.warnedPage = true;
            }
            continue;
        }
        Canvas::GlyphQuad g;
        // The engine was given only the size, so the rectangle's origin is added here: a quad at
        // (3, 4) in a rectangle at (100, 50) goes to (103, 54).
        g.position = {q.Screen.x + rect.x, q.Screen.y + rect.y, q.Screen.width, q.Screen.height};
        g.uv = q.Uv;
        g.hasColor = q.HasTagColor;
        g.color = q.Color;
        g.skew = q.Skew;
        g.dilate = q.Dilate;
        result.glyphs.push_back(g);
    }
    // Filled in turn, so the 65th stored layout replaces the first. The fields are copied singly
    // to reuse the slot's storage; a new result field needs a line here and in the hit path above.
    Cached& slot = cache_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % cache_.size();
    slot.text.assign(text);
    slot.settings = settings;
    slot.rect = rect;
    slot.result.glyphs.assign(result.glyphs.begin(), result.glyphs.end());
    slot.result.lineCount = result.lineCount;
    slot.result.fontSizeUsed = result.fontSizeUsed;
    slot.result.atlasTexture = result.atlasTexture;
    slot.result.characterCount = result.characterCount;
    slot.result.shownCharacters = result.shownCharacters;
    slot.result.truncated = result.truncated;
    slot.used = true;
}

} // namespace Pelloran::Platform::Render
