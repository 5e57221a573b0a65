/*
 * Serves fixed face lists by weight; without bold files, a bold request gets a flagged copy of the
 * regular list in the same order, leaving regular_ itself unflagged.
 */
#include "platform/text/font_source.h"

namespace Pelloran::Platform::Text {

FileFontSource::FileFontSource(std::vector<FontFile> regular, std::vector<FontFile> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {}

std::vector<FontFile> FileFontSource::Faces(FontWeight weight) const {
    if (weight == FontWeight::Regular) return regular_;
    if (!bold_.empty()) return bold_;
    std::vector<FontFile> thickened = regular_;
    for (FontFile& f : thickened) f.SyntheticBold = true;
    return thickened;
}

} // namespace Pelloran::Platform::Text
