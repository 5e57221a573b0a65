#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/results/battle_result_modal_context.h"

namespace Pelloran::Screens::Battle {
class BattlePresentationArt;
}

namespace Pelloran::Screens::Battle {

// The modal every battle ends in: outcome, reason, three numbers, the reward and two actions. It reports
// the player's choice only through the chosen action's callback, once, and changes nothing else.
class BattleResultModalView final : public Platform::Canvas::Component {
public:
    static constexpr Platform::Color Scrim{0.015f, 0.025f, 0.07f, 1};
    static constexpr Platform::Color CardSurface = BattlefieldPresentationTheme::Navy;
    static constexpr Platform::Color CardBorder = BattlefieldPresentationTheme::Gold;
    static constexpr Platform::Color Ink{0.95f, 0.975f, 1, 1};
    static constexpr Platform::Color MutedInk = BattlefieldPresentationTheme::Muted;
    static constexpr Platform::Color DefeatAccent{0.69f, 0.66f, 1, 1};
    static constexpr Platform::Color VictoryAccent = BattlefieldPresentationTheme::Gold;
    static constexpr Platform::Color DrawAccent{0.34f, 0.49f, 0.72f, 1};
    static constexpr Platform::Color SecondarySurface = BattlefieldPresentationTheme::Inset;
    static constexpr Platform::Color CoopTitle{1, 0.8862745f, 0.6431373f, 1};
    static constexpr Platform::Color CoopHeader = Platform::Color::FromBytes(40, 76, 74);

    // Builds the modal under the battle screen's root and answers its handle (a component on the
    // overlay). Null arguments throw.
    static BattleResultModalView& Build(Platform::Canvas::Node* parent, const BattleResultModalContext* context,
                                        bool playEntrance);

    // Source texts; the modal's labels show them in the interface language.
    static std::string_view ResolveTitle(Core::Records::MatchMode mode, Core::Records::MatchOutcome outcome);
    static std::string_view ResolveReason(Core::Records::MatchEndReason reason, Core::Records::MatchOutcome outcome);
    static Platform::Color ResolveAccent(Core::Records::MatchOutcome outcome);
    // The face of the panel the title and the reason stand on, and their inks: each pair reads at 4.5 : 1
    // or better.
    static Platform::Color HeaderFace(Core::Records::MatchMode mode, Core::Records::MatchOutcome outcome);
    static Platform::Color TitleInk(Core::Records::MatchMode mode, Core::Records::MatchOutcome outcome);
    static Platform::Color ReasonInk(Core::Records::MatchMode mode, Core::Records::MatchOutcome outcome);
    // The canvas colour blend, alpha included, t held to 0..1.
    static Platform::Color Lerp(Platform::Color a, Platform::Color b, float t);

    // The two buttons of one choice: the first click locks the overlay and both buttons, then runs its
    // action; later clicks do nothing.
    static std::pair<Platform::Canvas::Button*, Platform::Canvas::Button*>
    CreateResultActions(Platform::Canvas::Node& actions, Platform::Canvas::CanvasGroup* overlayGroup,
                        const BattleResultModalContext& context);
    static Platform::Canvas::Node& CreateStatChip(Platform::Canvas::Node& parent, std::string name,
                                                  std::string_view label, std::string_view value,
                                                  Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                                  Platform::Color accent, bool coop);
    static Platform::Canvas::Button& IllustratedAction(std::string name, Platform::Canvas::Node& parent,
                                                       std::string_view label, Platform::Vector2 anchorMin,
                                                       Platform::Vector2 anchorMax, std::function<void()> action,
                                                       bool primary);

    // The versus backdrop of an outcome.
    static std::string_view VersusArt(Core::Records::MatchOutcome outcome);
    // The paper inset a versus frame carries as its first child.
    static Platform::Canvas::Node& WhiteInset(Platform::Canvas::Node& frame);

    // Later word from the server on a versus result; each is a no-op once the modal is gone.
    void RefreshTrophySettlement(std::shared_ptr<const BattleResultTrophySettlement> settlement);
    void RefreshTrophySettlementStatus(std::string_view message);
    void RefreshConfirmedOutcome(Core::Records::MatchOutcome confirmedOutcome);
    // The advice sheet's paper tab between the two versus buttons.
    Platform::Canvas::Button& AddPaperButton(Platform::Canvas::Node& row, std::function<void()> open);

