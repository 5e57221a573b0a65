#include "screens/battle/effects/board_attack_pips.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/controls.h"
#include "screens/battle/effects/board_doro_vori.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;
using Platform::Canvas::Node;

namespace {

using Platform::Numbers::Clamp01;
float SmallerSide(const Node* node) {
    if (!node) return 0.0f;
    const Platform::Rect r = node->Transform().GetRect();
    return std::min(r.width, r.height);
}
void Scale(Node* node, float s) {
    if (node) node->Transform().SetLocalScale({s, s, 1.0f});
}

} // namespace

const std::array<std::vector<Vector2>, 6> BoardAttackPips::Patterns = {{
    {{0.5f, 0.5f}},
    {{0.16f, 0.16f}, {0.84f, 0.84f}},
    {{0.16f, 0.16f}, {0.5f, 0.5f}, {0.84f, 0.84f}},
    {{0.16f, 0.84f}, {0.84f, 0.84f}, {0.84f, 0.16f}, {0.16f, 0.16f}},
    {{0.16f, 0.84f}, {0.84f, 0.84f}, {0.5f, 0.5f}, {0.84f, 0.16f}, {0.16f, 0.16f}},
    {{0.5f, 0.99f}, {0.966f, 0.651f}, {0.788f, 0.104f}, {0.212f, 0.104f}, {0.034f, 0.651f}, {0.5f, 0.5f}},
}};

void BoardAttackPips::Bind(Node* group, Node* starMark, int32_t rank) {
    rank = std::clamp(rank, 1, 7);
    ResetPulse();
    nextShot = historyCount = cursor = 0;
    lastShotTime = -std::numeric_limits<float>::infinity();
    owner = -1;
    star = starMark;
    useStar = rank == 7;
    PrepareFlash();
    count = useStar ? 1 : rank;

    for (size_t i = 0; i < points.size(); ++i) {
        Node* pip = (group && i < group->ChildCount()) ? &group->Child(i) : nullptr;
        points[i] = pip;
        if (!pip) continue;
        const bool shown = !useStar && static_cast<int32_t>(i) < count;
        pip->SetActive(shown);
        if (!shown) continue;
        const Vector2 centre = Patterns[static_cast<size_t>(rank - 1)][i];
        const Vector2 half{PipHalfExtent, PipHalfExtent};
        pip->Transform().Place(centre - half, centre + half);
    }
}

void BoardAttackPips::PrepareFlash() {
    Node* parent = (useStar && star) ? star.Get() : &GetNode();
    if (!flash) {
        Node& node = parent->CreateChild("DoroVoriFlash");
        node.Transform().Place(Center, Center, {-FlashSide / 2, -FlashSide / 2}, {FlashSide / 2, FlashSide / 2});
        auto& image = node.AddComponent<Platform::Canvas::Image>();
        image.SetColor(Platform::Color::White());
        image.SetRaycastTarget(false);
        image.SetCullTransparentMesh(true);
        image.SetRendererAlpha(0.0f);
        node.AddComponent<BoardDoroVori>();
        flash = &node;
        flashRenderer = &image;
    } else if (flash->Parent() != parent) {
        flash->SetParent(parent);
    }
    if (useStar) flash->SetSiblingIndex(1);
    if (auto* core = flash->GetComponent<BoardDoroVori>()) core->SetFlashShape(useStar);
}

Node* BoardAttackPips::NextPoint() const { return useStar ? star.Get() : points[static_cast<size_t>(cursor)].Get(); }

Vector2 BoardAttackPips::WorldCentre(const Node* point) const {
    const Node& node = point ? *point : GetNode();
    return node.Transform().TransformPoint(node.Transform().GetRect().center());
}

void BoardAttackPips::MoveFlashTo(Vector2 world) {
    Node* node = flash.Get();
    Node* parent = node ? node->Parent() : nullptr;
    if (!parent) return;
    Vector2 local;
    if (!parent->Transform().InverseTransformPoint(world, local)) return;
    // The flash is anchored at its parent's centre.
    node->Transform().SetAnchoredPosition(local - parent->Transform().GetRect().center());
}

