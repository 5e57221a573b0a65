/*
 * Runs the battle lesson: summon twice, merge, upgrade, then defend the core in a real combat
 * runtime. The button, the cells and the hero card feed Act, TapCell and Merge, each of which
 * tries a command on the session and moves the step on only if it succeeds. Refresh then redraws
 * the screen from the session and the step. While defending, Update drives the combat, whose
 * launch and hit events become projectile effects. A lost defence is rebuilt by replaying the same
 * commands on a new session. The safe area, label and deck builders are static and need no running
 * lesson.
 */
#include "screens/onboarding/mission_tutorial_battle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/online/game_content_release.h"
#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_rank_badge.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Screens::Onboarding {

using Core::Battle::BattleSession;
using Core::Combat::CombatRuntime;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;
using UI::GameLanguage;
using UI::IconCanvas;
using UI::StarCourtArt;
using UI::StyleKitPaint;
using Cut = UI::StarCourtMedal::Cut;

namespace {

// Feeds both the session and the combat runtime. RestartDefence depends on it staying constant,
// because it replays the commands and expects the same result.
constexpr int32_t Seed = 42;
// Caps one combat step in seconds, so a two-second stall moves the fight by 0.1 and not by 2.
constexpr float LongestFrame = 0.1f;
// The enemy path as fractions of the arena: x runs from 0.07 to 0.07 + 0.85 = 0.92 at height 0.84.
// The EnemyRoute panel in BuildScreen is drawn with the same ends, so both have to change
// together.
constexpr float RouteY = 0.84f;
constexpr float RouteStart = 0.07f;
constexpr float RouteLength = 0.85f;
// Shown beside the practice hero to fill the deck; their cards take positions 1 to 4 in the strip.
constexpr std::array<const char*, 4> DeckCompanions{"frost", "volt", "stone", "bloom"};
constexpr const char* RetryGuide = "核心失守了，再守一次。";

constexpr std::string_view WatchResource = "UI/LobbyRefresh/HarborWatch";
constexpr int32_t WatchWidth = 432;
constexpr int32_t WatchHeight = 768;
// The painted watch has this shape too: 432 / 768 = 0.5625.
constexpr float MissingAspect = 0.5625f;

// A repeatable scatter value from 0 to 1, both ends included: the low 16 bits are divided by
// 65535. The same index and salt give the same value, so the picture is identical each time it is
// painted, while a different salt gives an unrelated value for the same index. The arithmetic is
// unsigned because its overflow wraps by rule, which signed overflow does not.
float Hash(int32_t i, int32_t salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// The harbour seen from the watch at night: a deep sky with a lighthouse sweeping the sea, the far
// quays lit, and the stone parapet of the watch along the foot.
void PaintWatch(IconCanvas& canvas) {
    // Layers go from back to front, so the order of the blocks is part of the picture: the water
    // covers what the sky, glow and hills left below the horizon, and the parapet covers the foot
    // of the water. Heights grow upward; at 768 high the horizon lies at about 353. Each clip box
    // has to be replaced or cleared before the next layer, or that layer would be cut to it.
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const auto all = [](Vector2) { return -1.0f; };
    const float horizon = h * 0.46f;
    canvas.Fill(all, [h, horizon](Vector2 p) {
        if (p.y >= horizon) {
            // The square root darkens the sky quickly above the horizon: a quarter of the way up,
            // the mix is already at one half.
            const float t = std::clamp((p.y - horizon) / (h - horizon), 0.0f, 1.0f);
            return StyleKitPaint::Mix(Color::FromBytes(36, 92, 112), Color::FromBytes(8, 22, 48), std::sqrt(t));
        }
        const float t = std::clamp((horizon - p.y) / horizon, 0.0f, 1.0f);
        return StyleKitPaint::Mix(Color::FromBytes(18, 70, 86), Color::FromBytes(4, 24, 36), t);
    });
    // Dusk still warm on the horizon.
    canvas.Fill(all, [horizon, h](Vector2 p) {
        // The glow reaches 12% of the height to either side of the horizon. Squaring makes it fall
        // off softly: halfway out, k is 0.5 and the alpha is 0.32 * 0.25 = 0.08.
        const float k = std::clamp(1.0f - std::abs(p.y - horizon) / (h * 0.12f), 0.0f, 1.0f);
        return Color{1.0f, 0.72f, 0.42f, 0.32f * k * k};
    });
    for (int32_t i = 0; i < 70; ++i) {
        const Vector2 p{w * Hash(i, 1), horizon + (h - horizon) * (0.12f + 0.88f * Hash(i, 2))};
        // The squared hash keeps most stars small, with radii from 0.8 to 2.6. Only a hash above
        // about 0.88 passes the 2.2 limit below and becomes a sparkle. The largest sparkle size is
        // 2.6 * 3 = 7.8, which stays inside the clip's margin of 10.
        const float r = 0.8f + 1.8f * Hash(i, 3) * Hash(i, 3);
        canvas.SetClip({p.x - 10, p.y - 10, 20, 20});
        if (r > 2.2f)
            StyleKitPaint::Sparkle(canvas, p, r * 3.0f, Color{1, 0.96f, 0.86f, 0.85f});
        else
            canvas.Fill(IconCanvas::Circle(p, r), Color{0.9f, 0.97f, 1, 0.45f + 0.45f * Hash(i, 4)});
    }
    canvas.ClearClip();
    // The far shore: low hills and the lit quays under them.
    canvas.SetClip({0, horizon - 2, w, h * 0.08f});
    canvas.Fill(
        [&](Vector2 p) {
            // Two sine waves of different length make the ridge uneven. It moves between 0.006 of
            // the height below the horizon and 0.042 above it, which fits under the clip's top.
            const float ridge =
                horizon + h * (0.018f + 0.014f * std::sin(p.x / w * 9.0f) + 0.01f * std::sin(p.x / w * 23.0f));
            return p.y - ridge;
        },
        Color::FromBytes(10, 40, 52));
    canvas.ClearClip();
    for (int32_t i = 0; i < 18; ++i) {
        // The even spacing of 0.055 plus a small jitter spreads the 18 lamps from 0.03 to at most
        // 0.985 of the width, so none leaves the picture.
        const Vector2 lamp{w * (0.03f + 0.055f * static_cast<float>(i) + 0.02f * Hash(i, 7)), horizon + h * 0.006f};
        canvas.SetClip({lamp.x - 16, lamp.y - 16, 32, 32});
        canvas.Glow(lamp, 12, Color{1, 0.78f, 0.4f, 0.6f});
        canvas.Fill(IconCanvas::Circle(lamp, 1.6f), Color::FromBytes(255, 226, 150));
    }
    canvas.ClearClip();
    // The lighthouse on its rock at the right, with the beam across the water.
    const Vector2 lamp{w * 0.8f, horizon + h * 0.13f};
    canvas.SetClip({0, horizon - h * 0.2f, w, h * 0.4f});
    canvas.Fill(
        [&](Vector2 p) {
            const Vector2 d = p - lamp;
            // The beam points left, so distance along it is lamp.x minus p.x, and points to the
            // right of the lamp count as outside. Its centre line sinks by 0.08 per unit and its
            // half-width grows by 0.16 from a start of 4: at 100 units out, the centre is 8 below
            // the lamp and the half-width is 20.
            const float along = -d.x;
            if (along < 0) return 1.0f;
            const float spread = std::abs(d.y + along * 0.08f) - along * 0.16f - 4.0f;
            return spread;
        },
        [&](Vector2 p) {
            // The light fades with distance; at the picture's left edge k is 1 - 0.8 / 0.85, about
            // 0.06.
            const float k = std::clamp(1.0f - (lamp.x - p.x) / (w * 0.85f), 0.0f, 1.0f);
            return Color{1.0f, 0.9f, 0.62f, 0.22f * k};
        });
    canvas.ClearClip();
    canvas.Fill(IconCanvas::Polygon({{lamp.x - w * 0.1f, horizon - 1},
                                     {lamp.x + w * 0.12f, horizon - 1},
                                     {lamp.x + w * 0.06f, horizon + h * 0.035f},
                                     {lamp.x - w * 0.05f, horizon + h * 0.03f}},
                                    3),
                Color::FromBytes(12, 34, 44));
    canvas.Emblem(IconCanvas::Polygon({{lamp.x - w * 0.028f, horizon + h * 0.03f},
                                       {lamp.x + w * 0.028f, horizon + h * 0.03f},
                                       {lamp.x + w * 0.016f, lamp.y - h * 0.012f},
                                       {lamp.x - w * 0.016f, lamp.y - h * 0.012f}},
                                      1.5f),
                  Color::FromBytes(238, 232, 214), Color::FromBytes(150, 140, 128), Color::FromBytes(30, 40, 52),
                  horizon, lamp.y, 2);
    for (int32_t band = 0; band < 2; ++band) {
        const float y = horizon + h * (0.05f + 0.035f * static_cast<float>(band));
        canvas.Fill(IconCanvas::Box({lamp.x, y}, {w * 0.024f, h * 0.006f}, 1), Color::FromBytes(190, 62, 58));
    }
    canvas.Fill(IconCanvas::Box({lamp.x, lamp.y + h * 0.004f}, {w * 0.022f, h * 0.014f}, 3),
                Color::FromBytes(40, 52, 60));
    canvas.Glow(lamp, w * 0.16f, Color{1, 0.86f, 0.5f, 0.7f});
    canvas.Fill(IconCanvas::Circle(lamp, w * 0.014f), Color::FromBytes(255, 246, 210));
    // The sea: dark water with long shimmering swells that catch the beam and the quay lights.
    canvas.SetClip({0, 0, w, horizon});
    canvas.Fill([horizon](Vector2 p) { return p.y - horizon; },
                [horizon](Vector2 p) {
                    const float t = std::clamp(p.y / horizon, 0.0f, 1.0f);
                    return StyleKitPaint::Mix(Color::FromBytes(4, 26, 40), Color::FromBytes(14, 62, 78), t);
                });
    for (int32_t i = 0; i < 44; ++i) {
        // Swells lie between 20% and 98% of the horizon's height. Those below the parapet's top
        // are painted over later.
        const float y = horizon * (0.2f + 0.78f * Hash(i, 11));
        const float x = w * Hash(i, 12);
        const float len = w * (0.04f + 0.1f * Hash(i, 13)) * (0.4f + y / horizon);
        // Right of 35% of the width, where the beam is stronger, the tint varies from cool to
        // warm; further left it stays mostly cool.
        const float warm = x > w * 0.35f ? Hash(i, 14) : 0.2f;
        canvas.SetClip({x - len - 4, y - 4, len * 2 + 8, 8});
        canvas.Fill(IconCanvas::Capsule({x - len, y}, {x + len, y}, 1.1f + 0.8f * y / horizon),
                    StyleKitPaint::Mix(Color{0.55f, 0.9f, 0.95f, 0.3f}, Color{1, 0.84f, 0.52f, 0.42f}, warm));
    }
    canvas.ClearClip();
    // The watch's parapet: dressed stone with a lit coping.
    const float top = h * 0.13f;
    canvas.SetClip({0, 0, w, top + 6});
    canvas.Fill([top](Vector2 p) { return p.y - top; }, Color::FromBytes(46, 58, 66), Color::FromBytes(18, 24, 30), 0,
                top);
    for (int32_t row = 0; row < 3; ++row) {
        const float y = top * (0.28f + 0.3f * static_cast<float>(row));
        canvas.Fill(IconCanvas::Box({w * 0.5f, y}, {w, 0.9f}, 0), Color{0, 0, 0, 0.35f});
        for (int32_t k = 0; k < 7; ++k) {
            // Every second course is shifted by 0.08, half of the 0.16 joint spacing, so the
            // upright joints do not line up from one course to the next.
            const float x = w * (0.08f + 0.16f * static_cast<float>(k) + (row % 2 == 0 ? 0.0f : 0.08f));
            canvas.Fill(IconCanvas::Box({x, y + top * 0.15f}, {0.9f, top * 0.15f}, 0), Color{0, 0, 0, 0.3f});
        }
    }
    canvas.Fill(IconCanvas::Box({w * 0.5f, top}, {w, h * 0.008f}, 2), Color::FromBytes(120, 132, 128),
                Color::FromBytes(70, 80, 82), top - h * 0.008f, top + h * 0.008f);
    canvas.ClearClip();
}

std::shared_ptr<Platform::Render::Texture2D> WatchTexture() {
    return StyleKitPaint::AuthoredOrPainted(WatchResource, WatchWidth, WatchHeight, PaintWatch);
}

// Shots leave from the pips of the ball's rank badge.
class LessonPipBinder final : public UI::IStarRankPipBinder {
public:
    // The component is fetched or added, so binding the same badge again after a rank change
    // reuses its pips.
    void Bind(Node& badge, Node& pipGroup, Node& starMark, int32_t rank) override {
        badge.GetOrAddComponent<Battle::BoardAttackPips>().Bind(&pipGroup, &starMark, rank);
    }
};

// Static storage, because BuildScreen installs a pointer to this binder that has to outlast the
// lesson.
UI::IStarRankPipBinder& PipBinder() {
    static LessonPipBinder binder;
    return binder;
}

// Builds the strip with the practice hero first and returns only that card, as it is the one whose
// level and cost change later. Without a battle the cost is passed as -1. A companion whose
// definition fails to load still gets its card, bound to null.
std::unique_ptr<Battle::BattleUpgradeCardView> DeckCards(Node& safe, const Core::Units::UnitDefinition& unit,
                                                         const BattleSession* battle, std::function<void()> upgrade) {
    Node& strip = Battle::BattleUpgradeCardView::BuildStrip("TrainingDeck", safe, {0.045f, 0.016f}, {0.955f, 0.132f});
    auto practice =
        std::make_unique<Battle::BattleUpgradeCardView>("TrainingDeck_" + unit.Id(), strip, 0, std::move(upgrade));
    practice->BindUnit(&unit, unit.DefaultVisual());
    practice->BindState(0, battle ? battle->CurrentUpgradeCostFor(unit.Id()) : -1, false, false, false);
    for (size_t i = 0; i < DeckCompanions.size(); ++i) {
        const std::string id = DeckCompanions[i];
        const auto companion = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), id);
        // The companions are only shown: no upgrade, no trait popup.
        Battle::BattleUpgradeCardView card("TrainingDeck_" + id, strip, static_cast<int32_t>(i) + 1, {});
        card.BindUnit(companion.get(), companion ? companion->DefaultVisual() : nullptr);
        card.BindState(0, battle ? battle->CurrentUpgradeCostFor(id) : -1, false, false, false);
        card.TraitHold().SetEnabled(false);
        if (Node* level = card.Root().FindChild("Level")) level->SetActive(false);
    }
    return practice;
}

} // namespace

