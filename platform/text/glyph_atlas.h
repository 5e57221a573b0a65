#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/rect.h"

namespace Pelloran::Platform::Text {

struct GlyphAtlasSettings {
    // The first page starts at this square size and doubles while it is smaller than the largest page;
    // a full page of the largest size opens another one.
    int32_t InitialPageSize = 256;
    int32_t MaxPageSize = 2048;
};

// One single-channel page of signed distances. Row 0 is the bottom of the page, as GL textures and the
// engine's run-time textures put it, so uploading Pixels as they are matches the uv rectangles. A
// renderer uploads it as an R8 texture with bilinear filtering and re-uploads it when Revision changes.
struct GlyphAtlasPage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;
    uint64_t Revision = 0;
};

// A block of a page, in pixels from the page's lower-left corner.
struct GlyphAtlasRegion {
    int32_t Page = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Pages packed in shelves, grown on demand.
class GlyphAtlas {
public:
    explicit GlyphAtlas(GlyphAtlasSettings settings = {});

    // Copies a width x height block (rows top first, as glyph bitmaps come, `pitch` bytes apart) into
    // the atlas.
    // Throws ArgumentOutOfRangeError when the block is larger than the largest page.
    GlyphAtlasRegion Add(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch);

    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    const GlyphAtlasPage& Page(int32_t index) const;
    // Changes whenever a page is enlarged, which moves the uv rectangles of the glyphs already on it:
    // layouts made under an older generation must be redone.
    uint64_t Generation() const { return generation_; }
    // The region's uv rectangle on its page as it is now (from the lower-left corner, v up).
    Rect Uv(const GlyphAtlasRegion& region) const;
    const GlyphAtlasSettings& Settings() const { return settings_; }

private:
    struct Shelf {
        int32_t Y = 0;
        int32_t Height = 0;
        int32_t X = 0;
    };
    struct PageState {
        std::vector<Shelf> Shelves;
        int32_t NextShelfY = 0;
    };

    bool TryPlace(int32_t page, int32_t width, int32_t height, GlyphAtlasRegion& region);
    void OpenPage(int32_t size);
    void Enlarge(int32_t page);

    GlyphAtlasSettings settings_;
    std::vector<GlyphAtlasPage> pages_;
    std::vector<PageState> states_;
    uint64_t generation_ = 0;
};

} // namespace Pelloran::Platform::Text
