/*
 * Shows hits as short-lived text numbers, using a pool of view nodes that is filled up front and
 * reused. Show folds a hit into a recent number, drops it, or takes a view, styles it and leaves
 * it at alpha zero. Advance then derives fade, scale and rise from each view's elapsed time and
 * releases the view when its life ends. The active count has to match the views flagged Active,
 * because several methods use it to skip work. Initialize must run before a view is taken, which
 * Show sees to itself.
 */
#include "visuals/effects/damage_number_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>

#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/text/font.h"
#include "platform/text/font_source.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/compact_number_formatter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/presentation_amount.h"

namespace Pelloran::Visuals {

using Core::Records::DamageSourceKind;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::FontHandle;
using Platform::Canvas::Node;
using Platform::Canvas::Outline;
using Platform::Canvas::Text;
using Visuals::PresentationAmount;
using Mode = Core::Profile::DamageNumberDisplayMode;

namespace {

constexpr Color CriticalText{1.0f, 0.2549f, 0.2784f, 1.0f};    // #FF4147
constexpr Color CriticalOutline{0.2392f, 0.0471f, 0.1020f, 1}; // #3D0C1A
// In the time unit of Elapsed. A merge does not reset Elapsed, so a number takes merges only
// during the first 0.075 of its life, however many hits follow.
constexpr float MergeWindow = 0.075f;
// The square of 48, compared with a squared distance so that no root is needed.
constexpr float MergeRadiusSquared = 2304.0f;
// Outside the compact versus layout merging starts only above this count, so with 12 or more
// numbers already active.
constexpr int32_t MergeCrowd = 11;

// Critical and killing hits keep a number of their own. The source id has to be non-empty because
// an empty BasicHero marks a view that takes no merges.
bool Mergeable(const Core::Records::DamageAppliedEvent& value) {
    return !value.Critical && !value.Killed && value.SourceKind == DamageSourceKind::Basic &&
           value.TargetRuntimeId >= 1 && !value.SourceUnitId.empty();
}

// The authored arcade font registered with the kit's text layout, when both exist.
std::optional<FontHandle> LoadArcadeFont() {
    Platform::Render::SdfTextLayout* layout = UI::UiKit::Host().TextLayout;
    if (!layout) return std::nullopt;
    const std::filesystem::path base =
        Platform::AssetDatabase::Default().Root() / std::string(DamageNumberSystem::ArcadeFontPath);
    // The extensions are tried in this order and the first regular file wins.
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        std::filesystem::path file = base;
        file += extension;
        // The error code overload turns a path that cannot be read into "not a file" instead of an
        // exception.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const Platform::Text::FileFontSource source({Platform::Text::FontFile{file.string(), 0, false}});
        return layout->AddFont(
            std::string(DamageNumberSystem::ArcadeFontPath),
            std::make_unique<Platform::Text::Font>(source, Platform::Render::SdfTextLayout::DefaultFontSettings()));
    }
    return std::nullopt;
}

// Pads to two digits: 3 ends in "03", 12 in "12".
std::string PooledName(int32_t index) {
    std::string name = "DamageNumber_Pooled_";
    if (index >= 0 && index < 10) name += '0';
    name += std::to_string(index);
    return name;
}

} // namespace

// The fallback font is cached like the arcade one, so the file search runs once per kit generation
// even when it finds nothing.
FontHandle DamageNumberSystem::ArcadeFont() {
    struct Cache {
        bool loaded = false;
        uint64_t generation = 0;
        FontHandle font;
    };
    static Cache cache;
    // A new kit host means a new text layout: a font registered with the old one is gone.
    if (cache.loaded && cache.generation == UI::UiKit::Generation()) return cache.font;
    cache.font = LoadArcadeFont().value_or(UI::UiFactory::Font());
    cache.generation = UI::UiKit::Generation();
    cache.loaded = true;
    return cache.font;
}

DamageNumberSystem& DamageNumberSystem::GetOrCreate(Node* parent, CatalogPtr styleCatalog, int32_t poolSize) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    std::vector<DamageNumberSystem*> found;
    parent->GetComponentsInChildren(found, true);
    if (found.empty()) return Create(parent, std::move(styleCatalog), poolSize);
    found.front()->Initialize(std::move(styleCatalog), poolSize);
    return *found.front();
}