MissionTutorialBattle::MissionTutorialBattle() = default;
MissionTutorialBattle::~MissionTutorialBattle() {
    // Both handlers capture this, so the subscriptions end before any other member is torn down.
    launched.Reset();
    resolved.Reset();
}

MissionTutorialBattle& MissionTutorialBattle::Build(Platform::Canvas::Node& host,
                                                    std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                                    std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                                    std::shared_ptr<const Core::Battle::EnemyDefinition> enemy,
                                                    Platform::Canvas::SpriteRef enemySprite,
                                                    std::function<void()> completed, std::function<void()> leave,
                                                    bool beacon) {
    // Checked before the component is added, so a failed call leaves no half-built lesson on the
    // host.
    if (!rules) throw Platform::ArgumentNullError("rules");
    if (!practiceUnit) throw Platform::ArgumentNullError("practiceUnit");
    if (!enemy) throw Platform::ArgumentNullError("enemy");
    MissionTutorialBattle& lesson = host.AddComponent<MissionTutorialBattle>();
    // Published training content, when there is some, replaces the defeat target and the defend
    // title. Otherwise the component's own values stand. It is read before the screen is built, so
    // the first Refresh already sees it.
    if (const auto release = Core::Online::WorkshopContentUpdates::Instance()->Current()) {
        if (const Core::Online::TrainingContent* training = release->Training()) {
            lesson.defeatTarget = training->defeatTarget;
            lesson.defendTitle = training->defendTitle;
        }
    }
    lesson.rules = std::move(rules);
    lesson.unit = std::move(practiceUnit);
    lesson.enemy = std::move(enemy);
    lesson.completed = std::move(completed);
    lesson.leave = std::move(leave);
    lesson.beacon = beacon;
    // The battle comes first: BuildScreen reads the board's size and the upgrade cost from it, and
    // Refresh needs both the battle and the widgets.
    lesson.StartBattle();
    lesson.BuildScreen(std::move(enemySprite));
    lesson.Refresh();
    return lesson;
}

