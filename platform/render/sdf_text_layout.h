#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/canvas/text.h"
#include "platform/render/graphics_device.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace Pelloran::Platform::Render {

// The canvas's text layout over the signed-distance fonts: shapes and lays out with platform/text and
// hands the canvas glyph quads on the font's atlas texture, which the renderer draws with its
// distance-field shader (an outline comes from a material on "UI/SdfText"). The atlas texture gets only
// the glyph blocks a layout uses, as they first appear.
//
// Font id 0 is the body font: the system's sans chain, Traditional Chinese first.
class SdfTextLayout final : public Canvas::ITextLayout {
public:
    explicit SdfTextLayout(IGraphicsDevice& device);
    ~SdfTextLayout() override;

    // Registers a font under a new id (or replaces the body font with id 0).
    Canvas::FontHandle AddFont(std::string name, std::unique_ptr<Text::Font> font);
    void SetBodyFont(std::unique_ptr<Text::Font> font);
    // The font of a handle; the body font for an unknown id.
    Text::Font& FontOf(const Canvas::FontHandle& handle);

    // Puts the glyphs of the text into the atlas ahead of use; answers how many were new.
    int32_t PrepareGlyphs(const Canvas::FontHandle& font, std::string_view text, bool bold = false);

    float PreferredWidth(std::string_view text, const Canvas::TextSettings& settings) override;
    float PreferredHeight(std::string_view text, const Canvas::TextSettings& settings, float width) override;
    void Layout(std::string_view text, const Canvas::TextSettings& settings, const Rect& rect,
                Canvas::TextLayoutResult& result) override;
    bool HasCharacters(const Canvas::FontHandle& font, std::string_view text) override;

    // The atlas texture of a font (created on first use).
    const Texture2D& AtlasTexture(const Canvas::FontHandle& font);

    // Atlas pages are this size from the start, so that glyph coordinates never move under a built mesh.
    static constexpr int32_t AtlasPageSize = 4096;
    static Text::FontSettings DefaultFontSettings();

private:
    struct Entry {
        std::string name;
        std::unique_ptr<Text::Font> font;
        std::shared_ptr<Texture2D> atlas;
        std::unordered_set<uint64_t> uploaded; // glyph blocks on the texture, by their corner
        bool warnedPage = false;
    };
    // A finished layout kept for its inputs: health and damage numbers come round again and again, and
    // shaping them anew costs the frame its heap.
    struct Cached {
        std::string text;
        Canvas::TextSettings settings;
        Rect rect;
        Canvas::TextLayoutResult result;
        bool used = false;
    };
    static constexpr size_t CacheSlots = 64;
    static constexpr size_t SlotTextLength = 32;
    // A measure kept for its inputs, for the same reason: a label's width is asked for again each time
    // its number comes round. `box` is the wrapping width of a height.
    struct Measure {
        std::string text;
        Canvas::TextSettings settings;
        bool height = false;
        float box = 0;
        float value = 0;
        bool used = false;
    };
    static constexpr size_t MeasureSlots = 128;
    float Measured(std::string_view text, const Canvas::TextSettings& settings, bool height, float box);
    Entry& EntryOf(const Canvas::FontHandle& handle);
    void Sync(Entry& entry, const Text::TextLayoutResult& layout);
    const Cached* FindCached(std::string_view text, const Canvas::TextSettings& settings, const Rect& rect) const;

    IGraphicsDevice* device_;
    std::vector<Entry> fonts_;
    std::vector<Cached> cache_;
    size_t nextSlot_ = 0;
    std::vector<Measure> measures_;
    // The engine's layout of the text being laid out, kept for its lists.
    Text::TextLayoutResult laidOut_;
    size_t nextMeasure_ = 0;
};

} // namespace Pelloran::Platform::Render