DamageNumberSystem& DamageNumberSystem::Create(Node* parent, CatalogPtr styleCatalog, int32_t poolSize) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    Node& node = parent->CreateChild("DamageNumberSystem");
    node.Transform().Stretch();
    DamageNumberSystem& layer = node.AddComponent<DamageNumberSystem>();
    layer.Initialize(std::move(styleCatalog), poolSize);
    return layer;
}

void DamageNumberSystem::Awake() {
    // Room for the default pool up front, so that filling it does not move the views already made.
    pool_.reserve(DefaultPoolSize);
    ReceiveUpdates(true, false);
}

void DamageNumberSystem::OnDestroy() {
    // Only the catalogue this layer made for itself is dropped here; one passed in by a caller
    // stays referenced until the member itself goes.
    if (ownedRuntimeCatalog_ && catalog_ == ownedRuntimeCatalog_) catalog_ = nullptr;
    ownedRuntimeCatalog_ = nullptr;
}

// May be called again on a live layer. A null catalogue keeps the current one, and a default is
// made only when there is none. The pool grows but never shrinks: asking for 40 with 96 views
// leaves 96.
void DamageNumberSystem::Initialize(CatalogPtr styleCatalog, int32_t poolSize) {
    // Every node of the canvas has its rectangle, so the layer always has one.
    if (!root_) root_ = &GetNode();
    UI::CombatVisualLayers::Apply(root_, UI::CombatVisualLayers::DamageNumbers);
    if (styleCatalog) {
        catalog_ = std::move(styleCatalog);
        ownedRuntimeCatalog_ = nullptr;
    } else if (!catalog_) {
        ownedRuntimeCatalog_ = Visuals::DamageNumberStyleCatalog::CreateRuntimeDefault();
        catalog_ = ownedRuntimeCatalog_;
    }
    // Zero or a negative size still gives one view.
    const int32_t wanted = std::max(poolSize, 1);
    if (static_cast<int32_t>(pool_.capacity()) < wanted) pool_.reserve(static_cast<size_t>(wanted));
    while (Capacity() < wanted) CreateView(Capacity());
    if (text_.capacity() < PooledLabelGlyphs) text_.reserve(PooledLabelGlyphs);
    initialized_ = true;
}

void DamageNumberSystem::CreateView(int32_t index) {
    Node& node = root_->CreateChild(PooledName(index));
    // With centred anchors an anchored position counts from the layer's centre. KeepOnScreen
    // clamps symmetrically around zero and Crowds subtracts the rectangle's centre because of
    // this.
    node.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.Transform().SetPivot({0.5f, 0.5f});
    node.Transform().SetSizeDelta({250.0f, 86.0f});
    DamageNumberView view;
    view.Rect = &node;
    view.Label = &node.AddComponent<Text>();
    view.Label->SetFont(ArcadeFont());
    view.Label->SetFontStyle(Platform::Canvas::FontStyle::Normal);
    view.Label->SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
    view.Label->SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    view.Label->SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Overflow);
    view.Label->SetRichText(false);
    view.Label->SetRaycastTarget(false);
    // A pooled label shows numbers of every length in turn: room for the longest up front, with the
    // outline's four copies.
    view.Label->ReserveGlyphs(PooledLabelGlyphs, 5);
    if (index == 0) {
        view.Label->PrepareGlyphs(UI::CompactNumberFormatter::Characters);
        view.Label->PrepareGlyphs("!");
    }
    view.Outline = &node.AddComponent<Outline>();
    view.Outline->SetEffectDistance({3.0f, -3.0f});
    view.Outline->SetUseGraphicAlpha(true);
    view.Group = &node.AddComponent<CanvasGroup>();
    view.Group->SetBlocksRaycasts(false);
    view.Group->SetInteractable(false);
    node.SetActive(false);
    // The append is what raises Capacity, which ends the loop in Initialize and keeps a view's
    // index equal to its place in the pool.
    pool_.push_back(std::move(view));
}

Vector2 DamageNumberSystem::LayerSize() const {
    if (!root_) return {};
    const Platform::Rect rect = root_->Transform().GetRect();
    return {rect.width, rect.height};
}

// Expects the formatted number in text_ already. The width is rounded up and given a margin, so a
// preferred width of 61.3 becomes 72; the height stays as it was.
void DamageNumberSystem::FitWidth(DamageNumberView& view) {
    view.Label->SetText(text_);
    const Vector2 size = view.Rect->Transform().SizeDelta();
    view.Rect->Transform().SetSizeDelta({std::ceil(view.Label->PreferredWidth()) + 10.0f, size.y});
}