// Creates a new session and combat runtime, for the first battle as well as for each retry. The
// teardown order matters: the subscriptions and the enemy visuals refer to the old runtime, so
// they are released before it is destroyed. On the first call there are no visuals yet, hence the
// check.
void MissionTutorialBattle::StartBattle() {
    launched.Reset();
    resolved.Reset();
    if (enemies) enemies->Bind(nullptr);
    combat.reset();
    // A roster of one hero guarantees that the two summons can be merged. The last argument asks
    // for a single board, unlike the two of the Trial lesson.
    battle = std::make_shared<BattleSession>(rules, BattleSession::UnitRoster{unit}, Seed, nullptr, nullptr, nullptr,
                                             nullptr, 1);
    combat = std::make_unique<CombatRuntime>(
        battle, std::make_shared<const Core::Battle::EnemyPool>(Core::Battle::EnemyPool{enemy}),
        Core::Battle::BattleModeId::Challenge, Seed);
    launched =
        combat->ProjectileLaunched.Subscribe([this](const Core::Battle::ProjectileRuntime& shot) { ShowShot(shot); });
    resolved = combat->HitResolved.Subscribe([this](const Core::Records::HitResolvedEvent& hit) { ResolveShot(hit); });
}

// Adds the full-screen backdrop and, above it, the inset area that holds the controls. The
// backdrop is a child of the host and not of the safe area, so it still fills the screen edges.
Platform::Canvas::Node& MissionTutorialBattle::BuildSafeArea(Platform::Canvas::Node& host) {
    Platform::Canvas::RawImage& art =
        StarCourtArt::Art(host, "TrainingBattlefield", "LobbyRefresh/HarborWatch", 0, 0, 1, 1);
    float aspect = MissingAspect;
    if (art.Texture().id) {
        // A texture that reports no height keeps the fallback aspect, which avoids a division by
        // zero.
        if (art.Texture().height > 0) aspect = static_cast<float>(art.Texture().width) / art.Texture().height;
    } else {
        // No authored watch ships: the painted one stands in, at the same portrait shape.
        art.SetTexture(WatchTexture()->Handle());
        art.SetColor(Color::White());
    }
    art.GetNode().AddComponent<UI::ArtworkUvCover>().Initialize({0, 0, 1, 1}, aspect);
    Node& safe = host.CreateChild("TrainingSafeArea");
    safe.Transform().Stretch();
    safe.AddComponent<UI::SafeAreaFitter>();
    return safe;
}

