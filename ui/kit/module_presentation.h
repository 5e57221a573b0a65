#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Core::Overclock {
class OverclockModuleDefinition;
}

namespace Pelloran::UI {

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
    static Platform::Ui::RawImage& Create(Platform::Ui::Node& parent, Platform::Vector2 anchorMin,
                                          Platform::Vector2 anchorMax);
    // Shows the module's cell in an image made by Create. A missing texture leaves it blank.
    static void Bind(Platform::Ui::RawImage& image, const Core::Overclock::OverclockModuleDefinition& definition,
                     bool enlarged);
    // Where the module's art lives.
    static Cell CellOf(const Core::Overclock::OverclockModuleDefinition& definition);
};

// Grade letters and description text of modules.
struct ModulePresentationStyle {
    static constexpr std::string_view GradesResource = "UI/Modules/GradeLetters";

    static Platform::Ui::RawImage& Grade(Platform::Ui::Node& parent, Platform::Vector2 anchorMin,
                                         Platform::Vector2 anchorMax) {
        return ModuleArtworkView::Create(parent, anchorMin, anchorMax);
    }
    // An unknown grade shows the S letter.
    static void BindGrade(Platform::Ui::RawImage& image, std::string_view grade);
    static Platform::Rect GradeUv(std::string_view grade);
    // The description in the interface language, one effect a line.
    static std::string Description(std::string_view text, std::string_view id);
};

// The reward overlays' shared pieces.
struct CartoonRewardStyle {
    // A full-size "SafeContent" under the root, kept on the device safe area.
    static Platform::Ui::Node& SafeContent(Platform::Ui::Node& root);
    // Exact, case-sensitive; anything unknown is green.
    static Platform::Color GradeColor(std::string_view grade);
};

// Six rays flying out of a revealed card and fading in 0.38 s.
class CartoonRewardBurst final : public Platform::Ui::Component {
public:
    static constexpr float DurationSeconds = 0.38f;
    static constexpr int RayCount = 6;

    // Nothing under reduced effects or without a parent.
    static CartoonRewardBurst* Play(Platform::Ui::Node* parent, Platform::Color color);

    void Step(float deltaSeconds);
    float Elapsed() const { return elapsed_; }
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    std::array<Platform::Ui::Ref<Platform::Ui::Image>, RayCount> images_;
    float elapsed_ = 0.0f;
    Platform::Color tint_;
    bool done_ = false;
};

} // namespace Pelloran::UI
