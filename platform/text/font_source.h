#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Platform::Text {

enum class FontWeight { Regular, Bold };

// One face of a font file (a .ttc holds several faces, picked by index).
struct FontFile {
    std::string Path;
    int32_t FaceIndex = 0;
    // The face is lighter than asked (no bold face was found): the renderer thickens it.
    bool SyntheticBold = false;

    bool operator==(const FontFile&) const = default;
};

// Where a font's faces come from, in fallback order: the first face that has a character draws it.
class IFontSource {
public:
    virtual ~IFontSource() = default;
    virtual std::vector<FontFile> Faces(FontWeight weight) const = 0;
};

// Faces named by file, for tests and for fonts shipped with the game. Without bold files the regular
// ones are thickened.
class FileFontSource final : public IFontSource {
public:
    explicit FileFontSource(std::vector<FontFile> regular, std::vector<FontFile> bold = {});
    std::vector<FontFile> Faces(FontWeight weight) const override;

private:
    std::vector<FontFile> regular_;
    std::vector<FontFile> bold_;
};

} // namespace Pelloran::Platform::Text