Platform::Canvas::Text& MissionTutorialBattle::Label(std::string name, Platform::Canvas::Node& parent,
                                                     std::string_view text, float size, float minX, float minY,
                                                     float maxX, float maxY) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, text, size, UI::CrystalUi::Ink(),
                                      TextAnchor::MiddleCenter, {minX, minY}, {maxX, maxY});
    label.SetRaycastTarget(false);
    label.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Wrap);
    // Text shrinks to fit its box down to 18 and no further. A label asked for below 18 keeps its
    // own size as the minimum, so the range never turns upside down.
    label.SetBestFit(true, std::min(18, static_cast<int32_t>(size)), static_cast<int32_t>(size));
    return label;
}

Platform::Canvas::Node& MissionTutorialBattle::BuildDeck(Platform::Canvas::Node& safe,
                                                         const Core::Units::UnitDefinition& unit,
                                                         const Core::Battle::BattleSession* battle,
                                                         std::function<void()> upgrade) {
    return DeckCards(safe, unit, battle, std::move(upgrade))->Root();
}

void MissionTutorialBattle::BuildScreen(Platform::Canvas::SpriteRef enemySprite) {
    Node& host = GetNode();
    Node& area = BuildSafeArea(host);
    // Kept because Refresh adds the gesture hint to this area later.
    safe = &area;

    UI::CrystalUi::Button(
        "LeaveTraining", area, beacon ? "返回大廳" : "返回選單", {0.04f, 0.91f}, {0.32f, 0.975f}, [this] { Exit(); }, 0,
        26);
    StarCourtArt::Label(area, "TrainingTitle", beacon ? "守護航道" : "對戰教學・合成", 42, 0.33f, 0.908f, 0.96f, 0.977f,
                        TextAnchor::MiddleCenter, std::nullopt, false);

    Node& instructions = UI::CrystalUi::Card("TrainingInstructions", area, {0.04f, 0.69f}, {0.96f, 0.88f}, 0).GetNode();
    heading = &Label("TrainingStep", instructions, "", 40, 0.05f, 0.55f, 0.95f, 0.93f);
    guide = &Label("TrainingGuide", instructions, "", 30, 0.055f, 0.09f, 0.945f, 0.55f);

    Node& field =
        StarCourtArt::Card(area, "PracticeArena", Color::FromBytes(17, 55, 62, 247), 0.05f, 0.295f, 0.95f, 0.668f)
            .GetNode();
    arena = &field;
    Node& compass =
        StarCourtArt::Medal(field, "Compass", Cut::Atlas, StarCourtArt::Gilt, 0, 0.032f, 1, 0.777f, 1).GetNode();
    compass.AddComponent<Platform::Canvas::CanvasGroup>().SetAlpha(0.32f);
    UI::UiFactory::Panel("EnemyRoute", field, Color::FromBytes(229, 171, 88, 255), {0.07f, 0.835f}, {0.92f, 0.844f})
        .SetRaycastTarget(false);
    UI::LobbyChrome::Icon(field, UI::LobbyIcon::Shield, {0.88f, 0.76f}, {0.99f, 0.94f});
    enemies = std::make_unique<Battle::EnemyVisualPool>(
        &field, Battle::EnemyBoard::Trial([](float t) {
            // Progress is clamped, so an enemy is never drawn past either end of the route;
            // halfway along it stands at x = 0.07 + 0.85 * 0.5 = 0.495.
            return Vector2{RouteStart + RouteLength * std::clamp(t, 0.0f, 1.0f), RouteY};
        }),
        [enemySprite](const Battle::ShownKind&) { return enemySprite; }, Battle::EnemyVisualPool::ColorResolver{},
        Battle::EnemyVisualPool::TrialCapacity);

    Node& board = StarCourtArt::Box(field, "TrainingBoard", 0.04f, 0.07f, 0.96f, 0.68f);
    const int32_t columns = battle->BoardColumns(), rows = battle->BoardRows();
    Node& slots = StarCourtArt::Box(board, "Slots", 0, 0, 1, 1);
    StarCourtArt::Fit(slots, static_cast<float>(columns) / static_cast<float>(rows));
    // Installed before any rank badge exists, so the badges that Refresh creates get their attack
    // pips. ShowShot fires from those.
    UI::StarRankPips::Install(&PipBinder());
    const int32_t count = battle->SlotsPerBoard();
    // Cells, bodies and ranks share the session's slot index. The ranks start empty and are filled
    // the first time a hero stands in the slot.
    cells.clear();
    bodies.clear();
    ranks.assign(static_cast<size_t>(count), {});
    for (int32_t slot = 0; slot < count; ++slot) {
        const int32_t column = slot % columns;
        // Slots count from the top row while anchors grow upward, so the row is flipped. With 5
        // columns and 3 rows, slot 7 is column 2 and r = 3 - 1 - 1 = 1, the middle row; r + column
        // is 3, which gives it the second tone.
        const int32_t r = rows - 1 - slot / columns;
        const Color tone =
            (r + column) % 2 == 0 ? Color::FromBytes(24, 79, 82, 247) : Color::FromBytes(36, 96, 95, 247);
        Platform::Canvas::Image& tile = UI::UiFactory::Panel(
            "TrainingCell_" + std::to_string(slot), slots, tone,
            {static_cast<float>(column) / columns, static_cast<float>(r) / rows},
            {static_cast<float>(column + 1) / columns, static_cast<float>(r + 1) / rows}, {3, 3}, {-3, -3});
        UI::UnitCollectionVisualAssets::ApplyRounded(tile);
        tile.SetColor(tone);
        Node& cell = tile.GetNode();
        StarCourtArt::Touch(cell, [this, slot] { TapCell(slot); });
        Node& ball = UI::UiFactory::Rect("TrainingBall", cell, {0, 0}, {1, 1});
        Visuals::BallVisualView::Create(ball, unit->DefaultVisual(),
                                        Visuals::BallVisualPresentationMode::StaticThumbnail);
        // Every cell gets its ball up front, hidden; Refresh only switches it on or off.
        ball.SetActive(false);
        auto& drag = cell.AddComponent<Battle::BattleBoardDragCell>();
        drag.BindPresentation(&ball, {});
        // A drag may start only from an occupied cell during the merge step. Dropping ends in the
        // same Merge call as tapping two cells, so both gestures obey the same checks.
        drag.Configure(
            slot, &area, [this, slot] { return !leaving && step_ == Step::Merge && Occupied(slot); }, [](int32_t) {},
            [this](int32_t source, int32_t target) { Merge(source, target); }, [] {});
        cells.emplace_back(&cell);
        bodies.emplace_back(&ball);
    }

    projectiles = &Visuals::CombatParticleSystem::GetOrCreate(area);

    flareCard = DeckCards(area, *unit, battle.get(), [this] {
        // Act performs whatever the current step calls for. Without this check, tapping the card
        // would summon in the first steps and leave the lesson in the last.
        if (step_ == Step::Upgrade) Act();
    });

    Button& main = UI::CrystalUi::Button(
        "TrainingAction", area, "", {0.23f, 0.2f}, {0.77f, 0.28f}, [this] { Act(); }, 2, 34);
    action = &main;
    actionLabel = &UI::CrystalUi::Label(main);

    Node& pilot = StarCourtArt::Card(area, "PilotRoute", StarCourtArt::Deep, 0.244f, 0.143f, 0.756f, 0.189f).GetNode();
    route.clear();
    // One mark for each step number from 0 to 4, joined by bars; the first mark has no bar before
    // it. Refresh colours them by comparing the index with the current step. The centres run from
    // 0.126 to 0.126 + 4 * 0.187 = 0.874, symmetric in the card.
    for (int32_t i = 0; i < 5; ++i) {
        const float x = 0.126f + 0.187f * static_cast<float>(i);
        if (i > 0) UI::VoyagePage::Meter(pilot, "Join", 1, x - 0.147f, 0.468f, x - 0.04f, 0.522f, StarCourtArt::Gilt);
        route.emplace_back(&StarCourtArt::Medal(pilot, "Mark" + std::to_string(i), Cut::Jewel, StarCourtArt::Gilt,
                                                x - 0.058f, 0.125f, x + 0.058f, 0.875f, 1));
    }

    // Added last, so that the pointer is drawn above the other controls.
    signal = &PracticeSignal::AddTo(area);
}

