// The completion flourishes of the Taiji stages and the Borrow Force cinematic of the board effect.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/effects/combat_soft_graphic.h"
#include "visuals/effects/taiji_formation_board_vfx.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;
using Visuals::CombatSoftGraphic;
using Seal = TaijiSealGraphic::Kind;

namespace {

using Platform::Numbers::Pi;
// Degrees to radians, for the ember angles that go into cos and sin.
constexpr float Radians = Pi / 180.0f;

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;
// Scales x and y alike and leaves z at 1. A null node is ignored, so a handle's Get() can be
// passed straight in.
void Uniform(Node* node, float scale) {
    if (node) node->Transform().SetLocalScale({scale, scale, 1.0f});
}
// Adds a fresh group on every call, so each caller here passes a node it has just made. The group
// fades the whole subtree without letting it catch pointer input.
CanvasGroup& PassiveGroup(Node& node) {
    CanvasGroup& group = node.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return group;
}

} // namespace

// BorrowForce, None and any combination of stages take the gold of the default branch.
Color TaijiFormationBoardVfx::StageColor(FormationStage stage) {
    switch (stage) {
    case SingleWhip: return {1, 0.68f, 0.16f, 1};
    case WhiteCrane: return {0.88f, 0.95f, 1, 1};
    case CloudHands: return {0.24f, 0.86f, 1, 1};
    default: return {1, 0.82f, 0.34f, 1};
    }
}

// Names single stages only, for use in node names; a combination of flags gives an empty string.
const char* TaijiFormationBoardVfx::StageName(FormationStage stage) {
    switch (stage) {
    case None: return "None";
    case SingleWhip: return "SingleWhip";
    case WhiteCrane: return "WhiteCrane";
    case CloudHands: return "CloudHands";
    case BorrowForce: return "BorrowForce";
    default: return "";
    }
}

// ----- completion flourishes -----

void TaijiFormationBoardVfx::EnqueueStageCompletions(FormationStage entering) {
    // The argument is a set of flags, so several stages can enter in one call. Borrow Force is
    // tested first because it overrides all the others.
    if (entering & BorrowForce) {
        // Stages reached together with Borrow Force give way to its cinematic for good.
        playedStageCompletions = playedStageCompletions | (entering & ~BorrowForce);
        // Stages that were only waiting in the queue are dropped without being marked as played,
        // unlike those entering now.
        pendingStageCompletions.clear();
        RetireCompletion();
        PlayBorrowForceCinematic();
        return;
    }
    // An elapsed time of zero or more means the cinematic is running. If Borrow Force has lapsed
    // meanwhile it is stopped and hidden, but the node is kept for the next play.
    if (borrowForceCinematicElapsed >= 0.0f && !(activeStages & BorrowForce)) {
        borrowForceCinematicElapsed = -1.0f;
        if (Node* cinematic = borrowForceCinematic.Get()) cinematic->SetActive(false);
    }
    // A flourish does not outlive its stage: it is cut off here, which also frees the place for
    // the next one in the queue.
    if (activeStageCompletion && !(activeStages & activeStageCompletion->Stage)) RetireCompletion();
    for (const FormationStage stage : StageOrder) {
        if (!(entering & stage)) continue;
        // A stage may wait in the queue only once, even if it enters again before its turn.
        if (std::find(pendingStageCompletions.begin(), pendingStageCompletions.end(), stage) !=
            pendingStageCompletions.end())
            continue;
        pendingStageCompletions.push_back(stage);
    }
    // Does nothing while a flourish is running; UpdateStageCompletion then makes this call when
    // that one ends.
    TryStartNextStageCompletion();
}

// Plays one flourish at a time, in queue order. Conditions are checked again on leaving the queue,
// since a waiting stage may have lapsed or been played in the meantime.
void TaijiFormationBoardVfx::TryStartNextStageCompletion() {
    if (activeStageCompletion) return;
    while (!pendingStageCompletions.empty()) {
        const FormationStage stage = pendingStageCompletions.front();
        pendingStageCompletions.pop_front();
        if (!(activeStages & stage) || (playedStageCompletions & stage)) continue;
        activeCompletionStage = stage;
        // Marked at the start and not at the end, so a flourish that is cut off still counts as
        // played.
        playedStageCompletions = playedStageCompletions | stage;
        activeStageCompletion = CreateStageCompletion(stage);
        return;
    }
}

