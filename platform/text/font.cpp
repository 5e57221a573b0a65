/*
 * Opens the faces a source lists with FreeType, shapes text with HarfBuzz and rasterises glyphs
 * into a signed-distance atlas. The constructor builds a regular and a bold chain whose entries
 * index one shared list of faces, so a file used by both is opened once. Shape picks a chain entry
 * for each character and sends each stretch of one entry to HarfBuzz; the face index and glyph id
 * it answers are what Glyph takes to rasterise and cache the picture. Shape does not touch the
 * atlas, so a glyph has no region there until Glyph or PrepareCharacters has run for it.
 */
#include "platform/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <unordered_map>

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/text/signed_distance.h"

namespace Pelloran::Platform::Text {

namespace {

// Impl owns both handles and frees them in its destructor; the struct frees nothing itself, so
// copies made while the vector grows do not release them twice.
struct LoadedFace {
    FontFile File;
    FT_Face Face = nullptr;
    hb_font_t* Shaper = nullptr;
};

// Face indexes Impl::Faces. The flag sits here and not with the face because one open face can be
// plain in the regular chain and thickened in the bold one.
struct ChainEntry {
    int32_t Face = 0;
    bool SyntheticBold = false;
};

// Characters that take the face of the character before them when it has them, so a run is not split
// by a space or a combining mark.
bool FollowsPrevious(char32_t c) {
    // Besides combining marks these are the variation selectors and the zero-width joiner and
    // non-joiner, which act on their neighbours and lose their effect when shaped in another run.
    return Platform::Text::IsWhiteSpace(c) || (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0x200D || c == 0x200C || (c >= 0xE0100 && c <= 0xE01EF);
}

} // namespace

struct Font::Impl {
    FT_Library Library = nullptr;
    std::vector<LoadedFace> Faces;
    std::vector<ChainEntry> Regular;
    std::vector<ChainEntry> Bold;
    GlyphAtlas Atlas;
    // Keyed by face in the upper 32 bits and glyph id in the lower 32. Synthetic bold is not in
    // the key, so both weights share the entry of a shared face.
    std::unordered_map<uint64_t, FontGlyph> Glyphs;
    hb_buffer_t* Buffer = nullptr;
    // The face of each character of the run being shaped, kept so that shaping allocates nothing.
    std::vector<int32_t> Entries;

    explicit Impl(const GlyphAtlasSettings& atlas) : Atlas(atlas) {}

    // Each HarfBuzz font goes before its face and the library goes last, because FT_Done_FreeType
    // also frees the faces still open. Buffer is null when the Font constructor threw at
    // FT_Init_FreeType.
    ~Impl() {
        if (Buffer) hb_buffer_destroy(Buffer);
        for (LoadedFace& f : Faces) {
            hb_font_destroy(f.Shaper);
            FT_Done_Face(f.Face);
        }
        if (Library) FT_Done_FreeType(Library);
    }

    // Answers an index into Faces, or -1 after a warning. Indices stay valid because Faces only
    // grows.
    int32_t Open(const FontFile& file, int32_t samplingSize) {
        for (size_t i = 0; i < Faces.size(); ++i) {
            if (Faces[i].File.Path == file.Path && Faces[i].File.FaceIndex == file.FaceIndex) {
                return static_cast<int32_t>(i);
            }
        }
        FT_Face face = nullptr;
        if (FT_New_Face(Library, file.Path.c_str(), file.FaceIndex, &face) != 0) {
            Log::Warning("Font face " + file.Path + " #" + std::to_string(file.FaceIndex) + " could not be opened");
            return -1;
        }
        // FreeType selects a Unicode map on opening if there is one, and Has depends on it. On
        // failure the face is closed here, as it is not yet in Faces for the destructor to
        // release.
        if (!face->charmap || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(samplingSize)) != 0) {
            Log::Warning("Font face " + file.Path + " has no Unicode map or no scalable outlines");
            FT_Done_Face(face);
            return -1;
        }
        // Must follow FT_Set_Pixel_Sizes, since the HarfBuzz font takes its scale from the face's
        // current size. It holds its own reference to the face, so our FT_Done_Face is still owed.
        hb_font_t* shaper = hb_ft_font_create_referenced(face);
        hb_ft_font_set_load_flags(shaper, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        // HarfBuzz's own table readers are faster than going through FreeType for every advance.
        hb_ot_font_set_funcs(shaper);
        FontFile stored = file;
        stored.SyntheticBold = false;
        Faces.push_back({stored, face, shaper});
        return static_cast<int32_t>(Faces.size()) - 1;
    }