Platform::Canvas::Node* MissionTutorialBattle::Cell(int32_t slot) const {
    if (slot < 0 || slot >= static_cast<int32_t>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(slot)].Get();
}

bool MissionTutorialBattle::Occupied(int32_t slot) const {
    // The validity check has to come first, as it guards the index into the board.
    return battle->IsValidSlot(slot) && battle->Board()[static_cast<size_t>(slot)] != nullptr;
}

std::string MissionTutorialBattle::ScriptGuide() const {
    switch (step_) {
    case Step::SummonFirst: return "點下方按鈕，免費召喚第一位英雄。免費次數用完後，召喚會消耗局內金幣。";
    case Step::SummonSecond: return "這場練習只會召喚烈焰。準備兩位一星英雄，就能練習合成。";
    case Step::Merge:
        return selected >= 0 ? "已選取一顆烈焰。點另一顆一星烈焰即可合成。"
                             : "將一位烈焰拖到另一位上，也可以依序點選兩位英雄。";
    case Step::Upgrade: return "點底部隊伍列的烈焰卡。場內升級會強化本局所有烈焰。";
    // Empty on purpose: Refresh writes the defend guide itself, because it carries the number of
    // enemies.
    case Step::Defend: return {};
    case Step::Finished: return "你已合成二星烈焰，並守住了核心！";
    }
    return {};
}

