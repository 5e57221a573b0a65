/*
 * Builds a modal dialogue as a tree of canvas nodes: a veil, a safe area, a framed window, a
 * title, a body and its buttons. The ways of closing it all lead to one shared DialogueState,
 * whose Finish lets the first answer through and drops later ones. A handler on the veil owns that
 * state, while the buttons hold weak references and do nothing once it is gone. Build fills the
 * state before it wires the handlers and starts the enter transition last, when the tree is
 * complete.
 */
#include "screens/meta_art/dialogue_view.h"

#include <memory>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {

using namespace Platform::Canvas;
using Platform::Color;

namespace {

// Each dialogue answers once, whichever way the player closes it.
struct DialogueState {
    Ref<Node> overlay;
    // True plays the exit transition before the callbacks run, false destroys the overlay at once.
    bool confirmation = false;
    bool finished = false;
    DialogueView::Dismissed dismissed;
    std::function<void()> accept, cancel;

    // The flag is set before anything else happens, so a second tap during the exit transition, or
    // a callback that leads back here, stops at the guard. Accept and cancel may be empty; then
    // dismissed alone runs.
    void Finish(bool accepted) {
        if (finished) return;
        finished = true;
        Node* node = overlay.Get();
        std::function<void()> action = accepted ? accept : cancel;
        // The lambda carries its own copies of dismissed and the action instead of pointing at
        // this state, because removing the overlay can release the handler that owns the state
        // before the callbacks run.
        auto done = [node, dismissed = dismissed, action = std::move(action)] {
            if (dismissed) dismissed(node);
            if (action) action();
        };
        if (confirmation) {
            UI::UiTransition::ExitAndDestroy(overlay, std::move(done));
        } else {
            // A null node skips the destruction alone; the callbacks still run, and dismissed then
            // receives a null pointer.
            if (node) node->Destroy();
            done();
        }
    }
};

void RewardItems(Node& body, const std::vector<Core::Rewards::RewardDefinition>& rewards) {
    const auto& palette = UI::KitTheme::Palette();
    // Up to four tiles share one row; more (a chest's prizes) wrap into rows of four, so no tile
    // shrinks below a readable picture.
    const bool wrap = rewards.size() > 4;
    Node& row = UI::UiFactory::Rect("Rewards", body, {0, wrap ? 0.0f : 0.1f}, {1, wrap ? 1.0f : 0.9f});
    if (wrap) {
        auto& grid = row.AddComponent<GridLayoutGroup>();
        // Five to eight rewards make two rows of 180, which with the gap take 370. A ninth starts
        // a third row, so the tiles drop to 124 and three rows take 3 * 124 + 2 * 10 = 392.
        const float tall = rewards.size() > 8 ? 124.0f : 180.0f;
        grid.SetCellSize({190, tall});
        grid.SetSpacing({UI::KitTheme::Spacing().Small, 10});
        grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
        grid.SetChildAlignment(TextAnchor::MiddleCenter);
    } else {
        auto& layout = row.AddComponent<HorizontalLayoutGroup>();
        layout.SetSpacing(UI::KitTheme::Spacing().Small);
        layout.SetChildAlignment(TextAnchor::MiddleCenter);
        // Tiles stretch to the row's height but not to its width. With the preferred width of 200
        // set below, a single reward stays one centred tile instead of filling the row.
        layout.SetChildForceExpand(false, true);
        layout.SetChildControlSize(true, true);
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        Image& item = UI::UiFactory::FramedPanel("Reward_" + std::to_string(i), row, palette.Inset, palette.Border,
                                                 {0, 0}, {0, 0}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
        if (!wrap) item.GetNode().AddComponent<LayoutElement>().SetPreferredWidth(200);
        // The reward's own picture over a warm halo, its name and amount under it, as the pass lists it.
        Node& halo = UI::UiFactory::CirclePanel("Halo", item.GetNode(), Color{0.42f, 0.48f, 0.9f, 0.3f}, {0.08f, 0.34f},
                                                {0.92f, 0.97f});
        halo.GetComponent<Image>()->SetRaycastTarget(false);
        Node& slot = UI::UiFactory::Rect("Icon", item.GetNode(), {0.16f, 0.4f}, {0.84f, 0.92f});
        PassRewardVisuals::Icon(slot, rewards[i]);
        // The icon may consist of several graphics at different depths, so all of them are
        // gathered, inactive ones included, and taken out of the raycasts.
        std::vector<Graphic*> art;
        slot.GetComponentsInChildren(art, true);
        for (Graphic* graphic : art) graphic->SetRaycastTarget(false);
        // The name in the selected language, made again when the language changes.
        const Core::Rewards::RewardDefinition reward = rewards[i];
        Text& label =
            UI::UiFactory::Text("Label", item.GetNode(), PassRewardVisuals::Name(reward), 24, palette.PrimaryText,
                                TextAnchor::MiddleCenter, {0.05f, 0.04f}, {0.95f, 0.36f});
        label.SetBestFit(true, 16, 24);
        // The lambda owns a copy of the reward, since the vector is borrowed by reference and may
        // be gone when the language changes long after Build has returned.
        if (auto* localising = label.GetNode().GetComponent<UI::VexmoorText>())
            localising->ReformatForLanguage = [reward] { return PassRewardVisuals::Name(reward); };
    }
}

} // namespace

Node& DialogueView::Build(Node& parent, std::string name, std::string_view title, std::string_view message,
                          bool confirmation, std::function<void()> accept, std::function<void()> cancel,
                          Dismissed dismissed, bool requireAccept, std::string_view acceptLabel, bool expandReward,
                          const std::vector<Core::Rewards::RewardDefinition>& rewards, BodyBuilder buildBody,
                          std::string_view cancelLabel) {
    const auto& palette = UI::KitTheme::Palette();
    auto state = std::make_shared<DialogueState>();
    state->confirmation = confirmation;
    state->dismissed = std::move(dismissed);
    state->accept = std::move(accept);
    state->cancel = std::move(cancel);
    std::weak_ptr<DialogueState> weak = state;
    // The close button and the veil answer as the dialogue's way out.
    auto closeAction = [state, confirmation] { state->Finish(!confirmation); };

    Node& overlay = UI::CommercialModalView::Veil(
        parent, std::move(name), requireAccept ? std::function<void()>() : std::function<void()>(closeAction));
    // Must be set before the first answer: with an empty reference Finish would run the callbacks
    // and leave the overlay standing.
    state->overlay = &overlay;
    Node& safe = UI::UiFactory::Rect("SafeArea", overlay, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Image& window = UI::UiFactory::FramedPanel("Window", safe, palette.Surface, palette.Border, {0.07f, 0.3f},
                                               {0.93f, 0.7f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    Node& card = window.GetNode();
    // Keeps a tap inside the window from reaching the veil, where it would close the dialogue.
    UI::CommercialModalView::CatchTaps(card);
    UI::UiFactory::DisplayText("Title", card, title, UI::KitTheme::Typography().SectionTitle, palette.PrimaryText,
                               TextAnchor::MiddleCenter, {0.1f, 0.8f}, {0.9f, 0.95f});

    Node& body = UI::UiFactory::Rect("Body", card, {0.06f, 0.26f}, {0.94f, 0.78f});
    if (buildBody)
        buildBody(body);
    else if (!rewards.empty())
        RewardItems(body, rewards);
    else
        UI::UiFactory::Text("Message", body, message, UI::KitTheme::Typography().Body, palette.PrimaryText,
                            TextAnchor::MiddleCenter, {0, 0}, {1, 1});

    const float labelSize = 30;
    if (confirmation) {
        UI::UiFactory::FlatButton(
            "Cancel", card, cancelLabel.empty() ? "取消" : cancelLabel, palette.Inset, palette.Border,
            [weak] {
                if (auto s = weak.lock()) s->Finish(false);
            },
            {0.08f, 0.06f}, {0.47f, 0.2f}, {}, {}, labelSize, UI::UiSurfaceStyle::CommercialRounded);
        UI::UiFactory::FlatButton(
            "Confirm", card, acceptLabel.empty() ? "確認" : acceptLabel, palette.RoyalPurple, palette.LegendaryGold,
            [weak] {
                if (auto s = weak.lock()) s->Finish(true);
            },
            {0.53f, 0.06f}, {0.92f, 0.2f}, {}, {}, labelSize, UI::UiSurfaceStyle::CommercialRounded);
    } else {
        const std::string_view close = !acceptLabel.empty() ? acceptLabel : requireAccept ? "確認" : "確定";
        UI::UiFactory::FlatButton(
            "Close", card, close, palette.RoyalPurple, palette.LegendaryGold,
            [weak] {
                if (auto s = weak.lock()) s->Finish(true);
            },
            {0.28f, 0.06f}, {0.72f, 0.2f}, {}, {}, labelSize, UI::UiSurfaceStyle::CommercialRounded);
    }
    if (!requireAccept) {
        Button& x = UI::UiFactory::FlatButton(
            "DialogClose", card, "×", palette.Inset, palette.Border,
            [weak, confirmation] {
                if (auto s = weak.lock()) s->Finish(!confirmation);
            },
            {0.86f, 0.86f}, {0.97f, 0.98f}, {}, {}, 40, UI::UiSurfaceStyle::CommercialRounded, palette.PrimaryText);
        // Relies on FlatButton giving the button a child named Label that carries the Text.
        UI::VexmoorText::Literal(*x.GetNode().FindChild("Label")->GetComponent<Text>());
    }
    // The veil's tap keeps the state alive as long as the overlay lives; buttons only look it up.
    if (requireAccept) overlay.GetComponent<EventTrigger>()->onPointerClick = [state](PointerEventData&) {};
    UI::UiTransition::Enter(overlay, &card,
                            expandReward ? UI::UiTransitionKind::CenterExpand : UI::UiTransitionKind::Modal);
    return overlay;
}

} // namespace Pelloran::Screens::MetaArt