// The order of the steps matters: a merge is tried first, then the area check, then a free or
// weaker view, and only then is any view written to. A hit that is refused therefore leaves the
// numbers on screen untouched.
bool DamageNumberSystem::Show(const DamageAppliedEvent& value, Vector2 targetPosition, Mode displayMode,
                              bool compactVersus) {
    const float amount = PresentationAmount::Of(value);
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones.
    if (displayMode == Mode::Off || !(amount > 0.0f)) return false;
    // Has to come before any view pointer is taken: it may grow the pool, and growth can move the
    // views.
    EnsureInitialized();
    const bool mergeable = Mergeable(value);

    if (mergeable && (compactVersus || activeCount_ > MergeCrowd)) {
        for (DamageNumberView& view : pool_) {
            if (activeCount_ <= 0) break;
            // A hit whose sequence is equal to or lower than the view's is not added to it and
            // goes on to the steps below. Target, hero, lane, mode and layout must all agree, so
            // one number never mixes two attackers or two targets.
            if (!view.Active || view.Elapsed > MergeWindow || view.Sequence >= value.Sequence ||
                view.TargetId != value.TargetRuntimeId || view.BasicHero != value.SourceUnitId ||
                view.LanePlayerId != value.LanePlayerId || view.Mode != displayMode ||
                view.CompactVersus != compactVersus)
                continue;
            const Vector2 d = view.StartPosition - targetPosition;
            if (d.x * d.x + d.y * d.y > MergeRadiusSquared) continue;
            // The merged number now answers to the newest sequence, so a lookup with the earlier
            // one no longer finds it. Elapsed stays, so merging does not prolong the number's
            // life.
            view.Sequence = value.Sequence;
            view.Amount = PresentationAmount::Add(view.Amount, amount);
            UI::CompactNumberFormatter::FormatDamageTo(text_, static_cast<double>(view.Amount), false);
            FitWidth(view);
            return true;
        }
    }

    const float width = LayerSize().x;
    const bool compactFloating = compactVersus && displayMode == Mode::Floating;
    // Compact floating numbers aim for the middle of the layer: with a width of 1000, a target at
    // x 400 reserves x 316. Advance later glides the number to this x.
    const float x = compactFloating ? std::clamp(targetPosition.x, -0.316f * width, 0.316f * width) : targetPosition.x;
    const Vector2 reserved{x, targetPosition.y};

    DamageNumberView* view = nullptr;
    // With nothing active no place can be taken, so the check is skipped. On success view may
    // already point at an older number in the area that this hit replaces.
    if (compactVersus && activeCount_ > 0 && !TryReserveArea(value, reserved, view)) return false;

    const Visuals::DamageNumberStyleDefinition& style =
        catalog_ ? catalog_->Resolve(value) : Visuals::DamageNumberStyleCatalog::EmergencyFallback();
    // Reached without a view when the area was free or not checked. A null result means that every
    // view is busy with a higher priority, and the hit is dropped.
    if (!view) view = Acquire(style.Priority());
    if (!view) return false;

    // Read before the flag is set below: a view taken over from a live number is already in the
    // active count and must not be counted twice.
    const bool wasActive = view->Active;
    view->LanePlayerId = value.LanePlayerId;
    view->Active = true;
    view->Sequence = value.Sequence;
    view->Priority = style.Priority();
    view->Critical = value.Critical;
    view->Amount = amount;
    view->TargetId = value.TargetRuntimeId;
    // Views are reused, so the hero left by an earlier number has to be replaced or cleared, or a
    // critical number could take merges.
    if (mergeable)
        view->BasicHero = value.SourceUnitId;
    else
        view->BasicHero.clear();
    view->ReservedPosition = reserved;
    view->Elapsed = 0.0f;
    view->CompactVersus = compactVersus;
    // The lower bound keeps the division by Duration in Advance away from zero.
    view->Duration = std::max(0.1f, style.Duration());
    view->RiseDistance = std::max(0.0f, style.RiseDistance());
    view->StartScale = std::max(0.1f, style.StartScale());
    view->PunchScale = std::max(0.1f, style.PunchScale());
    if (compactVersus) {
        view->RiseDistance = std::min(view->RiseDistance, 19.0f);
        view->PunchScale = std::min(view->PunchScale, value.Critical ? 1.15f : 1.10f);
    }
    view->Mode = displayMode;
    // Floating numbers scatter over 55 percent of the stationary radius, so a radius of 40 becomes
    // 22.
    const float radius =
        displayMode == Mode::Stationary ? style.StationaryOffsetRadius() : 0.55f * style.StationaryOffsetRadius();
    // Scattered around the true target and not the reserved point, so a compact number starts at
    // the hit and then moves over.
    view->StartPosition = targetPosition + StableOffset(value.Sequence, value.TargetRuntimeId, radius);

    Node& node = *view->Rect;
    node.SetAsLastSibling();
    UI::CompactNumberFormatter::FormatDamageTo(text_, static_cast<double>(amount), false);
    if (value.Critical) text_ += '!';
    Text& label = *view->Label;
    label.SetText(text_);
    int32_t fontSize = style.FontSize();
    if (compactVersus) fontSize = std::min(fontSize, value.Critical ? 34 : 28);
    label.SetFontSize(static_cast<float>(fontSize));
    label.SetColor(value.Critical ? CriticalText : style.Color());
    // Measured after text and font size are set, since both decide the preferred size.
    // KeepOnScreen and the display scale below read this size.
    node.Transform().SetSizeDelta(
        {std::ceil(label.PreferredWidth()) + 10.0f, std::ceil(label.PreferredHeight()) + 8.0f});

    // Limits a compact number to 10.5 percent of the layer's width at its punch or resting scale,
    // whichever is larger. Layer 1000, view 120 and punch 1.1 give 105 / 132, about 0.80. The view
    // width is not zero because of the margin of 10 added above.
    view->DisplayScale = 1.0f;
    if (compactVersus) {
        const float viewWidth = node.Transform().SizeDelta().x;
        view->DisplayScale = std::min(1.0f, 0.105f * width / (viewWidth * std::max(view->PunchScale, 1.0f)));
    }
    const float scale = view->StartScale * view->DisplayScale;
    node.Transform().SetLocalScale({scale, scale, scale});
    view->StartPosition = KeepOnScreen(*view, view->StartPosition, scale);
    node.Transform().SetAnchoredPosition(view->StartPosition);
    view->Outline->SetEffectColor(value.Critical ? CriticalOutline : style.OutlineColor());
    // Matches Alpha at life fraction zero; the next Advance starts the fade in.
    view->Group->SetAlpha(0.0f);
    node.SetActive(true);
    if (!wasActive) ++activeCount_;
    return true;
}

