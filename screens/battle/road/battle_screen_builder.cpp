// The battle screen per mode: header, status lines, speed toggle, battlefield, enemy pools, upgrade strip,
// action bar and, in co-op, the co-op HUD; the PvP arena in Versus.
#include <exception>
#include <set>

#include "core/match/local_battle_authority.h"
#include "core/profile/player_service.h"
#include "core/settings/game_combat_visual_settings.h"
#include "platform/base/log.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "screens/battle/arena/hunter_blade_event_presenter.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/hud/ocean_battle_ui.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/road/battle_road_controller.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_sprites.h"
#include "visuals/balls/battlefield_visual_definition.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/damage_number_system.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;

namespace {

constexpr Color HeaderTint{0.15686275f, 0.29803923f, 0.2901961f, 1};
constexpr Color TitleInk{1, 0.93333334f, 0.7647059f, 1};
constexpr Color ObjectiveInk{1, 0.9372549f, 0.7137255f, 1};
constexpr Color WaveStripColor{0.105882354f, 0.22745098f, 0.22352941f, 0.9490196f};
constexpr Color WaveInk{1, 0.9137255f, 0.69803923f, 1};
constexpr Color MissingRed{1, 0, 0, 1};
constexpr Color SoloBackdrop{0.043f, 0.063f, 0.125f, 1};
// At alpha 0.12 the art under this tint stays clearly visible. It is laid over the trial backdrop
// and is not used in co-op.
constexpr Color LowerTint{0.015f, 0.06f, 0.1f, 0.12f};

} // namespace

// First half of building a screen; BuildScreenBody is the second and dereferences the screen_ set
// here, so this must run before it. DropBattle comes ahead of BeginScreen, so the old battle is
// let go while screen_ has not yet been pointed at the new node.
void BattleRoadController::BuildScreenStart(MatchMode mode) {
    DropBattle();
    Node& screen = host_.BeginScreen(ScreenName);
    screen_ = &screen;
    Visuals::SkyStyle::Apply(&screen, host_.CurrentStyle());
    recordedPvpProgressCommands_.clear();
    // The fitter has to be on the screen before the body is built: BuildSoloBattleScreenTheme
    // looks it up to stretch the backdrop over the viewport, and silently skips that step when it
    // finds none.
    if (mode == MatchMode::Challenge || mode == MatchMode::Coop) screen.AddComponent<UI::SafeAreaFitter>();
    // Endless is the one mode that takes the common header here. Challenge builds its own plate,
    // co-op gets a leave button at the end of the body, and Versus gets this header only when its
    // arena could not be built.
    if (mode == MatchMode::Endless) host_.AddHeader(screen, host_.ModeTitle(mode), [this] { host_.ShowLobby(); });
    if (mode == MatchMode::Challenge) BuildChallengeHeader();
}

