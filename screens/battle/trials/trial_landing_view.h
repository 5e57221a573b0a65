#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_run_rules.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/look/battle_presentation_art.h"

namespace Pelloran::Screens::Battle {

// What the trial landing flow gives the page.
struct TrialLandingContext {
    bool Periodic = false;
    std::string CycleId;
    std::string Schedule;
    int32_t ClearedStages = 0;
    int32_t StageCount = 0;
    int32_t HighestUnlockedStage = 1;
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> BattleRules;
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> Enemies;
    // The enemy's picture; may be absent or answer none.
    std::function<Platform::Canvas::SpriteRef(const Core::Battle::EnemyDefinition&)> Portrait;
    std::function<Core::Battle::SoloModeRunRules(int32_t stage)> Run;
    // First-clear rewards; none when the catalogue has no entry.
    std::function<std::optional<std::vector<Core::Rewards::RewardDefinition>>(int32_t stage)> Rewards;
    // Optional; without it a stage is cleared when ClearedStages reaches it.
    std::function<bool(int32_t stage)> IsCleared;
    std::function<void()> Back;
    std::function<void(bool periodic)> SelectMode;
    std::function<void(int32_t stage)> Start;
};

// The entry page of the two solo trials: the tower ("星核試煉之塔", chapters of ten floors) and the
// periodic trial ("星潮遠征"). Selection rewrites the rail, details and start button in place. The page
// is a component on its root, so it lives and dies with the screen it was built into.
class TrialLandingView final : public Platform::Canvas::Component {
public:
    static constexpr std::array<std::string_view, 10> Chapters{"晨星門庭", "琉光迴廊", "霧海觀星臺", "碧晶階梯",
                                                               "浮空庭園", "銀月聖殿", "極光天橋",   "彗星熔爐",
                                                               "星冠王庭", "天頂星核"};
    static constexpr Platform::Color Jade{34 / 255.0f, 103 / 255.0f, 95 / 255.0f, 1};
    static constexpr Platform::Color TitleInk{58 / 255.0f, 43 / 255.0f, 35 / 255.0f, 1};
    static constexpr Platform::Color DetailInk{47 / 255.0f, 82 / 255.0f, 78 / 255.0f, 1};
    static constexpr Platform::Color BronzeInk{117 / 255.0f, 66 / 255.0f, 23 / 255.0f, 1};
    static constexpr Platform::Color Unavailable = Platform::Color::FromBytes(161, 173, 191);
    static constexpr Platform::Color LockedTile = Platform::Color::FromBytes(201, 204, 189);
    static constexpr std::string_view CloisterResource = "UI/BattlePresentation/TrialCloister";
    static constexpr std::string_view CrestResource = "UI/BattlePresentation/TowerCrest";

    // Builds the page into parent; the page lives on the parent (it is destroyed with it).
    static void Build(Platform::Canvas::Node& parent, const TrialLandingContext& context);
    // The landing's backdrop over the screen: the cloister artwork, painted in code when it does not ship.
    static BattlePresentationArt& Backdrop(Platform::Canvas::Node& screen);
    // "第一波", "第二波", "第三波" for 1 to 3 (translated), else "第 {0} 波".
    static std::string WaveName(int32_t wave);
    // The chapter's name in the interface language: the content release's list when it names one,
    // else the built-in names (chapter counts from 0).
    static std::string ChapterName(int32_t chapter);

    // Selects a stage (clamped to the trial's stages) and rewrites the page for it.
    void Select(int32_t stage);
    // Moves a chapter back (-1) or on (+1) in the tower; nothing past either end.
    void Browse(int32_t direction);
    // Opens the wave dialog of the selected stage, unless one is open.
    void ShowWaveInfo();
    void CloseWaveInfo();

    int32_t Selected() const { return selected_; }
    int32_t First() const { return first_; }
    int32_t Tiles() const { return tiles_; }
    Platform::Canvas::Node* WaveInfo() const { return infoOverlay_.Get(); }
    Platform::Canvas::Button* StartButton() const { return start_.Get(); }
    Platform::Canvas::Text* StartLabel() const { return startLabel_.Get(); }
    Platform::Canvas::Button* CurrentButton() const { return current_.Get(); }
    Platform::Canvas::Button* PreviousChapter() const { return previous_.Get(); }
    Platform::Canvas::Button* NextChapter() const { return next_.Get(); }
    // The painted sheet behind the slates, and the crest, whatever ships.
    static Platform::Canvas::SpriteRef SlateSprite();
    static Platform::Canvas::TextureHandle CrestTexture();

protected:
    // The wave dialog stands on the screen beside the page and calls back into it: it goes with it.
    void OnDestroy() override { CloseWaveInfo(); }

private:
    struct Tile {
        Platform::Canvas::Ref<Platform::Canvas::Button> button;
        Platform::Canvas::Ref<Platform::Canvas::Image> face;
        Platform::Canvas::Ref<Platform::Canvas::Text> number;
        Platform::Canvas::Ref<Platform::Canvas::Text> state;
    };

    bool Cleared(int32_t stage) const;
    bool Periodic() const { return context_.Periodic; }
    int32_t StageCount() const { return std::max(1, context_.StageCount); }
    Core::Battle::SoloModeRunRules RunOf(int32_t stage) const;
    void BuildPage(Platform::Canvas::Node& parent);
    void ShowRewards(int32_t stage);
    void StartSelected();

    TrialLandingContext context_;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    std::vector<Tile> tileViews_;
    Platform::Canvas::Ref<Platform::Canvas::Text> chapterTitle_;
    Platform::Canvas::Ref<Platform::Canvas::Text> chapterRange_;
    Platform::Canvas::Ref<Platform::Canvas::Text> rules_;
    Platform::Canvas::Ref<Platform::Canvas::Text> rewards_;
    Platform::Canvas::Ref<Platform::Canvas::Node> rewardItems_;
    Platform::Canvas::Ref<Platform::Canvas::Text> startLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Image> startFace_;
    Platform::Canvas::Ref<Platform::Canvas::Button> previous_;
    Platform::Canvas::Ref<Platform::Canvas::Button> next_;
    Platform::Canvas::Ref<Platform::Canvas::Button> current_;
    Platform::Canvas::Ref<Platform::Canvas::Button> start_;
    Platform::Canvas::Ref<Platform::Canvas::Node> infoOverlay_;
    int32_t tiles_ = 10;
    int32_t selected_ = 1;
    int32_t first_ = 1;
};

} // namespace Pelloran::Screens::Battle