// Checks the numbers of the same lane around a position. False means the hit must be dropped; true
// with a null reuse means the place is free, and true with a view means that view is to be
// overwritten.
bool DamageNumberSystem::TryReserveArea(const DamageAppliedEvent& hit, Vector2 position, DamageNumberView*& reuse) {
    reuse = nullptr;
    // The area scales with the layer up to a width of 1080, where it reaches about 121 to each
    // side and 70 up and down.
    const float span = std::min(LayerSize().x, 1080.0f);
    const float amount = PresentationAmount::Of(hit);
    for (DamageNumberView& view : pool_) {
        if (!view.Active || view.LanePlayerId != hit.LanePlayerId) continue;
        if (!(std::fabs(view.ReservedPosition.x - position.x) < 0.112f * span &&
              std::fabs(view.ReservedPosition.y - position.y) < 0.065f * span))
            continue;
        // A critical number holds its place for 0.34, a plain one for 0.23.
        const bool young = view.Elapsed < (view.Critical ? 0.34f : 0.23f);
        if (young) {
            // A plain hit yields to any young number. A critical one yields only to a young
            // critical number of the same or a larger amount.
            if (!hit.Critical) return false;
            if (view.Critical && !(amount > view.Amount)) return false;
        }
        // Older numbers, and a young one a bigger critical hit outranks, give their place up.
        if (!reuse || view.Elapsed > reuse->Elapsed) reuse = &view;
    }
    return true;
}

// Inactive views go first. Otherwise the victim is the lowest priority and, among equals, the
// oldest: with priorities 2, 1, 1 and ages 0.1, 0.2, 0.5 the third is picked.
DamageNumberSystem::DamageNumberView* DamageNumberSystem::Acquire(int32_t requestedPriority) {
    for (DamageNumberView& view : pool_)
        if (!view.Active) return &view;
    DamageNumberView* victim = nullptr;
    for (DamageNumberView& view : pool_) {
        if (!victim || view.Priority < victim->Priority ||
            (view.Priority == victim->Priority && view.Elapsed > victim->Elapsed))
            victim = &view;
    }
    // An equal priority may be replaced, so a full pool of ordinary numbers still shows new ones.
    if (!victim || victim->Priority > requestedPriority) return nullptr;
    return victim;
}