void BattleRoadController::BuildChallengeHeader() {
    Node& screen = *screen_.Get();
    // An expedition's plate is taller: its objective sits under the title.
    const bool expedition = activeExpedition_.has_value();
    Platform::Canvas::Image& plate = OverclockOpeningSelectionView::Plate(
        "Header", screen, {0.018f, 0.913f}, {0.982f, expedition ? 0.989f : 0.972f}, HeaderTint);
    Node& header = plate.GetNode();
    // The order of the cases matters: an active expedition wins over the periodic trial flag, and
    // that flag wins over the floor. A stage or floor still set in selection_ therefore never
    // shows up in an expedition's heading.
    const std::string title = expedition ? host_.ExpeditionHeading()
                              : selection_.PeriodicTrialSelected
                                  ? UI::GameLanguage::Format("週期試煉 · 第 {0} 關", selection_.PeriodicTrialStage)
                                  : UI::GameLanguage::Format("試煉模式 · 第 {0} 層", selection_.ChallengeFloor);
    Platform::Canvas::Text& label =
        UI::OrluneUi::Label("Title", header, title, 40, {0.18f, expedition ? 0.40f : 0.08f}, {0.82f, 0.92f}, TitleInk);
    label.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    UI::GameLanguage::FitLine(label, 23);
    if (expedition) {
        // The objective is translated by itself and then placed into the pattern, whose prefix
        // depends on whether the expedition is an exhibition. Translating the finished line
        // instead would need an entry for each combination.
        const std::string objective =
            UI::GameLanguage::Format(activeExpedition_->Exhibition() ? "勳章　{0}" : "加印　{0}",
                                     UI::GameLanguage::Translate(activeExpedition_->Objective()));
        Platform::Canvas::Text& line = UI::OrluneUi::Label("DailyObjective", header, objective, 27, {0.184f, 0.055f},
                                                           {0.974f, 0.43f}, ObjectiveInk);
        line.SetRaycastTarget(false);
        UI::GameLanguage::FitLine(line, 17);
    }

    Platform::Canvas::Image& exit =
        OverclockOpeningSelectionView::Plate("TrialExit", header, {0.022f, 0.16f}, {0.18f, 0.84f}, {1, 1, 1, 1});
    auto& button = exit.GetNode().AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&exit);
    // Leaves through ExitTrialMatch rather than straight to the lobby as the Endless header does.
    // The listener captures the controller by plain pointer, so the controller has to outlive this
    // button.
    button.AddClickListener([this] {
        host_.PlaySound(Audio::GameSfx::UiClick);
        ExitTrialMatch();
    });
    UI::UiButtonFeedback::Attach(exit.GetNode());
    // Patina ink on the cream plate: the theme's light ink vanished on it.
    UI::UiFactory::Text("Label", exit.GetNode(), "退出", 28, OverclockOpeningSelectionView::Patina,
                        TextAnchor::MiddleCenter, {0.04f, 0.08f}, {0.96f, 0.92f});
}

// Puts a red, centered message on the current screen, and does nothing when there is no screen.
// With literal set, the finished label is also passed to VexmoorText::Literal; otherwise it is
// left as the factory made it.
void BattleRoadController::ShowMissingText(std::string name, std::string_view text, float size, Platform::Vector2 min,
                                           Platform::Vector2 max, bool literal) {
    if (!screen_) return;
    Platform::Canvas::Text& label = UI::UiFactory::Text(std::move(name), *screen_.Get(), text, size, MissingRed,
                                                        TextAnchor::MiddleCenter, min, max);
    if (literal) UI::VexmoorText::Literal(label);
}

// Lays a full-screen panel behind the battle and hangs the mode's art under it, so the panel node
// is the root of the whole backdrop. It takes no raycasts, because it covers the entire screen and
// would otherwise be a target behind each gap in the interface.
void BattleRoadController::BuildSoloBattleScreenTheme(MatchMode mode) {
    Node& screen = *screen_.Get();
    Platform::Canvas::Image& panel =
        UI::UiFactory::Panel("SoloModeScreenBackdrop", screen, SoloBackdrop, {0, 0}, {1, 1});
    panel.SetRaycastTarget(false);
    // Siblings draw in order, so being first keeps the backdrop behind the header that
    // BuildScreenStart has already added.
    panel.GetNode().SetAsFirstSibling();
    if (auto* fitter = screen.GetComponent<UI::SafeAreaFitter>()) fitter->CoverViewport(panel.GetNode());
    if (mode == MatchMode::Coop) {
        // Switches off the panel's flat color image but keeps its node, which the art on the next
        // line still needs as its parent.
        panel.SetEnabled(false);
        BattlePresentationArt::Create(panel.GetNode(), "UI/BattlePresentation/CoopTwinTerrace", true);
        return;
    }
    BattlePresentationArt::Create(panel.GetNode(), "UI/BattlePresentation/TrialCloister", false);
    // Created after the art under the same parent, so it draws over the art. Swapping the two
    // calls would hide the tint.
    UI::UiFactory::Panel("SoloModeScreenLowerTint", panel.GetNode(), LowerTint, {0, 0}, {1, 1}).SetRaycastTarget(false);
}

