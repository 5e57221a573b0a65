#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_context.h"

namespace Pelloran::UI {

class StarCourtMedal;

} // namespace Pelloran::UI

namespace Pelloran::Visuals {

class StarFateLight;
class StarFatePath;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Heroes {

// The constellation chart page of a hero's detail screen, and the emblem and folio-paper pieces every
// screen that shows a constellation rank shares.
class UnitConstellationArtView final : public Platform::Canvas::Component {
public:
    // True for a hero with exactly five nodes ranked 1..5 in order.
    static bool Supports(const UnitDetailTabsContext& context);
    // ArgumentError "The chart requires five ordered constellation nodes." when the context is not
    // supported. `selectTab` takes "attributes", "constellation" or "overclock".
    static UnitConstellationArtView& Build(Platform::Canvas::Node& pane, const UnitDetailTabsContext& context,
                                           std::function<bool(std::string_view tabId)> selectTab);

    // False, changing nothing, outside 1..5.
    bool SelectNode(int32_t index);
    void ShowAllEffects(bool show);
    // The ledger's unlock action: back to the chart on that node, then its unlock.
    void ActivateFromLedger(int32_t index);
    void RequestUnlock();
    void RestoreRejectedUnlock();
    void Reveal();
    // The page's pose `seconds` after its reveal.
    void Step(float seconds);
    void Preview(bool celebrate);

    bool Moonfan() const { return moonfan_; }
    Platform::Color Tint() const;
    int32_t SelectedNodeIndex() const { return selected_; }
    const std::vector<Platform::Canvas::Ref<Platform::Canvas::Button>>& NodeButtons() const { return nodeButtons_; }
    Platform::Canvas::Button* PrimaryActionButton() const { return primary_.Get(); }
    Platform::Canvas::Button* AllEffectsButton() const { return allEffectsButton_.Get(); }
    Platform::Canvas::Button* ReturnToChartButton() const { return returnButton_.Get(); }
    bool UnlockPending() const { return unlockPending_; }
    bool LedgerShown() const;
    // The reveal has played out (the path settled and the stars' names lit), or the chart is covered.
    bool Revealed() const;

    // The emblem of a hero's rank (1..5) in the box, coloured with the enamel.
    static void PlaceEmblem(Platform::Canvas::Node& stamp, std::string_view id, int32_t tier, Platform::Color enamel);
    // The moon-fan emblem of a rank on an image; nothing when the atlas is missing.
    static void DrawMoonSeal(Platform::Canvas::Image& image, int32_t rank);
    // The folio paper look on a panel, with the art element of that name over it.
    static void Paper(Platform::Canvas::Node& panel, std::string name);
    // The folio sheet: the authored one, else painted, clear in the middle so paper shows through.
    static Platform::Canvas::TextureHandle FolioTexture();
    // The armillary picture on a node (painted when the authored one does not ship); its raw image.
    static Platform::Canvas::RawImage& Armillary(Platform::Canvas::Node& node, std::string name);
    // The thumbnail id of a hero's look: the look's own when it has one, else its hero's; empty without
    // a look.
    static std::string PortraitLook(const Core::Units::BallVisualDefinition* look);

private:
    friend class Platform::Canvas::Node;
    UnitConstellationArtView() = default;
    void Awake() override;
    void Update(float unscaledDeltaTime) override;
    void OnEnable() override;
    void Layout(std::function<bool(std::string_view tabId)> selectTab);
    const UnitDetailConstellationNodeContext* NodeAt(int32_t index) const;
    const UnitDetailConstellationNodeContext* FirstLocked() const;
    std::string Summary(const UnitDetailConstellationNodeContext* node) const;
    std::string ButtonLabel(const UnitDetailConstellationNodeContext& node,
                            const UnitDetailConstellationNodeContext* first) const;
    bool Shown() const;
    bool CanRequest() const;
    double Now() const;
    void OpenMoveGallery();
    // The dock, chart and detail panel, hidden while the move gallery covers the page.
    void ShowChrome(bool shown);
    void SetPrimaryInteractable(bool interactable);

    UnitDetailTabsContext context_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Button>> nodeButtons_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> rings_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> coins_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::CanvasGroup>> plates_;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Node> dock_;
    Platform::Canvas::Ref<Platform::Canvas::Node> chart_;
    Platform::Canvas::Ref<Platform::Canvas::Node> detail_;
    Platform::Canvas::Ref<Platform::Canvas::Node> allEffects_;
    Platform::Canvas::Ref<Platform::Canvas::Node> heart_;
    Platform::Canvas::Ref<Platform::Canvas::Node> face_;
    Platform::Canvas::Ref<Visuals::StarFatePath> constellation_;
    Platform::Canvas::Ref<Visuals::StarFateLight> flare_;
    Platform::Canvas::Ref<Platform::Canvas::Text> detailName_;
    Platform::Canvas::Ref<Platform::Canvas::Text> detailIndex_;
    Platform::Canvas::Ref<Platform::Canvas::Text> detailBody_;
    Platform::Canvas::Ref<Platform::Canvas::Text> detailStatus_;
    Platform::Canvas::Ref<Platform::Canvas::Text> primaryLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> shards_;
    Platform::Canvas::Ref<Platform::Canvas::Image> moon_;
    Platform::Canvas::Ref<Platform::Canvas::RawImage> token_;
    Platform::Canvas::Ref<UI::StarCourtMedal> bezel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> primary_;
    Platform::Canvas::Ref<Platform::Canvas::Button> allEffectsButton_;
    Platform::Canvas::Ref<Platform::Canvas::Button> returnButton_;
    Platform::Color primaryFace_ = Platform::Color::White();
    int32_t selected_ = 1;
    bool moonfan_ = false;
    bool unlockPending_ = false;
    bool ready_ = false;
    bool snapped_ = false;
    bool replayed_ = false;
    bool award_ = false;
    double start_ = 0;
};

} // namespace Pelloran::Screens::Heroes