Vector2 DamageNumberSystem::StableOffset(int64_t sequence, int32_t targetRuntimeId, float radius) {
    if (!(radius > 0.0f)) return {};
    // Unsigned arithmetic wraps by definition, so large sequences and negative ids still give the
    // same result on every run.
    const uint32_t h = static_cast<uint32_t>(static_cast<uint64_t>(sequence)) * 1103515245u -
                       static_cast<uint32_t>(targetRuntimeId) * 1640531535u;
    // The low 16 bits choose the angle and the next 8 the length, which runs from 0.35 to 1 of the
    // radius: 14 to 40 for a radius of 40.
    const float angle = static_cast<float>(h & 0xFFFFu) / 65535.0f * 2.0f * std::numbers::pi_v<float>;
    const float length = (static_cast<float>((h >> 16) & 0xFFu) / 255.0f * 0.65f + 0.35f) * radius;
    return {std::cos(angle) * length, std::sin(angle) * length};
}

// Allows the centre to move by half the free space on each axis. A layer of 1000 and a scaled
// width of 200 give 400 to either side, or 388 in compact versus. A number larger than the layer
// gets zero and sits in the centre.
Vector2 DamageNumberSystem::KeepOnScreen(const DamageNumberView& view, Vector2 position, float scale) const {
    const Vector2 layer = LayerSize();
    const Vector2 size = view.Rect->Transform().SizeDelta();
    float hx = std::max(0.0f, (layer.x - size.x * scale) * 0.5f);
    float hy = std::max(0.0f, (layer.y - size.y * scale) * 0.5f);
    if (view.CompactVersus) {
        hx = std::max(0.0f, hx - 12.0f);
        hy = std::max(0.0f, hy - 12.0f);
    }
    return {std::clamp(position.x, -hx, hx), std::clamp(position.y, -hy, hy)};
}

// Fades in over the first 12 percent of life, holds until 68 percent, then fades out; 0.84 gives
// one half.
float DamageNumberSystem::Alpha(float n) {
    if (n < 0.12f) return n / 0.12f;
    if (n < 0.68f) return 1.0f;
    return std::clamp((1.0f - n) / 0.32f, 0.0f, 1.0f);
}

