#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gacha/gacha_rarity.h"
#include "core/gacha/gacha_service.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Summons {

// The summon chest: it materialises, waits for a tap, then opens with a fan of sealed cards. The hero
// summon reveal and the module draw reveal both play it.
class DorovoriSummonAnimation final : public Platform::Canvas::Component {
public:
    static constexpr float MaterializeSeconds = 0.3f;
    static constexpr float ChargeSeconds = 0.24f;
    static constexpr float OpeningSeconds = 0.72f;
    // The 2 x 2 chest sheet, painted in code when no art ships: closed chest top left, opened bottom right.
    static constexpr std::string_view ChestResource = "UI/GachaDorovori/ChestPhases";

    // A full-size "DorovoriChestSequence" under the parent; `opened` runs once when the opening ends.
    static DorovoriSummonAnimation* Play(Platform::Canvas::Node* parent, std::function<void()> opened,
                                         const std::string& tapPrompt);
    // The chest texture: the authored sheet, else the painted one.
    static Platform::Canvas::TextureHandle ChestTexture();

    void RequestOpen();
    bool AwaitingTap() const { return awaitingTap_; }
    bool IsComplete() const { return complete_; }
    int32_t PhaseIndex() const { return phaseIndex_; }
    float OpenBlend() const;

    void Update(float unscaledDeltaSeconds) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    // A chest taken down from outside never calls back.
    void OnDisable() override { opened_ = nullptr; }

private:
    void Build(const std::string& tapPrompt);
    void PlaceStars(bool before);
    void Materialize();
    void Open();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> chestGroup_, closedGroup_, openedGroup_, fanGroup_;
    Platform::Canvas::Ref<Platform::Canvas::Node> chestArt_, halo_, promptPlate_, orbit_;
    Platform::Canvas::Ref<Platform::Canvas::Button> openButton_, promptButton_;
    Platform::Canvas::Ref<Platform::Canvas::Text> prompt_;
    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, 3> rewardFans_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> stars_;
    std::string tapPrompt_;
    bool burstShown_ = false;
    bool awaitingTap_ = false;
    bool opening_ = false;
    bool complete_ = false;
    int32_t phaseIndex_ = 0;
    float elapsed_ = 0;
    std::function<void()> opened_;
};

// The hero summon reveal: chest, legendary presentation, then the result cards.
class GachaPresentationController final : public Platform::Canvas::Component {
public:
    // Starts a reveal over `parent`; `heroes` may be null (every hero definition is then looked up).
    void Present(Platform::Canvas::Node* parent, const Core::Gacha::GachaPullResult* result,
                 std::function<void()> completed,
                 const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>* heroes,
                 std::function<void()> repeat);
    // Ends any reveal at once; with notify, runs the close action once when none was delivered.
    void Cancel(bool notify);
    bool IsPresenting() const;

    // "稀有", "史詩", "傳奇", else "一般".
    static std::string RarityLabel(Core::Gacha::GachaRarity rarity);

    ~GachaPresentationController() override;
    void Update(float unscaledDeltaSeconds) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    void OnDisable() override { Cancel(false); }

private:
    struct Reveal;
    void Opened(int32_t generation);
    void ShowResults(bool animate);
    void StepCards(float deltaSeconds);
    void Finish(bool repeat);

    int32_t generation_ = 0;
    std::shared_ptr<Reveal> reveal_;
};

} // namespace Pelloran::Screens::Summons