// Carries out the current step for the main button and the hero card. Success moves the step and
// refreshes; a refused command returns with everything unchanged, so it can be tried again.
void MissionTutorialBattle::Act() {
    if (leaving) return;
    switch (step_) {
    case Step::SummonFirst:
    case Step::SummonSecond: {
        int32_t slot = -1;
        if (battle->TrySummon(0, slot) != Core::Battle::SummonFailure::None) return;
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Summon);
        step_ = step_ == Step::SummonFirst ? Step::SummonSecond : Step::Merge;
        break;
    }
    case Step::Upgrade: {
        if (!battle->TryUpgrade(unit->Id())) return;
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Upgrade);
        const auto& board = battle->Board();
        // The upgrade applies to the hero type, so the effect plays on every ball of that type.
        // Board and bodies share the slot index.
        for (size_t i = 0; i < board.size(); ++i)
            if (board[i] && board[i]->Definition && board[i]->Definition->Id() == unit->Id())
                Battle::BoardUpgradeEffect::Play(bodies[i].Get());
        step_ = Step::Defend;
        break;
    }
    case Step::Finished:
        // Set before the callback, so a second press is ignored. The case returns without Refresh,
        // so nothing is redrawn after leaving.
        leaving = true;
        if (leave) leave();
        return;
    case Step::Merge:
    // These steps have no button: merging goes through the cells, and defending through Update.
    case Step::Defend: return;
    }
    Refresh();
}

// The first tap selects a hero, a second tap on the same one clears it, and a tap on another
// merges the two. A refused merge keeps the first selection. Empty cells are ignored.
void MissionTutorialBattle::TapCell(int32_t slot) {
    if (leaving || step_ != Step::Merge || !Occupied(slot)) return;
    if (selected >= 0 && selected != slot) {
        Merge(selected, slot);
        return;
    }
    selected = selected == slot ? -1 : slot;
    SetGuide(ScriptGuide());
    AimPointer();
}

// Grants just the missing gold, so the lesson cannot stall on the price. With a cost of 100 and 40
// gold it adds 60; with 130 gold it adds nothing.
void MissionTutorialBattle::TopUpForUpgrade() {
    const int32_t cost = battle->CurrentUpgradeCostFor(unit->Id());
    battle->GainGold(std::max(0, cost - battle->Gold()));
}

void MissionTutorialBattle::Merge(int32_t source, int32_t target) {
    if (leaving || step_ != Step::Merge) return;
    if (battle->TryMerge(source, target) != Core::Battle::MergeFailure::None) return;
    // Remembered for RestartDefence, which has to repeat this exact merge.
    mergedSource = source;
    mergedTarget = target;
    selected = -1;
    TopUpForUpgrade();
    step_ = Step::Upgrade;
    // Refresh runs before the effects, so the merged ball is visible and its badge already shows
    // the new rank when the star effect starts.
    Refresh();
    Audio::GameAudioService::PlayMergeSound(2);
    // The merged hero may stand in either of the two slots, so the effect looks for it at the
    // target first.
    const int32_t shown = Occupied(target) ? target : source;
    if (Node* ball = bodies[static_cast<size_t>(shown)].Get()) Battle::CatalystStarEffect::Play(ball, 2);
}

void MissionTutorialBattle::Exit() {
    if (leaving) return;
    leaving = true;
    if (leave) leave();
}

void MissionTutorialBattle::Update(float unscaledDeltaTime) { Defend(unscaledDeltaTime); }