// Eases from the start scale to the punch scale by 0.24 and from there to 1 by 0.44. Both branches
// give the punch scale at 0.24, so there is no jump. The cubic is fast at first: at 0.12 it has
// covered 87.5 percent of the way.
float DamageNumberSystem::Scale(const DamageNumberView& view, float n) {
    if (n < 0.24f) {
        const float u = 1.0f - n / 0.24f;
        return view.StartScale + (1.0f - u * u * u) * (view.PunchScale - view.StartScale);
    }
    const float t = std::clamp((n - 0.24f) / 0.2f, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return view.PunchScale + (1.0f - u * u * u) * (1.0f - view.PunchScale);
}

void DamageNumberSystem::Advance(float deltaSeconds) {
    // Zero, negative and NaN steps are ignored.
    if (!(deltaSeconds > 0.0f) || activeCount_ <= 0) return;
    for (DamageNumberView& view : pool_) {
        if (!view.Active) continue;
        view.Elapsed += deltaSeconds;
        const float n = std::min(view.Elapsed / view.Duration, 1.0f);
        view.Group->SetAlpha(Alpha(n));
        const float scale = Scale(view, n) * view.DisplayScale;
        view.Rect->Transform().SetLocalScale({scale, scale, scale});
        Vector2 position = view.StartPosition;
        if (view.Mode == Mode::Floating) {
            const float u = 1.0f - n;
            position.y = view.StartPosition.y + view.RiseDistance * (1.0f - u * u * u);
            if (view.CompactVersus) {
                // The sideways glide to the reserved x ends at 12 percent of life, together with
                // the fade in; halfway through it a quarter of the distance is left.
                const float t = std::clamp(n / 0.12f, 0.0f, 1.0f);
                position.x = view.ReservedPosition.x +
                             (view.StartPosition.x - view.ReservedPosition.x) * (1.0f - t) * (1.0f - t);
            }
        }
        // Clamped again on each step because the scale, and with it the room the number needs,
        // keeps changing.
        view.Rect->Transform().SetAnchoredPosition(KeepOnScreen(view, position, scale));
        if (n >= 1.0f) Release(view);
    }
}

// The early return keeps the active count right if a view is released twice. Fields such as the
// amount and hero stay until Show overwrites them, so readers must test Active first.
void DamageNumberSystem::Release(DamageNumberView& view) {
    if (!view.Active) return;
    view.LanePlayerId.clear();
    view.Active = false;
    view.Sequence = 0;
    view.Label->SetText({});
    view.Rect->SetActive(false);
    activeCount_ = std::max(0, activeCount_ - 1);
}

void DamageNumberSystem::ReleaseAll() {
    for (DamageNumberView& view : pool_)
        if (view.Active) Release(view);
}

// True when at least four active numbers started within 106 across and 96 up or down of the point.
// Fewer than six active numbers never count as a crowd, even if they all lie there.
bool DamageNumberSystem::Crowds(Vector2 world) const {
    if (activeCount_ < 6 || !root_) return false;
    Vector2 local;
    if (!root_->Transform().InverseTransformPoint(world, local)) return false;
    // Anchored positions count from the layer's centre.
    local = local - root_->Transform().GetRect().center();
    int32_t count = 0;
    for (const DamageNumberView& view : pool_) {
        if (!view.Active) continue;
        if (std::fabs(view.StartPosition.x - local.x) <= 106.0f && std::fabs(view.StartPosition.y - local.y) <= 96.0f &&
            ++count >= 4)
            return true;
    }
    return false;
}

// The lane is ignored unless matchLane is set. The Active test matters because a released view
// carries sequence 0, which a caller could ask for.
const DamageNumberSystem::DamageNumberView* DamageNumberSystem::FindActive(std::string_view lanePlayerId,
                                                                           bool matchLane, int64_t sequence) const {
    for (const DamageNumberView& view : pool_)
        if (view.Active && view.Sequence == sequence && (!matchLane || view.LanePlayerId == lanePlayerId)) return &view;
    return nullptr;
}

// Gives the current, animated position, where the start position lookups give the clamped point
// the number began at. A miss sets the output to zero.
bool DamageNumberSystem::TryGetActivePosition(int64_t sequence, Vector2& position) const {
    const DamageNumberView* view = FindActive({}, false, sequence);
    position = view ? view->Rect->Transform().AnchoredPosition() : Vector2{};
    return view != nullptr;
}

bool DamageNumberSystem::TryGetActiveStartPosition(int64_t sequence, Vector2& position) const {
    const DamageNumberView* view = FindActive({}, false, sequence);
    position = view ? view->StartPosition : Vector2{};
    return view != nullptr;
}

bool DamageNumberSystem::TryGetActiveStartPosition(std::string_view lanePlayerId, int64_t sequence,
                                                   Vector2& position) const {
    const DamageNumberView* view = FindActive(lanePlayerId, true, sequence);
    position = view ? view->StartPosition : Vector2{};
    return view != nullptr;
}

// A miss resets every output. A hit fills them all but still returns false when the view's node is
// not active in the hierarchy, for instance under a hidden parent.
bool DamageNumberSystem::TryGetActiveEvidence(std::string_view lanePlayerId, int64_t sequence, Vector2& position,
                                              std::string& text, float& alpha, Platform::Rect& localBounds) const {
    const DamageNumberView* view = FindActive(lanePlayerId, true, sequence);
    if (!view) {
        position = {};
        text.clear();
        alpha = 0.0f;
        localBounds = {};
        return false;
    }
    position = view->Rect->Transform().AnchoredPosition();
    text = view->Label->GetText();
    alpha = view->Group->Alpha();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first corner seeds the bounds; starting from the zeros would stretch the box to the
    // layer's origin.
    bool first = true;
    for (const Vector2& corner : view->Rect->Transform().GetWorldCorners()) {
        Vector2 local;
        root_->Transform().InverseTransformPoint(corner, local);
        if (first) {
            minX = maxX = local.x;
            minY = maxY = local.y;
            first = false;
        } else {
            minX = std::min(minX, local.x);
            maxX = std::max(maxX, local.x);
            minY = std::min(minY, local.y);
            maxY = std::max(maxY, local.y);
        }
    }
    localBounds = {minX, minY, maxX - minX, maxY - minY};
    return view->Rect->ActiveInHierarchy();
}

std::string DamageNumberSystem::FormatAmountForPresentation(float amount) {
    return UI::CompactNumberFormatter::FormatDamage(static_cast<double>(amount), false);
}

} // namespace Pelloran::Visuals