    bool IsVersus() const { return versus_; }
    Core::Records::MatchOutcome ShownOutcome() const { return outcome_; }
    const BattleResultTrophySettlement* AppliedSettlement() const { return trophySettlement_.get(); }
    Platform::Canvas::Text* TrophyCaption() const { return trophyCaption_.Get(); }
    Platform::Canvas::Node* TrophyIcon() const { return trophyIcon_.Get(); }
    Platform::Canvas::Image* TrophyGlow() const { return trophyGlow_.Get(); }
    // The painted crest over the card (solo, endless, co-op and trial results); null elsewhere.
    Platform::Canvas::RawImage* Crest() const { return crest_.Get(); }

    Platform::Canvas::Node* Root() const { return root_.Get(); }
    Platform::Canvas::Node* Card() const { return card_.Get(); }
    Platform::Canvas::Text* Title() const { return title_.Get(); }
    Platform::Canvas::Text* Reason() const { return reason_.Get(); }
    Platform::Canvas::Node* StatsRoot() const { return stats_.Get(); }
    Platform::Canvas::Node* RewardRoot() const { return reward_.Get(); }
    Platform::Canvas::Button* PrimaryButton() const { return primary_.Get(); }
    Platform::Canvas::Button* SecondaryButton() const { return secondary_.Get(); }
    Platform::Canvas::Text* TrophyDelta() const { return trophyDelta_.Get(); }
    void SetTrophyDelta(Platform::Canvas::Text* text) { trophyDelta_ = text; }
    Platform::Canvas::Text* TrophyTotal() const { return trophyTotal_.Get(); }
    void SetTrophyTotal(Platform::Canvas::Text* text) { trophyTotal_ = text; }

private:
    struct Frame {
        Platform::Canvas::Node* overlay = nullptr;
        Platform::Canvas::CanvasGroup* group = nullptr;
        BattlePresentationArt* art = nullptr;
        Platform::Canvas::Node* card = nullptr;
    };
    // The overlay, its backdrop and the safe-area card every layout starts from.
    static Frame BuildFrame(Platform::Canvas::Node& parent, Platform::Color scrim, std::string_view backdrop,
                            Platform::Vector2 cardMin, Platform::Vector2 cardMax);
    void BuildTrial(Frame& frame, const BattleResultModalContext& context, bool playEntrance);
    void BuildSoloAndCoop(Frame& frame, const BattleResultModalContext& context, bool playEntrance);
    static BattleResultModalView& BuildVersus(Platform::Canvas::Node& parent, const BattleResultModalContext& context,
                                              bool playEntrance);
    void ShowReceipt();

    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Node> card_;
    Platform::Canvas::Ref<Platform::Canvas::Text> title_;
    Platform::Canvas::Ref<Platform::Canvas::Text> reason_;
    Platform::Canvas::Ref<Platform::Canvas::Node> stats_;
    Platform::Canvas::Ref<Platform::Canvas::Node> reward_;
    Platform::Canvas::Ref<Platform::Canvas::Button> primary_;
    Platform::Canvas::Ref<Platform::Canvas::Button> secondary_;
    Platform::Canvas::Ref<Platform::Canvas::Text> trophyDelta_;
    Platform::Canvas::Ref<Platform::Canvas::Text> trophyTotal_;
    Platform::Canvas::Ref<Platform::Canvas::Text> trophyCaption_;
    Platform::Canvas::Ref<Platform::Canvas::Node> trophyIcon_;
    Platform::Canvas::Ref<BattlePresentationArt> versusArt_;
    Platform::Canvas::Ref<Platform::Canvas::Image> trophyGlow_;
    Platform::Canvas::Ref<Platform::Canvas::RawImage> crest_;
    Platform::Canvas::Ref<Platform::Canvas::Image> versusHeader_;
    Platform::Canvas::Ref<Platform::Canvas::Image> versusSummary_;
    Platform::Canvas::Ref<Platform::Canvas::Image> versusPrimaryArtwork_;
    Platform::Canvas::Ref<Platform::Canvas::Image> trophyGraphic_;
    Core::Records::MatchOutcome outcome_ = Core::Records::MatchOutcome::Playing;
    std::shared_ptr<const BattleResultTrophySettlement> trophySettlement_;
    bool versus_ = false;
};

} // namespace Pelloran::Screens::Battle
