#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform::Render {
struct PngImage;
}
namespace Pelloran::Platform::Canvas {
struct DrawList;
}

namespace Pelloran::Shell::Preview {

// One fault the audit of a settled screen found.
struct LayoutFinding {
    // "outside-parent", "outside-card", "overlap", "contrast", "single-colour" or "unsettled".
    std::string Check;
    // The node's path of names and its text ("Canvas/Lobby/Title \"Start\""); empty for the frame.
    std::string Node;
    std::string Detail;
    // "route language check node: detail", the form a failing test prints.
    std::string Line(std::string_view route, std::string_view language) const;
};

// A text as the audit sees it: what was drawn, in screen pixels (y up), with what lies around it.
struct AuditedText {
    std::string Node;
    std::string Content;
    // The quads of its own glyphs, clipped to what its masks let show; its shadow copies are not here.
    std::vector<Platform::Rect> Glyphs;
    // The same glyphs' whole quads, their ink with the margin round it: where the ground is sampled.
    std::vector<Platform::Rect> Cells;
    // The colour its glyphs are drawn in, alpha included (groups and renderer fades multiplied in).
    Platform::Color Ink;
    // An outline drawn around the glyphs; its colour counts as the ground the ink stands on.
    bool Outlined = false;
    Platform::Color OutlineInk;
    // A material of its own (a gradient face): its ink is not one colour, so contrast is not judged.
    bool OwnMaterial = false;
    // A label of a control that cannot be used now: dimmed on purpose, so contrast is not judged.
    bool Inactive = false;
    float FontSize = 0;
    // Its parent's bounds; empty when the parent has no area (a bare anchor).
    Platform::Rect Parent;
    // Its nearest framed ancestor (a card, panel, button, pill, plate or frame that draws itself).
    std::string Card;
    Platform::Rect CardBounds;
    // Something drawn later hides it (a modal's scrim or panel over it): none of its checks apply.
    bool Covered = false;
    // The union of its glyphs.
    Platform::Rect Bounds() const;
};

struct LayoutAudit {
    static constexpr std::string_view ReportSwitch = "-previewLayoutReport";
    // The screen the layouts are drawn for; the report measures in its pixels.
    static constexpr Platform::Vector2 ReferenceSize{1080, 1920};
    // How far a text's ink may stand past its container before it counts, in screen pixels: the
    // edge of a distance-field glyph's ink is soft.
    static constexpr float Tolerance = 2.0f;
    // A scrim this opaque or more hides what it covers.
    static constexpr float CoverAlpha = 0.45f;
    // A frame whose commonest colour takes this share of its pixels is one colour.
    static constexpr double SingleColourShare = 0.99;

    static double RelativeLuminance(Platform::Color colour);
    static double ContrastRatio(Platform::Color a, Platform::Color b);
    // 3:1 from 24 px up, else 4.5:1.
    static double RequiredContrast(float fontSize) { return fontSize >= 24.0f ? 3.0 : 4.5; }

    // The texts of the last draw list, in drawing order, with their glyphs in screen pixels. A glyph's
    // quad carries a margin round its ink (the distance field's spread), this fraction of the text's
    // size on each side; the ink is what is checked.
    static std::vector<AuditedText> Collect(const Platform::Canvas::DrawList& list, Platform::Vector2 screen,
                                            float glyphMarginEm = 0.0f);
    // The margin the game's text layout gives its glyphs.
    static float SdfGlyphMarginEm();
    // Every check over the texts against the captured frame, whose pixels span the screen.
    static std::vector<LayoutFinding> Check(const std::vector<AuditedText>& texts,
                                            const Platform::Render::PngImage& frame, Platform::Vector2 screen);

    // The report written beside a capture: "shot.png" gives "shot.layout.json".
    static std::string ReportPath(const std::string& capturePath);
    static std::string ReportJson(std::string_view route, std::string_view language,
                                  const std::vector<AuditedText>& texts, const std::vector<LayoutFinding>& findings);
    // Decodes the capture, checks the texts drawn on its frame against it and writes the report; false
    // (with the reason) when the picture cannot be read or the report cannot be written.
    // Findings made elsewhere (a transition still playing) go first.
    static bool WriteReport(const std::vector<AuditedText>& texts, Platform::Vector2 screen,
                            const std::string& capturePath, std::string_view route, std::string_view language,
                            std::string& error, const std::vector<LayoutFinding>& earlier = {});
};

} // namespace Pelloran::Shell::Preview