// Builds the hidden nodes of one flourish and picks the slots it is centred on. Without a layer it
// returns a view with no root, which UpdateStageCompletion retires on its next call.
TaijiFormationBoardVfx::StageCompletionView TaijiFormationBoardVfx::CreateStageCompletion(FormationStage stage) {
    StageCompletionView view;
    view.Stage = stage;
    view.FirstSlot = view.SecondSlot = -1;
    Node* layer = root.Get();
    if (!layer) return view;
    Node& flourish = layer->CreateChild(std::string("TaijiStageCompletion_") + StageName(stage));
    flourish.Transform().Stretch();
    CanvasGroup& group = PassiveGroup(flourish);
    // Starts invisible because size and position are only set by the first update that finds the
    // slots.
    group.SetAlpha(0.0f);
    Node& core = flourish.CreateChild("Core");
    core.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f});
    view.Root = &flourish;
    view.Group = &group;
    view.Core = &core;

    if (hasState) {
        // The crane sits between the two ends of the first connection. The other stages set both
        // slots to the same value, so the midpoint taken later is that slot itself.
        if (stage == WhiteCrane) {
            if (!state.Connections.empty()) {
                view.FirstSlot = state.Connections.front().FirstSlot;
                view.SecondSlot = state.Connections.front().SecondSlot;
            }
        } else if (stage == CloudHands) {
            // The block is listed row by row: its fifth slot is the centre.
            if (state.CloudHandsSlots.size() >= 5) view.FirstSlot = view.SecondSlot = state.CloudHandsSlots[4];
        } else {
            // The first corner in the listed order wins; with no corner in the list both slots
            // stay at -1.
            for (const int32_t slot : state.TaijiSlots) {
                if (IsCornerSlot(slot, state.Rows, state.Columns)) {
                    view.FirstSlot = view.SecondSlot = slot;
                    break;
                }
            }
        }
    }
    view.Duration = stage == CloudHands ? 1.08f : stage == WhiteCrane ? 0.94f : 0.78f;
    view.OuterRing = &TaijiSealGraphic::Make(core, "Outer", stage == CloudHands ? Seal::Dial : Seal::Lightning);
    view.InnerRing = &TaijiSealGraphic::Make(core, "Brushwork",
                                             stage == WhiteCrane   ? Seal::Crane
                                             : stage == CloudHands ? Seal::Clouds
                                                                   : Seal::Whip);
    const Color hue = StageColor(stage);
    view.Sparks.reserve(12);
    for (int32_t i = 0; i < 12; ++i) {
        // Every third ember is white, so indices 0, 3, 6 and 9 are white and the other eight take
        // the stage colour.
        CombatSoftGraphic& ember = CombatSoftGraphic::Create("Ember", core, CombatSoftGraphic::Shape::Beam,
                                                             i % 3 == 0 ? Color{1, 1, 1, 1} : hue);
        ember.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view.Sparks.emplace_back(&ember.GetNode());
    }
    return view;
}

// Ends the running flourish, if there is one, and clears both records of it. The queue is
// untouched, so callers decide whether another one starts.
void TaijiFormationBoardVfx::RetireCompletion() {
    if (activeStageCompletion) {
        if (Node* flourish = activeStageCompletion->Root.Get()) {
            flourish->SetActive(false);
            flourish->Destroy();
        }
    }
    activeStageCompletion.reset();
    activeCompletionStage = None;
}

