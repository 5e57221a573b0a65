/*
 * Packs blocks of pixels into square pages, row by row on shelves. Add tries the last page only,
 * doubling it until the block fits or the largest size is reached, and then opens a new page at
 * that size. pages_ and states_ run in parallel, one shelf state for each page. Regions are kept
 * in pixels and survive enlarging, while uv rectangles must be computed again.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/base/errors.h"

namespace Pelloran::Platform::Text {

namespace {
// Empty pixels between blocks so bilinear sampling never reads a neighbour.
constexpr int32_t Gap = 1;
} // namespace

GlyphAtlas::GlyphAtlas(GlyphAtlasSettings settings) : settings_(settings) {
    if (settings_.MaxPageSize < 1) throw ArgumentOutOfRangeError("settings", "The largest page size must be positive.");
    // The check above keeps the bounds in order, as std::clamp requires.
    settings_.InitialPageSize = std::clamp(settings_.InitialPageSize, 1, settings_.MaxPageSize);
}

const GlyphAtlasPage& GlyphAtlas::Page(int32_t index) const {
    if (index < 0 || index >= PageCount()) throw ArgumentOutOfRangeError("index", "No atlas page has this index.");
    return pages_[index];
}

// A region at X 64, 32 wide, gives 0.25 and 0.125 on a 256 page, but 0.125 and 0.0625 once the
// page is 512.
Rect GlyphAtlas::Uv(const GlyphAtlasRegion& region) const {
    const GlyphAtlasPage& page = Page(region.Page);
    const float w = static_cast<float>(page.Width);
    const float h = static_cast<float>(page.Height);
    return {region.X / w, region.Y / h, region.Width / w, region.Height / h};
}

void GlyphAtlas::OpenPage(int32_t size) {
    GlyphAtlasPage page;
    page.Width = size;
    page.Height = size;
    page.Pixels.assign(static_cast<size_t>(size) * size, 0);
    pages_.push_back(std::move(page));
    states_.emplace_back();
}

// Rows keep their x and y, so regions and shelves stay valid and existing shelves simply gain room
// on the right. The min matters when doubling overshoots: 1500 goes to 2048.
void GlyphAtlas::Enlarge(int32_t index) {
    GlyphAtlasPage& page = pages_[index];
    const int32_t size = std::min(page.Width * 2, settings_.MaxPageSize);
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size, 0);
    for (int32_t y = 0; y < page.Height; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * size], &page.Pixels[static_cast<size_t>(y) * page.Width],
                    static_cast<size_t>(page.Width));
    }
    page.Pixels = std::move(pixels);
    page.Width = size;
    page.Height = size;
    ++page.Revision;
    ++generation_;
}

bool GlyphAtlas::TryPlace(int32_t index, int32_t width, int32_t height, GlyphAtlasRegion& region) {
    const GlyphAtlasPage& page = pages_[index];
    PageState& state = states_[index];
    const int32_t w = width + Gap;
    const int32_t h = height + Gap;
    // The lowest shelf that holds the block without wasting more than a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : state.Shelves) {
        // A block with h = 30 accepts shelves 30 to 45 high; 46 fails, as 92 > 90.
        if (shelf.Height >= h && shelf.Height * 2 <= h * 3 && shelf.X + w <= page.Width &&
            (!best || shelf.Height < best->Height)) {
            best = &shelf;
        }
    }
    if (!best && state.NextShelfY + h <= page.Height && w <= page.Width) {
        state.Shelves.push_back({state.NextShelfY, h, 0});
        state.NextShelfY += h;
        best = &state.Shelves.back();
    }
    if (!best) {
        // No room for a new shelf: any shelf tall enough beats a larger page.
        for (Shelf& shelf : state.Shelves) {
            if (shelf.Height >= h && shelf.X + w <= page.Width && (!best || shelf.Height < best->Height)) best = &shelf;
        }
        if (!best) return false;
    }
    // The region leaves out the gap, while the shelf advances by the width with it.
    region = {index, best->X, best->Y, width, height};
    best->X += w;
    return true;
}

GlyphAtlasRegion GlyphAtlas::Add(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch) {
    if (width < 0 || height < 0) throw ArgumentOutOfRangeError("width", "A block cannot have a negative size.");
    // Guarantees that the loop below ends, since an empty page of the largest size takes the block
    // with its gap. With 2048 the longest side allowed is 2047.
    if (width + Gap > settings_.MaxPageSize || height + Gap > settings_.MaxPageSize) {
        throw ArgumentOutOfRangeError("width", "The block is larger than the largest atlas page.");
    }
    if (pages_.empty()) OpenPage(settings_.InitialPageSize);
    GlyphAtlasRegion region;
    int32_t last = PageCount() - 1;
    while (!TryPlace(last, width, height, region)) {
        if (pages_[last].Width < settings_.MaxPageSize) {
            Enlarge(last);
        } else {
            OpenPage(settings_.MaxPageSize);
            ++last;
        }
    }
    GlyphAtlasPage& page = pages_[region.Page];
    // For a region at Y 10 and height 3, block row 0 lands on page row 12 and row 2 on row 10.
    for (int32_t y = 0; y < height; ++y) {
        // The block's top row goes to the region's highest row.
        std::memcpy(&page.Pixels[static_cast<size_t>(region.Y + height - 1 - y) * page.Width + region.X],
                    pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(width));
    }
    ++page.Revision;
    return region;
}

} // namespace Pelloran::Platform::Text