// Second half of building a screen. Versus hands everything to its own arena and returns early;
// the other modes go on to build status lines, battlefield, enemy pools, upgrade strip and action
// bar, in that order, and then refresh once. Apart from Versus, match_, battle_ and combat_ must
// already be set, since they are dereferenced here without a check.
void BattleRoadController::BuildScreenBody(MatchMode mode,
                                           const std::shared_ptr<const Core::Maps::BattleMapInstance>& map) {
    Node& screen = *screen_.Get();
    const Visuals::BattlefieldVisualDefinition* visual =
        ResolveBattlefieldVisualByType(Core::Cosmetics::CosmeticType::BattlefieldSkin);
    // Set before any battlefield is built, because EvaluatePath, EnemyPathSpace and
    // DrawBattlefieldPath all choose between the two layouts by this flag.
    useRoyalSoloArena_ = mode == MatchMode::Challenge || mode == MatchMode::Coop;
    if (useRoyalSoloArena_) {
        BuildSoloBattleScreenTheme(mode);
    } else if (mode == MatchMode::Versus) {
        bool built = false;
        // An exception while building the arena is logged and then counts as a plain failure:
        // built stays false and one of the two failure branches below takes over, so the player is
        // not left with an unhandled error.
        try {
            built = TryBuildPvpArena(visual, map);
        } catch (const std::exception& e) {
            Platform::Log::Exception(e);
        }
        // A hosted match that cannot be shown is given back to the host instead of ending on an
        // error message. battle_ and combat_ are plain pointers that own nothing, so they are
        // cleared together with the match and authority, and all four are gone before the host
        // starts its recovery.
        if (!built && hosted_) {
            authority_.reset();
            match_.reset();
            battle_ = nullptr;
            combat_ = nullptr;
            host_.RecoverHostedMatch();
            return;
        }
        // A local match has nothing to recover, so the screen stays up with a way back to the
        // lobby and a message. The match is dropped here too, leaving no battle behind that
        // screen.
        if (!built) {
            host_.AddHeader(screen, host_.ModeTitle(mode), [this] { host_.ShowLobby(); });
            ShowMissingText("MissingPvpMap", "PvP 戰場資料尚未建立，請先執行專案設定。", 34, {0.08f, 0.38f},
                            {0.92f, 0.62f});
            authority_.reset();
            match_.reset();
            battle_ = nullptr;
            combat_ = nullptr;
            return;
        }
        // The arena draws its own boards, status and controls, so none of the setup below runs for
        // Versus; just the opening is still to come.
        ShowBattleEntryTransition(mode);
        return;
    } else if (mode == MatchMode::Endless) {
        // The picture is optional: with no battlefield visual, or one whose sprite cannot be had,
        // no panel is made and the sky style applied in BuildScreenStart remains. At alpha 0.36
        // that sky also shows through the picture.
        if (Platform::Canvas::SpriteRef background = visual ? BattlefieldSprite(visual->Background()) : nullptr) {
            Platform::Canvas::Image& field =
                UI::UiFactory::Panel("BattlefieldBackground", screen, {1, 1, 1, 0.36f}, {0, 0}, {1, 1});
            field.SetSprite(std::move(background));
            // Stretches the picture over the full screen even if its shape differs.
            // RenderBattlefieldVisual does the opposite and keeps the aspect.
            field.SetPreserveAspect(false);
            field.SetRaycastTarget(false);
            field.GetNode().SetAsFirstSibling();
        }
    }

    // Board 0 is the starting selection, while -1 in the next two fields means that no slot is
    // selected and none is being dragged.
    selectedTrialBoardIndex_ = 0;
    selectedSlot_ = -1;
    mergeDragSlot_ = -1;
    seenProjectileIds_.clear();
    // Must come before AttachSoloProjectileVisuals, which hands this particle system to the lane
    // effects as a pointer when it constructs them.
    combatParticles_ = &Visuals::CombatParticleSystem::GetOrCreate(screen);
    hunterBladeEvents_ = std::make_unique<HunterBladeEventPresenter>(activeMatchPlayerId_, [this](bool opponentCast) {
        if (auto* vfx = HunterBladeVfx()) vfx->PlayHeavyBlade(opponentCast);
    });
    hunterBladeEvents_->Prime(match_->Events());
    AttachSoloProjectileVisuals();
    soloDamageBuffer_.clear();
    // PresentLaneDamage shows events whose sequence lies above this mark. A high mark kept from an
    // earlier battle would hide the new battle's numbers until its own count had passed it.
    latestSoloDamageSequence_ = 0;

    // Status texts.
    if (mode != MatchMode::Challenge) {
        // Challenge has no opponent line: opponentStatus_ is not assigned there, and battleStatus_
        // points at the wave label inside the strip instead. Code that writes status text has to
        // allow for a null opponentStatus_.
        opponentStatus_ = &UI::UiFactory::Text("OpponentStatus", screen, "", 29, OceanBattleUi::White,
                                               TextAnchor::MiddleCenter, {0.04f, 0.946f}, {0.96f, 0.986f});
        battleStatus_ = &UI::UiFactory::Text("BattleStatus", screen, "", 30, OceanBattleUi::White,
                                             TextAnchor::MiddleCenter, {0.04f, 0.901f}, {0.96f, 0.946f});
    } else {
        Platform::Canvas::Image& strip =
            UI::UiFactory::Panel("TrialWaveStrip", screen, WaveStripColor, {0.22f, 0.888f}, {0.78f, 0.913f});
        strip.SetRaycastTarget(false);
        // The path's top run passes under the strip: the wave's count must stay above the monsters, their
        // health and the damage numbers.
        UI::CombatVisualLayers::Apply(&strip.GetNode(), UI::CombatVisualLayers::DamageNumbers + 2);
        Platform::Canvas::Text& wave =
            UI::OrluneUi::Label("TrialWaveStatus", strip.GetNode(), "", 30, {0, 0}, {1, 1}, WaveInk);
        UI::GameLanguage::FitLine(wave, 18);
        wave.SetRaycastTarget(false);
        battleStatus_ = &wave;
    }

    // In Challenge the toggle sits on the header plate, to the right of the title: the title ends
    // at 0.82 of a plate 0.964 wide that starts at 0.018, so at about 0.808 of the screen, and the
    // button starts at 0.82. Where double speed is not allowed, battleSpeedButton_ is not set
    // here, which is why the co-op HUD calls below test it.
    if (CanUseDoubleSpeed(mode)) {
        const bool trial = mode == MatchMode::Challenge;
        Platform::Canvas::Button& speed = UI::UiFactory::FlatButton(
            "BattleSpeedToggle", screen, "1×", UI::OrluneUi::Inset(), OceanBattleUi::White,
            [this] { ToggleBattleSpeed(); },
            trial ? Platform::Vector2{0.82f, 0.925f} : Platform::Vector2{0.805f, 0.945f},
            trial ? Platform::Vector2{0.955f, 0.963f} : Platform::Vector2{0.955f, 0.985f}, {}, {}, 23,
            UI::UiSurfaceStyle::CommercialRounded);
        battleSpeedButton_ = &speed;
        RefreshBattleSpeedButton();
    }

    // Battlefield.
    const auto& rules = *host_.Definitions().Rules;
    battleGrids_.clear();
    Node* partnerBoard = nullptr;
    if (useRoyalSoloArena_) {
        const RoyalBattlefieldLayout layout =
            RoyalBattlefieldView::Build(&screen, rules.BoardColumns(), rules.BoardRows(), mode);
        enemyArena_ = layout.Arena();
        battleGrid_ = layout.Board();
        // Null boards are left out, so entries stay packed. Index 0 is the local board; in co-op a
        // second entry is the partner's and is taken out again below.
        for (Node* board : layout.Boards())
            if (board) battleGrids_.push_back(board);
        if (battleGrids_.empty() && layout.Board()) battleGrids_.push_back(layout.Board());
        if (mode == MatchMode::Coop) {
            // Takes the first lane that belongs to another player and runs a different battle.
            // With no such lane coopPartnerId_ is not set here, and both the partner binding and
            // the co-op HUD depend on it.
            for (const auto* lane : match_->Lanes())
                if (lane->PlayerId != activeMatchPlayerId_ && lane->Battle.get() != battle_) {
                    coopPartnerId_ = lane->PlayerId;
                    break;
                }
            if (battleGrids_.size() > 1) {
                partnerBoard = battleGrids_[1];
                // Cuts the list back to the local board, so code that walks battleGrids_ as the
                // player's own boards does not reach the partner's.
                battleGrids_.resize(1);
                BuildPartnerCells(*partnerBoard);
                // Needs coopPartnerId_, set just above, to find the lane. It also has to follow
                // AttachSoloProjectileVisuals, because that call begins by detaching both lanes
                // and would undo this binding.
                BindPartnerLane();
                partnerDamageSequence_ = 0;
            }
        }
        trialBoardSelectors_.clear();
        trialBoardBorders_.clear();
        for (auto* selector : layout.BoardSelectors())
            if (selector) {
                // The index is the number of selectors kept so far, not the position in the
                // layout. For selectors a, null, b the listeners get 0 and 1, which match their
                // places in trialBoardSelectors_.
                const int32_t index = static_cast<int32_t>(trialBoardSelectors_.size());
                selector->AddClickListener([this, index] { SelectTrialBoard(index, true); });
                trialBoardSelectors_.push_back(selector);
            }
        for (auto* border : layout.BoardSelectionBorders())
            if (border) trialBoardBorders_.push_back(border);
        enemyLayer_ = layout.EnemyLayer();
        // The wave strip reads over the monsters walking the path's top run.
        if (Node* strip = screen.FindChild("TrialWaveStrip")) strip->SetAsLastSibling();
        const MatchMode pathMode = mode;
        // Challenge asks for a trial portrait directly. Co-op first tries the sprite named by the
        // enemy itself and falls back to the monster art for its kind when that sprite is not
        // found.
        EnemyVisualPool::SpriteResolver portrait;
        if (mode == MatchMode::Challenge)
            portrait = [](const ShownKind& enemy) { return MonsterArt::TrialPortrait(*enemy.Definition); };
        else
            portrait = [](const ShownKind& enemy) {
                if (auto own = Visuals::BallSprites::Find(enemy.Definition->StandingSprite())) return own;
                return MonsterArt::TrialMonster(enemy.Definition->Kind());
            };
        soloEnemyPool_ = std::make_unique<EnemyVisualPool>(
            layout.EnemyLayer(),
            EnemyBoard::Trial([pathMode](float p) { return RoyalBattlefieldView::EvaluatePath(pathMode, p); }),
            portrait, [](const ShownKind& enemy) { return enemy.Definition->DisplayColor(); },
            EnemyVisualPool::TrialCapacity);
        if (partnerBoard) {
            // The partner's monsters share the enemy layer and the portraits with the local ones
            // but walk the partner path. A pool of their own lets position lookups tell the two
            // lanes apart.
            partnerEnemyPool_ = std::make_unique<EnemyVisualPool>(
                layout.EnemyLayer(),
                EnemyBoard::Trial([](float p) { return RoyalBattlefieldView::EvaluatePartnerCoopPath(p); }), portrait,
                [](const ShownKind& enemy) { return enemy.Definition->DisplayColor(); },
                EnemyVisualPool::TrialCapacity);
        }
        // The argument is null when no partner pool exists, as in Challenge.
        soloEnemyPool_->ShareHealthLayer(partnerEnemyPool_.get());
    } else {
        Platform::Canvas::Image& arena =
            UI::UiFactory::RoyalCard("EnemyArena", screen, {0.05f, 0.11f, 0.2f, 1}, {0.28f, 0.62f, 0.95f, 0.85f},
                                     {0.05f, 0.635f}, {0.95f, 0.77f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
        // Stored before DrawBattlefieldPath, which draws nothing while enemyArena_ is null. The
        // dots are drawn before the enemy layer is created, so the monsters pass over them.
        enemyArena_ = &arena.GetNode();
        DrawBattlefieldPath();
        Node& layer = UI::UiFactory::Rect("EnemyLayer", arena.GetNode(), {0, 0}, {1, 1});
        enemyLayer_ = &layer;
        soloEnemyPool_ = std::make_unique<EnemyVisualPool>(
            &layer, EnemyBoard::Trial([this](float p) { return EvaluatePath(p); }), nullptr,
            [](const ShownKind& enemy) { return enemy.Definition->DisplayColor(); }, EnemyVisualPool::TrialCapacity);
        Platform::Canvas::Image& board =
            UI::UiFactory::RoyalCard("Board", screen, UI::OrluneUi::Surface(), {0.31f, 0.63f, 0.96f, 0.9f},
                                     {0.05f, 0.33f}, {0.95f, 0.63f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
        // The grid places the cells, so nobody sets their positions by hand. The width follows
        // from the column count: five columns, for example, would need 5 × 164 + 4 × 14 + 2 × 22 =
        // 920 units.
        auto& grid = board.GetNode().AddComponent<Platform::Canvas::GridLayoutGroup>();
        grid.SetCellSize({164, 164});
        grid.SetSpacing({14, 14});
        grid.SetPadding({22, 22, 22, 22});
        grid.SetChildAlignment(TextAnchor::MiddleCenter);
        grid.SetConstraint(Platform::Canvas::GridLayoutGroup::Constraint::FixedColumnCount, rules.BoardColumns());
        battleGrid_ = &board.GetNode();
        battleGrids_.push_back(&board.GetNode());
    }

    soloDamageNumbers_ = &Visuals::DamageNumberSystem::GetOrCreate(&screen, host_.Definitions().DamageNumberStyles, 96);
    soloEnemyPool_->Numbers = soloDamageNumbers_;

    BuildUpgradeStrip();

    OceanBattleUi::ApplyHud(&screen);
    std::vector<const Core::Units::UnitDefinition*> units;
    for (const auto& unit : host_.Definitions().AllUnits) units.push_back(unit.get());
    // BuildActions hands its widgets back through these three pointers, which are then kept in
    // members for later refreshes. The bar's span of 0.138 to 0.208 starts just above the upgrade
    // strip, whose top is at 0.132.
    Platform::Canvas::Text* amount = nullptr;
    Platform::Canvas::Button* summon = nullptr;
    Platform::Canvas::Text* cost = nullptr;
    BattlePixelHud::BuildActions(
        screen, 0.138f, 0.208f, host_.Players().Profile().AvatarUnitId, units,
        [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(&unit); }, [this] { Summon(); },
        nullptr, amount, summon, cost);
    battleCurrencyLabel_ = amount;
    summonButton_ = summon;
    summonCostLabel_ = cost;

    auto* partnerLane = coopPartnerId_.empty() ? nullptr : match_->GetLane(coopPartnerId_);
    // Each of these is dereferenced in the Create call below, so a single absent one means that
    // co-op goes on without the HUD. Check here first when adding another argument to that call.
    const bool coopHud = mode == MatchMode::Coop && partnerLane && partnerLane->Combat && partnerBoard &&
                         battleStatus_ && opponentStatus_ && enemyArena_ && battleGrid_;
    if (coopHud)
        coopHud_ = CoopBattleHud::Create(
            screen, *enemyArena_.Get(), *battleGrid_.Get(), *partnerBoard, *battleStatus_.Get(), *opponentStatus_.Get(),
            battleSpeedButton_.Get() ? &battleSpeedButton_.Get()->GetNode() : nullptr, *combat_, *partnerLane->Combat,
            Core::Profile::PlayerService::ClearedCoopWaves(host_.Players().Profile()));
    RefreshBattle("前三次召喚免費");
    // The HUD is set up in two steps: Create before the first refresh, and BindActions after it,
    // with the transforms of the cells both boards hold by then. The lists keep slot order, the
    // local board as bottom and the partner's as top.
    if (coopHud_) {
        std::vector<Platform::Canvas::RectTransform*> bottom;
        for (Node* cell : battleCells_) bottom.push_back(&cell->Transform());
        std::vector<Platform::Canvas::RectTransform*> top;
        for (Node* cell : partnerCells_) top.push_back(&cell->Transform());
        coopHud_->BindActions(screen, *match_, *authority_, coopPartnerId_, bottom, top,
                              battleSpeedButton_.Get() ? &battleSpeedButton_.Get()->GetNode() : nullptr);
    }
    if (mode == MatchMode::Coop) BuildCoopLeave(screen);
    RefreshOpponentStatus();
    // Comes last so that the opening is placed over a finished and refreshed screen.
    ShowBattleEntryTransition(mode);
}

// The counterpart of the trial's exit button: same plate, button and feedback, but it leaves
// through ExitCoopMatch.
void BattleRoadController::BuildCoopLeave(Node& screen) {
    // Above the watch bar, where a player looks for the way out.
    Platform::Canvas::Image& plate =
        OverclockOpeningSelectionView::Plate("CoopLeave", screen, {0.026f, 0.951f}, {0.2f, 0.993f}, {1, 1, 1, 1});
    auto& button = plate.GetNode().AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&plate);
    button.AddClickListener([this] {
        host_.PlaySound(Audio::GameSfx::UiClick);
        ExitCoopMatch();
    });
    UI::UiButtonFeedback::Attach(plate.GetNode());
    Platform::Canvas::Text& label =
        UI::UiFactory::Text("Label", plate.GetNode(), "離開", 28, OverclockOpeningSelectionView::Patina,
                            TextAnchor::MiddleCenter, {0.04f, 0.08f}, {0.96f, 0.92f});
    UI::GameLanguage::FitLine(label, 16);
}

// Fills three lists that share one index, the slot on the partner's board: the cell node, the key
// of what it shows, and its orb effects. They are cleared and grown together; adding to one alone
// would shift effects onto the wrong cells. The slot count is read from the local battle.
void BattleRoadController::BuildPartnerCells(Node& board) {
    partnerCells_.clear();
    partnerKeys_.clear();
    partnerEffects_.clear();
    for (int32_t i = 0; i < battle_->SlotsPerBoard(); ++i) {
        Platform::Canvas::Image& cell =
            UI::UiFactory::Panel("PartnerCell_" + std::to_string(i), board, CoopCellColor, {0, 0}, {1, 1});
        cell.SetRaycastTarget(false);
        partnerCells_.push_back(&cell.GetNode());
        partnerKeys_.emplace_back();
        partnerEffects_.push_back(std::make_unique<BoardOrbEffects>());
    }
    partnerFormation_ = &Visuals::TaijiFormationBoardVfx::Create(&board, false);
    // The partner's board is shown, never touched.
    board.GetOrAddComponent<Platform::Canvas::CanvasGroup>().SetBlocksRaycasts(false);
}

// Makes one card per different hero, in roster order, up to MaximumTeam. Null entries and repeats
// are skipped without using up a place: a roster of A, null, B, A gives A card 0 and B card 1. Ids
// and cards are pushed together, so the same index finds both.
void BattleRoadController::BuildUpgradeStrip() {
    Node& strip =
        BattleUpgradeCardView::BuildStrip("BattleUpgradeBar", *screen_.Get(), {0.045f, 0.016f}, {0.955f, 0.132f});
    battleUnitUpgradeIds_.clear();
    battleUpgradeCards_.clear();
    std::set<std::string, std::less<>> seen;
    for (const auto& hero : ownRoster_) {
        if (!hero || !seen.insert(hero->Id()).second) continue;
        if (static_cast<int32_t>(battleUnitUpgradeIds_.size()) >= MaximumTeam) break;
        // A copy, because the callbacks keep it by value and act by hero id. They stay right even
        // if the roster list changes after the strip is built.
        const std::string id = hero->Id();
        const int32_t index = static_cast<int32_t>(battleUnitUpgradeIds_.size());
        auto card = std::make_unique<BattleUpgradeCardView>(
            "BattleUpgrade_" + id, strip, index, [this, id] { UpgradeUnit(id); }, [this, id] { UseHeroAbility(id); });
        card->BindUnit(hero.get(), ResolveUnitVisual(hero.get()));
        battleUnitUpgradeIds_.push_back(id);
        battleUpgradeCards_.push_back(std::move(card));
    }
}

// Gathers what the arena needs into one context, then builds the view on it. False means that no
// usable map was given and nothing was touched; BuildScreenBody turns that into its failure
// branches, just as it does with an exception.
bool BattleRoadController::TryBuildPvpArena(const Visuals::BattlefieldVisualDefinition* visual,
                                            const std::shared_ptr<const Core::Maps::BattleMapInstance>& map) {
    // Compares the map objects, not their contents: an equal map held in another object is
    // refused, so the arena is drawn on the very map that was set as active.
    if (!map || map != activePvpMap_) return false;
    PvpDualLaneArenaContext context;
    context.BackgroundSprite = visual ? BattlefieldSprite(visual->Background()) : nullptr;
    context.Authority = authority_;
    context.LocalCombat = combat_;
    context.Session = match_;
    context.Map = map;
    context.LocalPlayerId = activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_;
    context.LocalAvatarId = host_.Players().Profile().AvatarUnitId;
    context.Units = host_.Definitions().AllUnits;
    if (const auto& enemies = host_.Definitions().VersusEnemies) context.Enemies = *enemies;
    context.ResolveUnitVisual = [this](const Core::Units::UnitDefinition& unit) { return ResolveUnitVisual(&unit); };
    context.ResolveEnemySprite = [](const Core::Battle::EnemyDefinition& enemy) {
        return MonsterArt::Standing(enemy.Kind());
    };
    context.DamageNumberStyles = host_.Definitions().DamageNumberStyles;
    context.DamageNumberMode = Core::Settings::GameCombatVisualSettings::DamageNumberMode();
    context.MergeVibration = host_.Players().Profile().Settings.Vibration;
    // The evidence capture steps the authority itself and shows exactly the frames it chose.
    const std::string_view evidence = host_.PreviewPvpEvidenceState();
    if (!evidence.empty()) {
        context.DamageNumberMode = ResolvePvpPreviewDamageNumberMode(evidence, context.DamageNumberMode);
        context.MergeVibration = false;
        context.DriveAuthority = false;
    }
    // Surrender is not sent right away. The arena passes in the sending step, which becomes the
    // dialog's confirm action, and cancelling runs an empty function.
    context.RequestSurrender = [this](std::function<void()> submit) {
        host_.ShowConfirmation("確認投降", "投降後將立即由對手獲勝，確定要投降嗎？", std::move(submit), [] {});
    };
    context.MatchFinished = [this](const Core::Records::MatchSnapshot&) { ShowMatchResult(); };
    // The callback carries the session and authority this arena was built with instead of reading
    // match_ and authority_ when it fires, since both may have been replaced by then. The pointers
    // keep nothing alive, so they identify the match rather than own it.
    const Core::Match::MatchSession* builtMatch = match_.get();
    const Core::Match::IBattleAuthority* builtAuthority = authority_.get();
    context.CommandCompleted = [this, builtMatch, builtAuthority](const Core::Records::MatchCommand& command,
                                                                  bool accepted) {
        RecordConfirmedPvpCommandProgress(builtMatch, builtAuthority, command, accepted);
    };
    // The last arena's context stays until this one exists: a screen destroyed at the end of the frame
    // may still hold the old one.
    retiredPvpArenaContext_ = std::move(pvpArenaContext_);
    // The view gets a raw pointer to this context, which therefore lives on the heap and does not
    // move when its owner is handed to the retired slot. That slot holds one context: a further
    // rebuild destroys the one retired before.
    pvpArenaContext_ = std::make_unique<PvpDualLaneArenaContext>(std::move(context));
    pvpArena_ = &PvpDualLaneArenaView::Build(screen_.Get(), pvpArenaContext_.get());
    if (activeDraft_) {
        const auto level = Core::Match::DraftTrainingSession::NormalizedLevel;
        Node& badge = UI::OrluneUi::Pill("DraftPracticeBadge", *screen_.Get(),
                                         UI::GameLanguage::Format("免費練習 · 雙方 Lv.{0}", level), {0.28f, 0.977f},
                                         {0.72f, 0.999f}, UI::OrluneUi::Gold(), 22);
        // The label gets a function that formats the text again, not just the finished string, so
        // the wording can be rebuilt later. The level is captured by value because the local is
        // gone by then.
        if (auto* label = badge.FindChild("Label"))
            if (auto* text = label->GetComponent<Platform::Canvas::Text>())
                UI::VexmoorText::Reformat(
                    *text, [level] { return UI::GameLanguage::Format("免費練習 · 雙方 Lv.{0}", level); });
    }
    return pvpArena_ != nullptr;
}

} // namespace Pelloran::Screens::Battle