// Advances the fight only during the defend step. Combat ticks before the visuals, so the enemies
// are drawn at their new positions in the same frame.
void MissionTutorialBattle::Defend(float seconds) {
    if (step_ != Step::Defend || leaving) return;
    const float dt = std::min(seconds, LongestFrame);
    combat->Tick(dt);
    enemies->Bind(&combat->Enemies());
    enemies->Advance(dt);
    // The target is tested before the loss: if the last needed enemy falls in the same tick as the
    // core, the player has won. The count belongs to the runtime, so a retry starts again from
    // zero.
    if (combat->DefeatedEnemies() >= defeatTarget) {
        step_ = Step::Finished;
        // With no enemies bound, advancing by zero lets the pool update its view without moving
        // time on.
        enemies->Bind(nullptr);
        enemies->Advance(0);
        if (completed) completed();
        Refresh();
        return;
    }
    // The finished runtime would leave the lesson stuck: the player defends again from the same start.
    if (combat->Outcome() == Core::Combat::BattleOutcome::Lost) RestartDefence();
}

void MissionTutorialBattle::RestartDefence() {
    // Shots of the fallen battle end where they are; the fresh one numbers its shots anew.
    if (projectiles) {
        // Done before StartBattle, because the list of shots in flight is destroyed with the old
        // runtime.
        auto& flights = Visuals::ProjectileFlights::Of(*projectiles.Get());
        for (const auto& shot : combat->Projectiles())
            flights.ResolveProjectile(shot.RuntimeId, Core::Records::HitResolutionKind::TargetInvalid, std::nullopt,
                                      nullptr);
    }
    StartBattle();
    // The same seed and the same commands give the same two-star hero with its upgrade.
    int32_t slot = -1;
    battle->TrySummon(0, slot);
    battle->TrySummon(0, slot);
    // Reuses the slots stored by Merge, so the two summons have to land where they did the first
    // time. That holds only while the seed, the roster and the order of commands match the first
    // run.
    battle->TryMerge(mergedSource, mergedTarget);
    TopUpForUpgrade();
    battle->TryUpgrade(unit->Id());
    enemies->Bind(&combat->Enemies());
    enemies->Advance(0);
    // Raised before Refresh, which picks the retry guide once the count is above zero. The step
    // stays at Defend, so the next Update carries on with the new battle.
    ++retries;
    Refresh();
}

// Redraws everything from the session and the step and keeps no progress of its own, so it can be
// called after any change. Its parts cover the balls, route marks, card, button or hint, texts and
// pointer.
void MissionTutorialBattle::Refresh() {
    const auto& board = battle->Board();
    for (size_t i = 0; i < bodies.size(); ++i) {
        Node* ball = bodies[i].Get();
        if (!ball) continue;
        const auto& standing = i < board.size() ? board[i] : nullptr;
        ball->SetActive(standing != nullptr);
        if (!standing) continue;
        // The badge is made once and restyled afterwards. It is a child of the ball, so hiding the
        // ball hides it too. The drag cell is bound again at creation because the badge did not
        // exist when the cell was built.
        if (!ranks[i]) {
            Node& badge = UI::UiFactory::CenteredStarRankBadge("RankBadge", *ball, standing->StarRank, {0, 0, 0, 0},
                                                               Color::White(), 22);
            ranks[i] = &badge;
            if (auto* drag = cells[i]->GetComponent<Battle::BattleBoardDragCell>())
                drag->BindPresentation(ball, {&badge});
        } else {
            UI::UiFactory::StyleCenteredStarRankBadge(*ranks[i], standing->StarRank, {0, 0, 0, 0}, Color::White(), 22);
        }
    }

    const int32_t current = static_cast<int32_t>(step_);
    for (int32_t i = 0; i < static_cast<int32_t>(route.size()); ++i) {
        UI::StarCourtMedal* mark = route[static_cast<size_t>(i)].Get();
        if (!mark) continue;
        // Done, current and still to come: at step 2, marks 0 and 1 are Aqua, mark 2 is Gilt, and
        // 3 and 4 are seals.
        if (i < current)
            mark->DrawAs(Cut::Jewel, StarCourtArt::Aqua, 1);
        else if (i == current)
            mark->DrawAs(Cut::Jewel, StarCourtArt::Gilt, 1);
        else
            mark->DrawAs(Cut::Seal, StarCourtArt::Deep, 1);
    }

    flareCard->BindState(battle->GetUnitUpgradeLevel(unit->Id(), 0), battle->CurrentUpgradeCostFor(unit->Id()),
                         step_ == Step::Upgrade, false, false);

    const bool buttonShown = step_ == Step::SummonFirst || step_ == Step::SummonSecond || step_ == Step::Finished;
    action->GetNode().SetActive(buttonShown);
    // The hint takes the button's place and is created the first time the button is hidden. Later
    // calls only toggle it.
    if (!buttonShown && !gesture) {
        Node& card =
            StarCourtArt::Card(*safe, "GestureHint", StarCourtArt::Deep, 0.169f, 0.204f, 0.831f, 0.27f).GetNode();
        gesture = &card;
        tip = &StarCourtArt::Label(card, "Gesture", "", 32, 0.039f, 0.07f, 0.961f, 0.93f, TextAnchor::MiddleCenter,
                                   std::nullopt, false);
        // The pointer stays over the hint.
        if (signal) signal->GetNode().SetAsLastSibling();
    }
    if (gesture) gesture->SetActive(!buttonShown);
    if (!buttonShown && tip)
        tip->SetText(step_ == Step::Merge     ? "拖曳合成，或依序點兩顆球"
                     : step_ == Step::Upgrade ? "點下方烈焰卡升級"
                                              : "守住核心");

    switch (step_) {
    case Step::SummonFirst:
        heading->SetText("召喚第一位英雄");
        actionLabel->SetText("召喚烈焰");
        break;
    case Step::SummonSecond:
        heading->SetText("再次召喚");
        actionLabel->SetText("再次召喚");
        break;
    case Step::Merge: heading->SetText("把兩位一星英雄合成二星"); break;
    case Step::Upgrade: heading->SetText("用局內金幣強化烈焰"); break;
    case Step::Defend: heading->SetText(defendTitle); break;
    case Step::Finished:
        heading->SetText("對戰教學完成");
        actionLabel->SetText(beacon ? "點亮航道" : "返回教學選單");
        break;
    }
    if (step_ == Step::Defend) {
        if (retries > 0) {
            SetGuide(RetryGuide);
        } else {
            // Copied into the formatter, which is kept and run again when the language changes, so
            // it holds the number itself and no reference to the lesson.
            const int32_t target = defeatTarget;
            UI::VexmoorText::Reformat(*guide, [target] {
                return GameLanguage::Format("英雄會自動攻擊。擊破 {0} 隻怪物守住核心。怪物抵達終點會扣除核心生命。",
                                            target);
            });
        }
    } else {
        SetGuide(ScriptGuide());
    }
    AimPointer();
}