void TaijiFormationBoardVfx::UpdateStageCompletion(float deltaSeconds) {
    if (!activeStageCompletion) return;
    StageCompletionView& view = *activeStageCompletion;
    // A negative step counts as zero, so the flourish never runs backwards.
    view.Elapsed += std::max(deltaSeconds, 0.0f);
    float a = view.Duration > 0.0f ? view.Elapsed / view.Duration : 1.0f;
    if (a < 0.0f) a = 0.0f;
    if (a >= 1.0f || !view.Root || view.Root->IsDestroyed()) {
        // This destroys the object that view refers to, so nothing may touch view afterwards. The
        // next flourish is created in the same call but first posed by the following update.
        RetireCompletion();
        TryStartNextStageCompletion();
        return;
    }
    Vector2 first, second;
    // Time has already advanced, so a flourish whose slots cannot be located still ends on
    // schedule. If they are never found it stays at alpha 0 throughout.
    if (!TryGetLocalCenter(view.FirstSlot, first) || !TryGetLocalCenter(view.SecondSlot, second)) return;
    const float m = SlotSide(view.FirstSlot);
    // Three overlapping phases of the normalised time: e is the entrance, f the exit and g the
    // fade-in. For the 0.78 second flourish the fade-in ends at about 0.11 s, the entrance at 0.23
    // s, and the exit starts at 0.44 s.
    const float e = Clamp01(a / 0.29f);
    const float f = Clamp01((a - 0.57f) / 0.43f);
    const float g = Clamp01(7.0f * a);
    const float h = SmoothStep(f);
    const float u = SmoothStep(e);
    const bool crane = view.Stage == WhiteCrane;
    const bool cloud = view.Stage == CloudHands;
    // Shrinks the outer ring and the ember orbit for the crane, leaving its brushwork at full
    // size.
    const float k = crane ? 0.74f : 1.0f;
    // Full alpha lasts from a = 1/7 to 0.57. At a = 0.785, f and h are both 0.5, so alpha is 0.5.
    if (CanvasGroup* group = view.Group.Get()) group->SetAlpha((1.0f - h) * g);

    // Sizes follow the slot side, so the flourish fits any board scale; the cloud version spans
    // nearly three slots.
    const float d = m * (cloud ? 2.9f : crane ? 1.48f : 1.1f);
    if (Node* core = view.Core.Get()) {
        Vector2 at = (first + second) * 0.5f;
        // The crane drifts along y from -0.115 to almost 0.195 slot sides, passing the midpoint at
        // about a = 0.37.
        if (crane) at = at + Vector2{0.0f, (0.31f * a - 0.115f) * m};
        // The core is anchored to the middle of its parent, which stretches over the layer, so the
        // layer's rectangle centre is subtracted from the layer-local point.
        core->Transform().SetAnchoredPosition(at - root->Transform().GetRect().center());
        core->Transform().SetSizeDelta({d, d});
        // Grows from 0.64 to 1 by the end of the entrance, then on towards 1.1 while fading out.
        Uniform(core, 0.64f + 0.36f * u + 0.1f * h);
    }
    if (Node* outer = view.OuterRing.Get()) {
        outer->Transform().SetRotation(cloud ? a * -52.0f : a * 105.0f);
        Uniform(outer, (0.83f + 0.22f * u + 0.13f * a) * k);
    }
    if (Node* inner = view.InnerRing.Get()) {
        // The crane only tilts from -8 to 12 degrees, while the others spin. For clouds the
        // positive turn runs against the negative one of the outer ring.
        inner->Transform().SetRotation(crane ? 20.0f * Clamp01(a) - 8.0f : cloud ? a * 170.0f : a * 265.0f);
        // The sine takes radians, so the crane's height swings around 0.85 for about 1.6 cycles
        // over the flourish.
        inner->Transform().SetLocalScale({1.0f, crane ? 0.85f + 0.19f * std::sin(10.0f * a) : 1.0f, 1.0f});
    }
    // The orbit radius is a fraction of the core size and grows from 0.3 towards 0.58, so the
    // embers end outside the core's half-width of 0.5 unless k pulls them in.
    const float r = 0.3f + 0.21f * u + 0.07f * a;
    for (size_t i = 0; i < view.Sparks.size(); ++i) {
        Node* spark = view.Sparks[i].Get();
        if (!spark) continue;
        // Even 30 degree steps plus an offset of 0, 17 or 34 degrees break up the circle. At a = 0
        // embers 0 to 3 sit at 0, 47, 94 and 90 degrees.
        const float theta = 28.0f * a + 17.0f * static_cast<float>(i % 3) + 30.0f * static_cast<float>(i);
        auto& t = spark->Transform();
        t.SetAnchoredPosition(Vector2{std::cos(theta * Radians), std::sin(theta * Radians)} * (k * r * d));
        t.SetSizeDelta({0.072f * d, 0.012f * d});
        // The same angle turns the long side of the beam along its radius, so each ember points
        // outward.
        t.SetRotation(theta);
        Uniform(spark, 1.0f - 0.82f * a);
    }
}

// ----- the Borrow Force cinematic -----