void BoardAttackPips::SetFlashScale(float scale) { Scale(flash.Get(), scale); }

void BoardAttackPips::SetStepping(bool on) {
    stepping = on;
    ReceiveUpdates(on, false);
}

void BoardAttackPips::Prepare(float left, float visible) {
    Platform::Canvas::Graphic* renderer = flashRenderer.Get();
    if (!renderer || count < 1 || (stepping && elapsed < FlashSeconds)) return;
    if (left > 0.0f && left < GlowLead) {
        const float p = 1.0f - left / GlowLead;
        Node* next = NextPoint();
        MoveFlashTo(WorldCentre(next));
        SetFlashScale((1.44f - 0.36f * p) * (SmallerSide(next) / FlashSide) * (useStar ? 1.0f : 1.26f));
        renderer->SetRendererAlpha((0.12f + 0.6f * p * p) * visible);
        primed = true;
    } else if (primed) {
        renderer->SetRendererAlpha(0.0f);
        primed = false;
    }
}

Vector2 BoardAttackPips::Fire(int32_t sourceId, float shotTime) {
    if (sourceId == owner && activePoint && shotTime <= lastShotTime) {
        if (shotTime == lastShotTime) return WorldCentre(activePoint.Get());
        for (int32_t back = 1; back <= historyCount; ++back) {
            const auto& entry = recentShots[static_cast<size_t>((nextShot - back + HistorySize) % HistorySize)];
            if (entry.first == shotTime) return WorldCentre(entry.second ? entry.second.Get() : activePoint.Get());
        }
        return WorldCentre(activePoint.Get());
    }
    if (sourceId != owner) nextShot = historyCount = cursor = 0;
    owner = sourceId;
    lastShotTime = shotTime;
    Scale(activePoint.Get(), 1.0f);
    activePoint = NextPoint();
    recentShots[static_cast<size_t>(nextShot)] = {shotTime, activePoint};
    elapsed = 0.0f;
    nextShot = (nextShot + 1) % HistorySize;
    historyCount = std::min(historyCount + 1, HistorySize);
    cursor = count > 0 ? (cursor + 1) % count : 0;

    Node* point = activePoint.Get();
    Scale(point, 1.4f);
    flashScale = SmallerSide(point) / FlashSide;
    const Vector2 centre = WorldCentre(point);
    MoveFlashTo(centre);
    SetFlashScale(flashScale * (useStar ? 1.0f : 1.4f));
    if (Platform::Canvas::Graphic* renderer = flashRenderer.Get()) renderer->SetRendererAlpha(1.0f);
    primed = false;
    SetStepping(true);
    return centre;
}

void BoardAttackPips::Update(float unscaledDeltaTime) {
    if (!stepping) return;
    const float previous = elapsed;
    elapsed = std::min(elapsed + unscaledDeltaTime, PulseSeconds);
    const float rest = 1.0f - elapsed / PulseSeconds;
    const float k = 1.0f + 0.4f * rest * rest;
    Scale(activePoint.Get(), k);
    if (previous < FlashSeconds) {
        if (!useStar) SetFlashScale(k * flashScale);
        if (Platform::Canvas::Graphic* renderer = flashRenderer.Get())
            renderer->SetRendererAlpha(Clamp01(2.0f - 2.0f * elapsed / FlashSeconds));
    }
    if (elapsed >= PulseSeconds) SetStepping(false);
}

void BoardAttackPips::ResetPulse() {
    Scale(activePoint.Get(), 1.0f);
    if (Platform::Canvas::Graphic* renderer = flashRenderer.Get()) renderer->SetRendererAlpha(0.0f);
    activePoint = {};
    primed = false;
    SetStepping(false);
}

} // namespace Pelloran::Screens::Battle
