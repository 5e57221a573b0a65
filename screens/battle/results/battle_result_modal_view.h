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
class BattleResultModalView final : public Platform::Ui::Component {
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
    static BattleResultModalView& Build(Platform::Ui::Node* parent, const BattleResultModalContext* context,
                                        bool playEntrance);

    // Source texts; the modal's labels show them in the interface language.
    static std::string_view ResolveTitle(Core::Match::MatchMode mode, Core::Match::MatchOutcome outcome);
    static std::string_view ResolveReason(Core::Match::MatchEndReason reason, Core::Match::MatchOutcome outcome);
    static Platform::Color ResolveAccent(Core::Match::MatchOutcome outcome);
    // The face of the panel the title and the reason stand on, and their inks: each pair reads at 4.5 : 1
    // or better.
    static Platform::Color HeaderFace(Core::Match::MatchMode mode, Core::Match::MatchOutcome outcome);
    static Platform::Color TitleInk(Core::Match::MatchMode mode, Core::Match::MatchOutcome outcome);
    static Platform::Color ReasonInk(Core::Match::MatchMode mode, Core::Match::MatchOutcome outcome);
    // The canvas colour blend, alpha included, t held to 0..1.
    static Platform::Color Lerp(Platform::Color a, Platform::Color b, float t);

    // The two buttons of one choice: the first click locks the overlay and both buttons, then runs its
    // action; later clicks do nothing.
    static std::pair<Platform::Ui::Button*, Platform::Ui::Button*>
    CreateResultActions(Platform::Ui::Node& actions, Platform::Ui::CanvasGroup* overlayGroup,
                        const BattleResultModalContext& context);
    static Platform::Ui::Node& CreateStatChip(Platform::Ui::Node& parent, std::string name, std::string_view label,
                                              std::string_view value, Platform::Vector2 anchorMin,
                                              Platform::Vector2 anchorMax, Platform::Color accent, bool coop);
    static Platform::Ui::Button& IllustratedAction(std::string name, Platform::Ui::Node& parent, std::string_view label,
                                                   Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                                   std::function<void()> action, bool primary);

    // The versus backdrop of an outcome.
    static std::string_view VersusArt(Core::Match::MatchOutcome outcome);
    // The paper inset a versus frame carries as its first child.
    static Platform::Ui::Node& WhiteInset(Platform::Ui::Node& frame);

    // Later word from the server on a versus result; each is a no-op once the modal is gone.
    void RefreshTrophySettlement(std::shared_ptr<const BattleResultTrophySettlement> settlement);
    void RefreshTrophySettlementStatus(std::string_view message);
    void RefreshConfirmedOutcome(Core::Match::MatchOutcome confirmedOutcome);
    // The advice sheet's paper tab between the two versus buttons.
    Platform::Ui::Button& AddPaperButton(Platform::Ui::Node& row, std::function<void()> open);

    bool IsVersus() const { return versus_; }
    Core::Match::MatchOutcome ShownOutcome() const { return outcome_; }
    const BattleResultTrophySettlement* AppliedSettlement() const { return trophySettlement_.get(); }
    Platform::Ui::Text* TrophyCaption() const { return trophyCaption_.Get(); }
    Platform::Ui::Node* TrophyIcon() const { return trophyIcon_.Get(); }
    Platform::Ui::Image* TrophyGlow() const { return trophyGlow_.Get(); }
    // The painted crest over the card (solo, endless, co-op and trial results); null elsewhere.
    Platform::Ui::RawImage* Crest() const { return crest_.Get(); }

    Platform::Ui::Node* Root() const { return root_.Get(); }
    Platform::Ui::Node* Card() const { return card_.Get(); }
    Platform::Ui::Text* Title() const { return title_.Get(); }
    Platform::Ui::Text* Reason() const { return reason_.Get(); }
    Platform::Ui::Node* StatsRoot() const { return stats_.Get(); }
    Platform::Ui::Node* RewardRoot() const { return reward_.Get(); }
    Platform::Ui::Button* PrimaryButton() const { return primary_.Get(); }
    Platform::Ui::Button* SecondaryButton() const { return secondary_.Get(); }
    Platform::Ui::Text* TrophyDelta() const { return trophyDelta_.Get(); }
    void SetTrophyDelta(Platform::Ui::Text* text) { trophyDelta_ = text; }
    Platform::Ui::Text* TrophyTotal() const { return trophyTotal_.Get(); }
    void SetTrophyTotal(Platform::Ui::Text* text) { trophyTotal_ = text; }

private:
    struct Frame {
        Platform::Ui::Node* overlay = nullptr;
        Platform::Ui::CanvasGroup* group = nullptr;
        BattlePresentationArt* art = nullptr;
        Platform::Ui::Node* card = nullptr;
    };
    // The overlay, its backdrop and the safe-area card every layout starts from.
    static Frame BuildFrame(Platform::Ui::Node& parent, Platform::Color scrim, std::string_view backdrop,
                            Platform::Vector2 cardMin, Platform::Vector2 cardMax);
    void BuildTrial(Frame& frame, const BattleResultModalContext& context, bool playEntrance);
    void BuildSoloAndCoop(Frame& frame, const BattleResultModalContext& context, bool playEntrance);
    static BattleResultModalView& BuildVersus(Platform::Ui::Node& parent, const BattleResultModalContext& context,
                                              bool playEntrance);
    void ShowReceipt();

    Platform::Ui::Ref<Platform::Ui::Node> root_;
    Platform::Ui::Ref<Platform::Ui::Node> card_;
    Platform::Ui::Ref<Platform::Ui::Text> title_;
    Platform::Ui::Ref<Platform::Ui::Text> reason_;
    Platform::Ui::Ref<Platform::Ui::Node> stats_;
    Platform::Ui::Ref<Platform::Ui::Node> reward_;
    Platform::Ui::Ref<Platform::Ui::Button> primary_;
    Platform::Ui::Ref<Platform::Ui::Button> secondary_;
    Platform::Ui::Ref<Platform::Ui::Text> trophyDelta_;
    Platform::Ui::Ref<Platform::Ui::Text> trophyTotal_;
    Platform::Ui::Ref<Platform::Ui::Text> trophyCaption_;
    Platform::Ui::Ref<Platform::Ui::Node> trophyIcon_;
    Platform::Ui::Ref<BattlePresentationArt> versusArt_;
    Platform::Ui::Ref<Platform::Ui::Image> trophyGlow_;
    Platform::Ui::Ref<Platform::Ui::RawImage> crest_;
    Platform::Ui::Ref<Platform::Ui::Image> versusHeader_;
    Platform::Ui::Ref<Platform::Ui::Image> versusSummary_;
    Platform::Ui::Ref<Platform::Ui::Image> versusPrimaryArtwork_;
    Platform::Ui::Ref<Platform::Ui::Image> trophyGraphic_;
    Core::Match::MatchOutcome outcome_ = Core::Match::MatchOutcome::Playing;
    std::shared_ptr<const BattleResultTrophySettlement> trophySettlement_;
    bool versus_ = false;
};

} // namespace Pelloran::Screens::Battle