void TaijiFormationBoardVfx::PlayBorrowForceCinematic() {
    Node* layer = root.Get();
    if (!layer) return;
    // The node tree is built on the first play and reused later, raised above its siblings again.
    if (Node* cinematic = borrowForceCinematic.Get()) {
        cinematic->SetAsLastSibling();
        cinematic->SetActive(true);
    } else {
        // Hosted beside the effect layer when that has a parent, so the cinematic is not in the
        // layer's subtree and OnDestroy has to remove it explicitly.
        Node* host = layer->Parent() ? layer->Parent() : layer;
        Node& layerNode = host->CreateChild("TaijiBorrowForceCinematic");
        layerNode.Transform().Stretch();
        // Keeps a layout on the host from overriding the stretched rectangle.
        layerNode.AddComponent<Platform::Canvas::LayoutElement>().SetIgnoreLayout(true);
        layerNode.SetAsLastSibling();
        // Set before the rolls are made, since CreateScrollRoll attaches them through this handle.
        borrowForceCinematic = &layerNode;
        borrowForceCinematicGroup = &PassiveGroup(layerNode);

        Node& wash = TaijiSealGraphic::Make(layerNode, "InkWash", Seal::Wash);
        // The border and the rays are children of the wash, so this one group fades all three
        // together.
        inkWash = &PassiveGroup(wash);
        TaijiSealGraphic::Make(wash, "HeavenlyBorder", Seal::Frame);
        chargeRays = &TaijiSealGraphic::Make(wash, "DragonVeins", Seal::Arcs);

        Node& scroll = layerNode.CreateChild("Scroll");
        scroll.Transform().Stretch();
        scroll.AddComponent<Platform::Canvas::RectMask>().SetSoftness({24.0f, 0.0f});
        borrowForceScroll = &scroll;
        Node& painting = scroll.CreateChild("Painting");
        painting.Transform().Stretch();
        scrollPainting = &painting;
        auto& image = painting.AddComponent<Platform::Canvas::Image>();
        if (Platform::Canvas::SpriteRef found = Visuals::BallSprites::Find(BorrowForceScrollPath)) {
            // A separate sprite is made over the found texture and held in a member until
            // OnDestroy.
            borrowForceScrollSprite =
                Platform::Canvas::MakeSprite("TaijiBorrowForceScroll", found->texture, {}, 100.0f);
            image.SetSprite(borrowForceScrollSprite);
            image.SetColor({1, 1, 1, 1});
        } else {
            image.SetColor({0, 0, 0, 0});
        }
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);

        borrowForceLeftRoll = &CreateScrollRoll("LeftRoll");
        borrowForceRightRoll = &CreateScrollRoll("RightRoll");

        Node& reveal = layerNode.CreateChild("Reveal");
        reveal.Transform().Stretch();
        borrowForceRevealGroup = &PassiveGroup(reveal);
        Node& seal = TaijiSealGraphic::Make(reveal, "BaguaSeal", Seal::Lightning);
        seal.Transform().Place({0.2f, 0.025f}, {0.8f, 0.975f});
        borrowForceSeal = &seal;
        Node& dial = TaijiSealGraphic::Make(reveal, "HeavenlyDial", Seal::Dial);
        dial.Transform().Place({0.2f, 0.045f}, {0.8f, 0.955f});
        forceCorona = &dial;
    }
    // Zero marks the cinematic as running. The update with a zero step then applies the opening
    // pose at once, replacing the faded, fully open pose left by an earlier play.
    borrowForceCinematicElapsed = 0.0f;
    UpdateBorrowForceCinematic(0.0f);
}

Node& TaijiFormationBoardVfx::CreateScrollRoll(std::string name) {
    Node& roll = borrowForceCinematic->CreateChild(std::move(name));
    roll.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {42, 42});
    TaijiSealGraphic::Make(roll, "Spark", Seal::Lightning);
    return roll;
}