    const std::vector<ChainEntry>& Chain(FontWeight weight) const {
        return weight == FontWeight::Bold ? Bold : Regular;
    }

    bool Has(int32_t face, char32_t c) const { return FT_Get_Char_Index(Faces[face].Face, c) != 0; }

    // Index into the chain of the entry that draws c, or -1.
    int32_t Find(const std::vector<ChainEntry>& chain, char32_t c) const {
        for (size_t i = 0; i < chain.size(); ++i) {
            if (Has(chain[i].Face, c)) return static_cast<int32_t>(i);
        }
        return -1;
    }
};

Font::Font(const IFontSource& source, FontSettings settings) : settings_(settings) {
    if (settings_.SamplingSize < 4) throw ArgumentOutOfRangeError("settings", "The sampling size must be at least 4.");
    if (settings_.Spread < 1) throw ArgumentOutOfRangeError("settings", "The spread must be at least 1.");
    impl_ = std::make_unique<Impl>(settings_.Atlas);
    if (FT_Init_FreeType(&impl_->Library) != 0) throw InvalidOperationError("FreeType could not be initialised.");
    impl_->Buffer = hb_buffer_create();
    for (const FontFile& file : source.Faces(FontWeight::Regular)) {
        const int32_t face = impl_->Open(file, settings_.SamplingSize);
        if (face >= 0) impl_->Regular.push_back({face, file.SyntheticBold});
    }
    for (const FontFile& file : source.Faces(FontWeight::Bold)) {
        const int32_t face = impl_->Open(file, settings_.SamplingSize);
        if (face >= 0) impl_->Bold.push_back({face, file.SyntheticBold});
    }
    // Reached when the source gave no bold face or none of them opened. If Regular is empty too,
    // both chains stay empty and Shape answers nothing.
    if (impl_->Bold.empty()) {
        for (ChainEntry entry : impl_->Regular) impl_->Bold.push_back({entry.Face, true});
    }
    if (impl_->Regular.empty()) Log::Warning("The font has no face that opened; its texts stay blank");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::vector<FontFile> Font::Faces(FontWeight weight) const {
    std::vector<FontFile> out;
    for (ChainEntry entry : impl_->Chain(weight)) {
        FontFile file = impl_->Faces[entry.Face].File;
        file.SyntheticBold = entry.SyntheticBold;
        out.push_back(std::move(file));
    }
    return out;
}

bool Font::HasCharacter(char32_t c, FontWeight weight) const { return impl_->Find(impl_->Chain(weight), c) >= 0; }

bool Font::HasCharacters(std::string_view utf8, FontWeight weight) const {
    for (char32_t c : DecodeUtf8(utf8)) {
        if (!IsWhiteSpace(c) && !HasCharacter(c, weight)) return false;
    }
    return true;
}

// Falls back to the FontMetrics defaults without a regular face. The line height never drops below
// ascender minus descender: with 1000 units per em, ascender 800, descender -200 and height 900 it
// is max(0.9, 1.0) = 1.0.
FontMetrics Font::Metrics() const {
    FontMetrics m;
    if (impl_->Regular.empty()) return m;
    const FT_Face face = impl_->Faces[impl_->Regular.front().Face].Face;
    const float em = static_cast<float>(face->units_per_EM);
    if (em <= 0.0f) return m;
    m.Ascender = face->ascender / em;
    m.Descender = face->descender / em;
    m.LineHeight = std::max(face->height / em, m.Ascender - m.Descender);
    return m;
}

int32_t Font::PrepareCharacters(std::string_view utf8, FontWeight weight) {
    return PrepareCharacters(std::u32string_view(DecodeUtf8(utf8)), weight);
}

// Covers the plain glyph of each character; ligatures and other substitutes that shaping yields
// are rasterised when Glyph is first asked for them.
int32_t Font::PrepareCharacters(std::u32string_view text, FontWeight weight) {
    const std::vector<ChainEntry>& chain = impl_->Chain(weight);
    int32_t added = 0;
    for (char32_t c : text) {
        if (IsWhiteSpace(c)) continue;
        const int32_t entry = impl_->Find(chain, c);
        if (entry < 0) continue;
        const int32_t face = chain[entry].Face;
        const uint32_t glyph = FT_Get_Char_Index(impl_->Faces[face].Face, c);
        const uint64_t key = (static_cast<uint64_t>(face) << 32) | glyph;
        // Tested before calling Glyph so that a repeated character, or two characters sharing a
        // glyph, count once.
        if (impl_->Glyphs.count(key)) continue;
        Glyph(face, glyph);
        ++added;
    }
    return added;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, size_t start, size_t length, FontWeight weight) {
    std::vector<ShapedGlyph> out;
    Shape(text, start, length, weight, out);
    return out;
}

void Font::Shape(std::u32string_view text, size_t start, size_t length, FontWeight weight,
                 std::vector<ShapedGlyph>& out) {
    const std::vector<ChainEntry>& chain = impl_->Chain(weight);
    if (chain.empty() || length == 0) return;
    // Subtracting after the first test avoids the wrap that start + length could have for huge
    // values.
    if (start > text.size() || length > text.size() - start) {
        throw ArgumentOutOfRangeError("length", "The run lies outside the text.");
    }
    // Face of each character, then one HarfBuzz run per stretch of the same face.
    std::vector<int32_t>& entries = impl_->Entries;
    // Holds indices into the chain, not into Impl::Faces, so a stretch of equal values also shares
    // one synthetic bold flag.
    entries.assign(length, 0);
    for (size_t i = 0; i < length; ++i) {
        const char32_t c = text[start + i];
        int32_t entry = -1;
        // The previous entry is a valid index even if nothing had that character, as 0 is stored
        // then. With a Latin face before a Chinese one, "a 字b" gives 0, 0, 1, 0 and so three runs.
        if (i > 0 && FollowsPrevious(c) && impl_->Has(chain[entries[i - 1]].Face, c)) entry = entries[i - 1];
        if (entry < 0) entry = impl_->Find(chain, c);
        entries[i] = entry < 0 ? 0 : entry; // nothing has it: the first face's missing-glyph box
    }
    // Positions come in 1/64 pixel: an advance of 1536 is 24 pixels.
    const float unit = 1.0f / 64.0f;
    size_t runStart = 0;
    while (runStart < length) {
        size_t runEnd = runStart + 1;
        while (runEnd < length && entries[runEnd] == entries[runStart]) ++runEnd;
        const ChainEntry entry = chain[entries[runStart]];
        hb_buffer_t* buffer = impl_->Buffer;
        hb_buffer_clear_contents(buffer);
        // Passing the whole text with an offset lets HarfBuzz see the characters around the run,
        // and makes the clusters index `text` itself, not the run.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                            static_cast<unsigned>(start + runStart), static_cast<int>(runEnd - runStart));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        // Fills only what is still unset, so the direction stays left to right; the script is
        // guessed from the characters, which must already be in the buffer.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(impl_->Faces[entry.Face].Shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            out.push_back({entry.Face, infos[g].codepoint, infos[g].cluster,
                           static_cast<float>(positions[g].x_advance) * unit,
                           static_cast<float>(positions[g].x_offset) * unit,
                           static_cast<float>(positions[g].y_offset) * unit, entry.SyntheticBold});
        }
        runStart = runEnd;
    }
}

