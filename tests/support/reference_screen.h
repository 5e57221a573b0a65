#pragma once

// Drawing tests at the game's reference resolution: the root canvas scaled as the shell scales it, a
// check that every label shows all of its text as laid out, and frames saved as PNGs when
// PELLORAN_TEST_FRAMES names a folder (nothing is written otherwise, and never into the sources).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "platform/render/png_codec.h"

namespace Pelloran::Testing {

// The portrait screen the layouts are drawn for, and the shell's width/height match.
constexpr int32_t ReferenceWidth = 1080;
constexpr int32_t ReferenceHeight = 1920;
constexpr float ReferenceMatch = 0.5f;

// Scales the root canvas from the reference resolution, as the game's own canvas is.
inline Platform::Canvas::CanvasScaler& UseScreenScaler(Platform::Canvas::Node& canvasRoot) {
    auto* scaler = canvasRoot.GetComponent<Platform::Canvas::CanvasScaler>();
    if (!scaler) scaler = &canvasRoot.AddComponent<Platform::Canvas::CanvasScaler>();
    scaler->SetReferenceResolution({static_cast<float>(ReferenceWidth), static_cast<float>(ReferenceHeight)});
    scaler->SetMatchWidthOrHeight(ReferenceMatch);
    return *scaler;
}

// A label under a root that its last layout did not show whole.
struct CutLabel {
    std::string Path;
    std::string Text;
    int32_t Shown = 0;
    int32_t Characters = 0;
    bool MissingGlyphs = false; // its font has no glyph for some of its characters
};

inline std::string PathOf(const Platform::Canvas::Node& node, const Platform::Canvas::Node& root) {
    std::string path = node.Name();
    for (const Platform::Canvas::Node* n = node.Parent(); n && n != &root; n = n->Parent())
        path = n->Name() + "/" + path;
    return path;
}

// Every active label with visible text whose laid-out lines leave characters out, or whose font lacks
// some of them (run after the canvas was updated, so that each label has been laid out).
inline std::vector<CutLabel> LabelsNotShownWhole(const Platform::Canvas::Node& root,
                                                 Platform::Canvas::ITextLayout& fonts) {
    std::vector<CutLabel> cut;
    std::vector<const Platform::Canvas::Node*> pending{&root};
    while (!pending.empty()) {
        const Platform::Canvas::Node* node = pending.back();
        pending.pop_back();
        if (!node->ActiveInHierarchy()) continue;
        for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(&node->Child(i));
        const auto* label = node->GetComponent<Platform::Canvas::Text>();
        if (!label || !label->Enabled() || Platform::Text::IsBlank(label->GetText())) continue;
        const bool missing = !fonts.HasCharacters(label->Font(), label->GetText());
        if (missing || label->Truncated() || label->ShownCharacters() < label->CharacterCount()) {
            cut.push_back(
                {PathOf(*node, root), label->GetText(), label->ShownCharacters(), label->CharacterCount(), missing});
        }
    }
    return cut;
}

inline std::string Describe(const std::vector<CutLabel>& cut) {
    std::string out;
    for (const CutLabel& c : cut) {
        out += "  " + c.Path + " \"" + c.Text + "\" shows " + std::to_string(c.Shown) + " of " +
               std::to_string(c.Characters) + " characters" + (c.MissingGlyphs ? ", some without a glyph" : "") + "\n";
    }
    return out;
}

// The folder PELLORAN_TEST_FRAMES names, or empty.
inline std::filesystem::path FramesFolder() {
    const char* dir = std::getenv("PELLORAN_TEST_FRAMES");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Writes the frame (rows bottom first, as read back) as <folder>/<name>.png when a folder is named;
// answers whether it wrote one. The folder is created when missing.
inline bool SaveFrame(std::string_view name, int32_t width, int32_t height,
                      const std::vector<Platform::Canvas::Color32>& pixels, std::string& error) {
    const std::filesystem::path folder = FramesFolder();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "the frame is not " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // Both the read-back and the codec's image start with the bottom row.
    Platform::Render::PngImage image{width, height, {}};
    image.Pixels.reserve(pixels.size() * 4);
    for (const Platform::Canvas::Color32& c : pixels) image.Pixels.insert(image.Pixels.end(), {c.r, c.g, c.b, c.a});
    return Platform::Render::PngCodec::EncodeFile(folder / (std::string(name) + ".png"), image, error);
}

} // namespace Pelloran::Testing