void MissionTutorialBattle::SetGuide(std::string_view text) {
    // A fixed text again: the defend guide's number template must not come back on a language change.
    if (auto* local = guide->GetNode().GetComponent<UI::VexmoorText>()) local->ReformatForLanguage = nullptr;
    guide->SetText(std::string(text));
}

// Points at the next thing to touch. In the merge step that is a pair of cells: with heroes in
// slots 3 and 7 and nothing selected it goes from 3 to 7, and with 7 selected from 7 to 3. With no
// pair to show it falls through to the button, which is hidden then, so the pointer gets no
// target. The same happens while defending.
void MissionTutorialBattle::AimPointer() {
    PracticeSignal* pointer = signal.Get();
    if (!pointer) return;
    if (step_ == Step::Merge) {
        const int32_t count = static_cast<int32_t>(cells.size());
        int32_t from = selected;
        if (from < 0)
            for (int32_t s = 0; s < count && from < 0; ++s)
                if (Occupied(s)) from = s;
        int32_t to = -1;
        for (int32_t s = 0; s < count && to < 0; ++s)
            if (s != from && Occupied(s)) to = s;
        if (from >= 0 && to >= 0) {
            pointer->Target(Cell(from), Cell(to), selected >= 0);
            return;
        }
    } else if (step_ == Step::Upgrade) {
        pointer->Target(&flareCard->Root());
        return;
    }
    pointer->Target(action->GetNode().ActiveSelf() ? &action->GetNode() : nullptr);
}

// Turns a launched shot into a flight from the hero's badge to the enemy route. The shooter is
// found by its runtime id; if it no longer stands on the board or has no badge, nothing is drawn.
// Only the picture depends on this, as the runtime resolves the hit by itself.
void MissionTutorialBattle::ShowShot(const Core::Battle::ProjectileRuntime& shot) {
    Visuals::CombatParticleSystem* layer = projectiles.Get();
    if (!layer) return;
    const auto& board = battle->Board();
    int32_t slot = -1;
    for (size_t i = 0; i < board.size() && slot < 0; ++i)
        if (board[i] && board[i]->RuntimeId == shot.SourceUnitRuntimeId) slot = static_cast<int32_t>(i);
    if (slot < 0 || !ranks[static_cast<size_t>(slot)]) return;
    Node& badge = *ranks[static_cast<size_t>(slot)];
    auto& flights = Visuals::ProjectileFlights::Of(*layer);
    // Starfall and ranger rain shots skip the basic volley effect.
    if (!shot.IsStarfall && !shot.IsRangerRain) flights.PlayBasicVolley(shot.SourceUnitRuntimeId, shot.SpawnAt);
    Platform::Canvas::RectTransform& space = layer->Root().Transform();
    const Vector2 world =
        badge.GetOrAddComponent<Battle::BoardAttackPips>().Fire(shot.SourceUnitRuntimeId, shot.SpawnAt);
    Vector2 from;
    // Both ends have to be in the particle layer's own space. If either conversion fails, the shot
    // has no flight.
    if (!space.InverseTransformPoint(world, from)) return;
    const Platform::Rect field = arena->Transform().WorldBounds();
    // The aimed progress is mapped onto the route with the same constants the enemies use, so the
    // shot lands on their path: progress 0.5 gives x = 0.495 of the arena's width. The point is
    // fixed at launch and does not follow the enemy.
    const float x = std::clamp(RouteStart + RouteLength * std::clamp(shot.AimedPathProgress, 0.0f, 1.0f), 0.0f, 1.0f);
    Vector2 to;
    if (!space.InverseTransformPoint({field.x + x * field.width, field.y + RouteY * field.height}, to)) return;
    const auto& source = board[static_cast<size_t>(slot)];
    flights.PlayProjectile(
        shot.RuntimeId, source->Definition.get(), source->StarRank, from, [to] { return to; }, shot.TravelSeconds,
        shot.Critical, true, 0.0f);
}

// Ends the flight that ShowShot started under the same runtime id. The newest entry of the
// runtime's history goes along as detail, or null while the history is empty.
void MissionTutorialBattle::ResolveShot(const Core::Records::HitResolvedEvent& hit) {
    Visuals::CombatParticleSystem* layer = projectiles.Get();
    if (!layer) return;
    const auto& history = combat->RecentProjectileResolutions();
    Visuals::ProjectileFlights::Of(*layer).ResolveProjectile(hit.ProjectileRuntimeId, hit.Resolution.Kind, std::nullopt,
                                                             history.empty() ? nullptr : &history.back());
}

} // namespace Pelloran::Screens::Onboarding
