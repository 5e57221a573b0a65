#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Overclock {
class OverclockModuleDefinition;
}

namespace Pelloran::Platform::Render {
class Material;
}

namespace Pelloran::Screens::MetaArt {

// What a screen shows of one overclock module.
struct OverclockPresentationItem {
    std::string Id;
    std::string Name;
    std::string Description;
    // "S", "A", "B", "C" or "D".
    std::string Grade;
    std::optional<std::string> Category;
    std::optional<std::string> IconResource;
    Platform::Rect IconUv{0, 0, 1, 1};
};

// The artwork slot of a module and the choice of its art cell.
struct ModuleArtworkView {
    struct Cell {
        std::string_view Resource;
        Platform::Rect Uv;
    };

    // A "ModuleArtworkSlot" on the anchors holding a fitted, square-until-bound "ModuleArtwork" raw image
    // that takes no raycasts; answers the image.
    static Platform::Canvas::RawImage& Create(Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                              Platform::Vector2 anchorMax);
    // Shows the module's cell in an image made by Create, outlined in its tier's colour (thinner when
    // enlarged, for showcase pictures). A missing texture leaves it blank, a missing shader unoutlined.
    static void Bind(Platform::Canvas::RawImage& image, const Core::Overclock::OverclockModuleDefinition& definition,
                     bool enlarged);
    // Where the module's art lives.
    static Cell CellOf(const Core::Overclock::OverclockModuleDefinition& definition);

    static constexpr std::string_view OutlineShader = "UI/Modules/ModuleSilhouette";
    // The outline material kept under the key (the module id, + "_Showcase" when enlarged); none before
    // a binding made it or when the shader is missing.
    static std::shared_ptr<Platform::Render::Material> OutlineMaterial(std::string_view key);
};

// Grade letters and description text of modules.
struct ModulePresentationStyle {
    static constexpr std::string_view GradesResource = "UI/Modules/GradeLetters";
    static constexpr std::string_view FramesResource = "UI/Modules/ModuleFrames";
    // The frame sheet: a column per kind (module, amplifier), the enamel plate above the crystal rail.
    static constexpr int32_t FrameCellWidth = 256;
    static constexpr int32_t FrameCellHeight = 224;

    static Platform::Canvas::RawImage& Grade(Platform::Canvas::Node& parent, Platform::Vector2 anchorMin,
                                             Platform::Vector2 anchorMax) {
        return ModuleArtworkView::Create(parent, anchorMin, anchorMax);
    }
    // An unknown grade shows the S letter.
    static void BindGrade(Platform::Canvas::RawImage& image, std::string_view grade);
    static Platform::Rect GradeUv(std::string_view grade);
    // The description in the interface language, one effect a line.
    static std::string Description(std::string_view text, std::string_view id);
    // Frames a card that carries an image; the grade may be empty.
    static void Frame(Platform::Canvas::Node& card, std::string_view grade, bool amplifier);
    // The crystal rail when trim, else the enamel plate; none without the frame texture.
    static Platform::Canvas::SpriteRef FrameSlice(bool amplifier, bool trim);
    // An outline in the grade's colour at (4, -4).
    static void Border(Platform::Canvas::Node& card, std::string_view grade);
    // The display record of a catalogue module; an unknown id gives "超頻模組", grade "C" and no category.
    static OverclockPresentationItem Presentation(std::string_view moduleId);
    // "C", "B", "A" or "S".
    static std::string_view TierLetter(int32_t tier);
    // "Attack", "Breach", "Support", "Amplifier", "Defense" or "Utility".
    static std::string_view CategoryName(int32_t category);
};

// The reward overlays' shared pieces.
struct CartoonRewardStyle {
    static constexpr std::string_view RewardBackgroundResource = "UI/Modules/PastelRewardChamber";

    // Paints the reward chamber once (unless authored art ships), so that every backdrop finds it.
    static void PrepareBackdrop();
    // The modal reward overlay.
    static Platform::Canvas::Node& Overlay(std::string_view name, Platform::Canvas::Node& parent);
    // A full-size "SafeContent" under the root, kept on the device safe area.
    static Platform::Canvas::Node& SafeContent(Platform::Canvas::Node& root);
    // The heading ribbon; answers its caption.
    static Platform::Canvas::Text& Heading(Platform::Canvas::Node& root, std::string_view name,
                                           std::string_view caption);
    // Exact, case-sensitive; anything unknown is green.
    static Platform::Color GradeColor(std::string_view grade);
    // The crystal card style: 2 (gold) for "S", 1 (violet) for "A", 0 otherwise.
    static int GradeSurface(std::string_view grade);
    // One module reward card.
    static Platform::Canvas::Node& Card(Platform::Canvas::Node& parent, const OverclockPresentationItem& item,
                                        Platform::Vector2 anchorMin, Platform::Vector2 anchorMax, bool compact);
    // 1 - (1 - t)^3 over t clamped to 0..1.
    static float Ease(float t);
    // Rises from 1 and settles back to 1 at t = 1.
    static float Pop(float t);
};

// Six rays flying out of a revealed card and fading in 0.38 s.
class CartoonRewardBurst final : public Platform::Canvas::Component {
public:
    static constexpr float DurationSeconds = 0.38f;
    static constexpr int RayCount = 6;

    // Nothing under reduced effects or without a parent.
    static CartoonRewardBurst* Play(Platform::Canvas::Node* parent, Platform::Color color);

    void Step(float deltaSeconds);
    float Elapsed() const { return elapsed_; }
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    std::array<Platform::Canvas::Ref<Platform::Canvas::Image>, RayCount> images_;
    float elapsed_ = 0.0f;
    Platform::Color tint_;
    bool done_ = false;
};

} // namespace Pelloran::Screens::MetaArt