// The reference survives later calls: unordered_map does not move its elements when it grows, and
// nothing here erases them.
const FontGlyph& Font::Glyph(int32_t face, uint32_t glyphId) {
    if (face < 0 || face >= static_cast<int32_t>(impl_->Faces.size())) {
        throw ArgumentOutOfRangeError("face", "The font has no face with this index.");
    }
    const uint64_t key = (static_cast<uint64_t>(face) << 32) | glyphId;
    if (auto it = impl_->Glyphs.find(key); it != impl_->Glyphs.end()) return it->second;
    FontGlyph glyph;
    FT_Face ft = impl_->Faces[face].Face;
    // A glyph that fails to load or has no pixels, such as a space, is still cached with HasInk
    // false, so it is not tried again.
    if (FT_Load_Glyph(ft, glyphId, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = ft->glyph->bitmap;
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.pitch > 0) {
            const int32_t spread = settings_.Spread;
            const int32_t width = static_cast<int32_t>(bitmap.width);
            const int32_t rows = static_cast<int32_t>(bitmap.rows);
            const std::vector<uint8_t> field =
                SignedDistance::FromCoverage(bitmap.buffer, width, rows, bitmap.pitch, spread);
            // The field is wider than the bitmap by the spread on both sides. With spread 6, a 20
            // x 30 bitmap at left 2, top 30 becomes a 32 x 42 block at left -4, top 36.
            const int32_t w = width + 2 * spread;
            glyph.HasInk = true;
            glyph.Region = impl_->Atlas.Add(field.data(), w, rows + 2 * spread, w);
            glyph.Left = static_cast<float>(ft->glyph->bitmap_left - spread);
            glyph.Top = static_cast<float>(ft->glyph->bitmap_top + spread);
        }
    }
    return impl_->Glyphs.emplace(key, glyph).first->second;
}

const GlyphAtlas& Font::Atlas() const { return impl_->Atlas; }

} // namespace Pelloran::Platform::Text
