#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/records/damage_applied_event.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/compact_number_formatter.h"
#include "visuals/effects/damage_number_style_catalog.h"

namespace Pelloran::Visuals {

// The floating damage numbers over one battle screen: a fixed pool of number views, a style per hit
// from the catalogue, a stable scatter per hit, merging of rapid basic hits and, in the compact versus
// layout, one number per area at a time.
class DamageNumberSystem final : public Platform::Canvas::Component {
public:
    using DamageAppliedEvent = Core::Records::DamageAppliedEvent;
    using DamageNumberDisplayMode = Core::Profile::DamageNumberDisplayMode;
    using CatalogPtr = std::shared_ptr<const Visuals::DamageNumberStyleCatalog>;

    static constexpr int32_t DefaultPoolSize = 96;
    // The glyphs a pooled label has room for before its first number: the longest amount and a "!", so
    // that no later number, however large, grows a label.
    static constexpr size_t PooledLabelGlyphs = UI::CompactNumberFormatter::LongestFloatDamage + 1;
    static constexpr std::string_view ArcadeFontPath = "Fonts/VexmoorArcade";

    // One pooled number.
    struct DamageNumberView {
        Platform::Canvas::Node* Rect = nullptr;
        Platform::Canvas::Text* Label = nullptr;
        Platform::Canvas::Outline* Outline = nullptr;
        Platform::Canvas::CanvasGroup* Group = nullptr;
        bool Active = false;
        int64_t Sequence = 0;
        // Empty when released.
        std::string LanePlayerId;
        int32_t Priority = 0;
        bool Critical = false;
        float Amount = 0.0f;
        int32_t TargetId = 0;
        // The source hero while the number may take merges, else empty.
        std::string BasicHero;
        Platform::Vector2 ReservedPosition;
        bool CompactVersus = false;
        float DisplayScale = 1.0f;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        float RiseDistance = 0.0f;
        float StartScale = 0.0f;
        float PunchScale = 0.0f;
        Platform::Vector2 StartPosition;
        DamageNumberDisplayMode Mode = DamageNumberDisplayMode::Floating;
    };

    // The layer on the parent or among its descendants (inactive ones too), initialised again, else a
    // new one. Throws ArgumentNullError "parent" for no parent.
    static DamageNumberSystem& GetOrCreate(Platform::Canvas::Node* parent, CatalogPtr styleCatalog = nullptr,
                                           int32_t poolSize = DefaultPoolSize);
    // A new layer stretched over the parent. Throws ArgumentNullError "parent" for no parent.
    static DamageNumberSystem& Create(Platform::Canvas::Node* parent, CatalogPtr styleCatalog = nullptr,
                                      int32_t poolSize = DefaultPoolSize);

    void Initialize(CatalogPtr styleCatalog, int32_t poolSize);
    void EnsureInitialized() {
        if (!initialized_) Initialize(nullptr, DefaultPoolSize);
    }

    // Shows, merges or drops the number of one hit at a point of the layer; true when shown or merged.
    bool Show(const DamageAppliedEvent& value, Platform::Vector2 targetPosition, DamageNumberDisplayMode displayMode,
              bool compactVersus);
    void Advance(float deltaSeconds);
    void ReleaseAll();

    // Whether the numbers crowd a point given in world space.
    bool Crowds(Platform::Vector2 world) const;
    bool TryGetActivePosition(int64_t sequence, Platform::Vector2& position) const;
    bool TryGetActiveStartPosition(int64_t sequence, Platform::Vector2& position) const;
    bool TryGetActiveStartPosition(std::string_view lanePlayerId, int64_t sequence, Platform::Vector2& position) const;
    bool TryGetActiveEvidence(std::string_view lanePlayerId, int64_t sequence, Platform::Vector2& position,
                              std::string& text, float& alpha, Platform::Rect& localBounds) const;

    // The text a number shows for an amount, without the critical mark.
    static std::string FormatAmountForPresentation(float amount);
    // The scatter of a hit around its target, the same for the same sequence and target.
    static Platform::Vector2 StableOffset(int64_t sequence, int32_t targetRuntimeId, float radius);
    // Life fraction to alpha and to scale (before the display scale).
    static float Alpha(float n);
    static float Scale(const DamageNumberView& view, float n);

    static Platform::Canvas::FontHandle ArcadeFont();
    int32_t Capacity() const { return static_cast<int32_t>(pool_.size()); }
    int32_t CreatedViewCount() const { return Capacity(); }
    int32_t ActiveCount() const { return activeCount_; }
    const Visuals::DamageNumberStyleCatalog* Catalog() const { return catalog_.get(); }
    const std::vector<DamageNumberView>& Views() const { return pool_; }

    void Update(float unscaledDeltaTime) override { Advance(unscaledDeltaTime); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Platform::Canvas::Node;
    DamageNumberSystem() = default;

    void CreateView(int32_t index);
    DamageNumberView* Acquire(int32_t requestedPriority);
    bool TryReserveArea(const DamageAppliedEvent& hit, Platform::Vector2 position, DamageNumberView*& reuse);
    Platform::Vector2 KeepOnScreen(const DamageNumberView& view, Platform::Vector2 position, float scale) const;
    void Release(DamageNumberView& view);
    // Sets the label's text and fits the view's width (and height) to it.
    void FitWidth(DamageNumberView& view);
    const DamageNumberView* FindActive(std::string_view lanePlayerId, bool matchLane, int64_t sequence) const;
    Platform::Vector2 LayerSize() const;

    std::vector<DamageNumberView> pool_;
    Platform::Canvas::Node* root_ = nullptr;
    CatalogPtr catalog_;
    std::shared_ptr<Visuals::DamageNumberStyleCatalog> ownedRuntimeCatalog_;
    int32_t activeCount_ = 0;
    bool initialized_ = false;
    // The text being set, kept so that writing a number reuses its storage.
    std::string text_;
};

} // namespace Pelloran::Visuals