// Places one roll at a horizontal anchor and settles it as the scroll opens; direction mirrors the
// tilt for the two sides. At unfold 0.5 the scale is 1.06 by 1.08 and the tilt 3.5 degrees.
void TaijiFormationBoardVfx::PositionScrollRoll(Node* roll, float anchorX, float direction, float unfold) {
    if (!roll) return;
    auto& t = roll->Transform();
    t.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    t.SetAnchoredPosition({0, 0});
    const float x = unfold < 0.0f ? 1.12f : unfold > 1.0f ? 1.0f : 1.12f - 0.12f * unfold;
    t.SetLocalScale({x, 1.0f + 0.08f * std::sin(Pi * unfold), 1.0f});
    t.SetRotation(7.0f * (1.0f - Clamp01(unfold)) * direction);
}

// Derives the whole pose from the elapsed time, apart from the scroll's width check. A negative
// elapsed time means idle.
void TaijiFormationBoardVfx::UpdateBorrowForceCinematic(float delta) {
    if (borrowForceCinematicElapsed < 0.0f) return;
    Node* cinematic = borrowForceCinematic.Get();
    if (!cinematic) return;
    borrowForceCinematicElapsed += std::max(delta, 0.0f);
    const float elapsed = borrowForceCinematicElapsed;
    const float p = Clamp01(elapsed / BorrowForceCinematicSeconds);
    const float o = Clamp01(elapsed / BorrowForceScrollOpenSeconds);
    // Cubic ease-out: halfway through the opening, w is already 0.875.
    const float w = 1.0f - (1.0f - o) * (1.0f - o) * (1.0f - o);
    if (CanvasGroup* wash = inkWash.Get()) wash->SetAlpha(SmoothStep(Clamp01(3.7f * o)));
    if (Node* rays = chargeRays.Get()) rays->Transform().SetLocalScale({0.5f + 0.5f * w, 0.83f + 0.17f * w, 1.0f});
    if (Node* scroll = borrowForceScroll.Get()) {
        // Once open, the scroll is left alone. The width check lets one more pass through when o
        // reaches 1, so a long step cannot leave it stuck partly open.
        if (o < 1.0f || scroll->Transform().LocalScale().x < 1.0f) {
            // The minimum width of 0.025 keeps the inverse scale below finite, at 40 at most.
            const float s = 0.025f + 0.975f * w;
            scroll->Transform().SetLocalScale({s, 1.0f, 1.0f});
            // The painting keeps its proportions while the mask widens from the centre.
            if (Node* painting = scrollPainting.Get()) painting->Transform().SetLocalScale({1.0f / s, 1.0f, 1.0f});
        }
    }
    // The rolls share w with the mask and so travel with its edges: the left anchor goes from
    // 0.495 to 0.035, the right from 0.505 to 0.965.
    PositionScrollRoll(borrowForceLeftRoll.Get(), 0.495f - 0.46f * w, -1.0f, o);
    PositionScrollRoll(borrowForceRightRoll.Get(), 0.505f + 0.46f * w, 1.0f, o);
    if (CanvasGroup* reveal = borrowForceRevealGroup.Get())
        reveal->SetAlpha(SmoothStep(Clamp01((elapsed - 0.372f) / 0.408f)));
    if (Node* seal = borrowForceSeal.Get()) {
        // Grows from 0.18 to 0.99 between 0.34 s and 0.92 s, overlapping the fade-in of its group,
        // which runs from 0.372 s to 0.78 s.
        Uniform(seal, 0.18f + 0.81f * SmoothStep(Clamp01((elapsed - 0.34f) / 0.58f)));
        seal->Transform().SetRotation(112.0f * std::max(elapsed - 0.28f, 0.0f));
    }
    if (Node* dial = forceCorona.Get()) {
        dial->Transform().SetRotation(-65.0f * p);
        Uniform(dial, 0.71f + 0.37f * p);
    }
    // Holds full alpha for the first 72 percent, then fades linearly; at p = 0.86 it is 0.5.
    if (CanvasGroup* group = borrowForceCinematicGroup.Get())
        group->SetAlpha(p < 0.72f ? 1.0f : 1.0f - Clamp01((p - 0.72f) / 0.28f));
    if (p >= 1.0f) {
        // Back to idle, with the nodes hidden but kept for the next play.
        borrowForceCinematicElapsed = -1.0f;
        cinematic->SetActive(false);
    }
}

void TaijiFormationBoardVfx::OnDestroy() {
    if (Node* cinematic = borrowForceCinematic.Get()) cinematic->Destroy();
    borrowForceCinematic = {};
    borrowForceScrollSprite.reset();
}

} // namespace Pelloran::Visuals
