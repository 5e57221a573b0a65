/*
 * Plays short timed demonstrations of a hero's attacks, trait or star fate against a practice
 * dummy. Create builds the scene once; Prepare then picks a sample, clears leftovers and queues
 * it, and Update starts it once its time has come and the room has a usable width. From there
 * Start casts, and Play compares the time since the start with the shot interval or trait delay to
 * launch and land hits. The per-hero table decides how a trait is cast and lands, while a Taiji
 * trait leaves the duel for a five by three board. Serial numbers tie each launched projectile to
 * its later landing.
 */
#include "screens/heroes/move_stage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/battle/enemy_definition.h"
#include "core/battle/taiji_formation.h"
#include "core/records/hit_resolution.h"
#include "core/records/lane_records.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/enemies/enemy_sky_cues.h"
#include "screens/battle/enemies/enemy_slow_sigil.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/lanes/pvp_board_view.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/look/unit_visual_fitter.h"
#include "screens/heroes/practice_inlay.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/battle_unit_presentation_policy.h"
#include "visuals/effects/burn_overlays.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/fire_swords.h"
#include "visuals/effects/hero_accents.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"
#include "visuals/effects/path_inferno.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/shot_impacts.h"
#include "visuals/effects/skill_impacts.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Heroes {

using Core::Records::HitResolutionKind;
using Core::Records::StatusEffectKind;
using Core::Units::UnitMechanicKind;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using UI::StarCourtArt;
using Visuals::CombatParticleSystem;
using Visuals::ProjectileFlights;
namespace HeroIds = Core::Units::HeroIds;

namespace {

// How a hero's trait is cast when its demonstration starts.
enum class Cast {
    Shot,     // an aimed shot at the dummy
    Inferno,  // ignition at the hero and the path set on fire before the dummy
    Starfall, // the accent and a rain of falling stars, landed one by one
    Accent,   // the accent at the hero only
    Rain,     // the accent and a falling arrow strike on the dummy
    Blade,    // a dark blade thrown at the dummy
    Board,    // nothing: the trait acts on the board
};

// What lands when the trait's delay has passed.
enum class Landing {
    Kind,       // the status marks, the hit and the mechanic's own effect
    StatusOnly, // the status marks alone
    Burn,       // the status marks, a fire-sword impact and a burning mark
    Rain,       // the status marks and the hit
    Cut,        // the status marks and a blade cut
    Board,      // the hero's own accent (or growth bloom) where it stands
    Strikes,    // every falling star comes down in turn
};

// Everything the stage does differently for one hero, kept in one table.
struct HeroRule {
    std::string_view Id;
    Cast Casting = Cast::Shot;
    Landing Lands = Landing::Kind;
    float Delay = 0.45f;
    bool Volleys = true;       // has normal and critical volleys to show
    bool Taiji = false;        // corner count badge, taiji shots and the formation board
    bool StunAtTarget = false; // its stun pulse lands on the dummy with no origin
    bool Blaze = false;        // its trait marks the dummy with its own blaze
};

// Shared shape for the heroes whose trait acts on the board: no cast, a landing after 0.07 s at
// the hero itself. Volleys stays true, so these heroes can still show attack samples.
constexpr HeroRule OnBoardRule(std::string_view id) {
    return {.Id = id, .Casting = Cast::Board, .Lands = Landing::Board, .Delay = 0.07f};
}

// Fields left out keep the defaults of HeroRule: the Taiji and Stone rows, for example, still cast
// an aimed shot and land after 0.45 s. The first row with a matching Id wins.
constexpr HeroRule Rules[] = {
    {.Id = HeroIds::Starfall, .Casting = Cast::Starfall, .Lands = Landing::Strikes, .Delay = 0.42f},
    {.Id = HeroIds::HunterX, .Casting = Cast::Blade, .Lands = Landing::Cut, .Delay = 0.26f},
    {.Id = HeroIds::Ruzezire, .Casting = Cast::Inferno, .Lands = Landing::Burn, .Delay = 0.34f, .Blaze = true},
    {.Id = HeroIds::Ranger, .Casting = Cast::Rain, .Lands = Landing::Rain, .Delay = 0.52f, .Volleys = false},
    {.Id = HeroIds::Snowbell, .Casting = Cast::Accent, .Lands = Landing::StatusOnly, .Delay = 0.15f},
    {.Id = HeroIds::Taiji, .Taiji = true},
    {.Id = HeroIds::Stone, .StunAtTarget = true},
    OnBoardRule(HeroIds::Mint),
    OnBoardRule(HeroIds::Void),
    OnBoardRule(HeroIds::Bloom),
    OnBoardRule(HeroIds::Swift),
    OnBoardRule(HeroIds::Tempo),
    OnBoardRule(HeroIds::Growth),
    OnBoardRule(HeroIds::Pursue),
    OnBoardRule(HeroIds::Firefly),
    OnBoardRule(HeroIds::Equalizer),
    OnBoardRule(HeroIds::Rankcatalyst),
};
// The rule of a hero without a row: an aimed shot that lands with the mechanic's own effect after
// 0.45 s.
constexpr HeroRule Ordinary{};

// The result refers to a constant at namespace scope, so callers may hold the reference for as
// long as they like.
const HeroRule& RuleOf(std::string_view id) {
    for (const HeroRule& rule : Rules)
        if (rule.Id == id) return rule;
    return Ordinary;
}

// The mark a mechanic leaves on the dummy: a status cue, the slow sigil, or nothing.
enum class Mark { None, Status, Sigil };

// Writes status just when it returns Mark::Status; with None or Sigil the caller's value is left
// as it was and must not be read as a result.
Mark MarkOf(UnitMechanicKind kind, const HeroRule& rule, StatusEffectKind& status) {
    switch (kind) {
    case UnitMechanicKind::Scorch:
    case UnitMechanicKind::EclipseCorrosion: status = StatusEffectKind::Burn; return Mark::Status;
    case UnitMechanicKind::FrostLock:
    case UnitMechanicKind::GravityWell:
    case UnitMechanicKind::SnowbellAura: return Mark::Sigil;
    case UnitMechanicKind::ArmorCrack: status = StatusEffectKind::ArmorBreak; return Mark::Status;
    case UnitMechanicKind::WeaknessMark: status = StatusEffectKind::Vulnerable; return Mark::Status;
    // Blaze is looked at after the listed mechanics, so a Blaze hero whose mechanic has a case
    // above gets that case's mark instead.
    default:
        if (!rule.Blaze) return Mark::None;
        status = StatusEffectKind::RuzezireBlaze;
        return Mark::Status;
    }
}

// The last test takes in the whole run of enumerators from EclipseCorrosion to AnchorGuard, so it
// depends on their numeric order. A new mechanic placed between the two joins the burst group
// without any change here.
bool LegendaryBurst(UnitMechanicKind kind) {
    const auto k = static_cast<int32_t>(kind);
    return kind == UnitMechanicKind::ArmorCrack || kind == UnitMechanicKind::WeaknessMark ||
           kind == UnitMechanicKind::CadenceBurst || kind == UnitMechanicKind::SplashPulse ||
           (k >= static_cast<int32_t>(UnitMechanicKind::EclipseCorrosion) &&
            k <= static_cast<int32_t>(UnitMechanicKind::AnchorGuard));
}

// The mechanic's own effect where the trait lands.
void PlayKind(CombatParticleSystem& layer, const Core::Units::UnitDefinition& hero, const HeroRule& rule, Vector2 h,
              Vector2 t) {
    // The order of the tests matters: a mechanic that counts as a legendary burst is taken first
    // and does not reach the later branches. A StunPulse hero without StunAtTarget falls through
    // to its accent, played at the dummy's position.
    const UnitMechanicKind kind = hero.Mechanic().Kind();
    if (LegendaryBurst(kind))
        Visuals::CombatSkillImpacts::PlayLegendaryPassive(layer, kind, t, true);
    else if (kind == UnitMechanicKind::ChainReach || kind == UnitMechanicKind::PiercingWave)
        Visuals::CombatSkillImpacts::PlaySkillImpact(layer, kind, h, t, true);
    else if (kind == UnitMechanicKind::StunPulse && rule.StunAtTarget)
        Visuals::CombatSkillImpacts::PlaySkillImpact(layer, kind, std::nullopt, t, true);
    else
        Visuals::HeroAccents::Of(layer).HeroAccent(&hero, t, true);
}

// The occupied practice cells of a formation: a corner, a middle pair, the 3 x 3 block, the full board.
std::vector<int32_t> CellsOf(int32_t pattern) {
    // Cells count along rows of five, so cell = row * 5 + column. The value comes from pattern_,
    // which Prepare clamps to 0..3; 3 lands in the default.
    switch (pattern) {
    case 0: return {0};
    case 1: return {7, 8};
    // Columns 1 to 3 of all three rows: 1, 2, 3, then the same plus 5, then plus 10.
    case 2: return {1, 2, 3, 6, 7, 8, 11, 12, 13};
    default: {
        std::vector<int32_t> all(15);
        for (int32_t i = 0; i < 15; ++i) all[static_cast<size_t>(i)] = i;
        return all;
    }
    }
}

// The practice cell's crop of the board plate: one well of its middle row.
constexpr Platform::Rect WellUv{0.4025f, 0.3439753f, 0.195f, 0.2646756f};
constexpr Color ImpactFloor = Color::FromBytes(220, 115, 62, 255);
// Until the authored monster ships, its painted figure is tinted the pale steel of the normal monsters.
constexpr Color DummySteel{0.86f, 0.9f, 1.0f, 1.0f};

} // namespace

// The data, hero and look must be stored before Build, which reads them to create the ball and its
// badge. Build does not start a demonstration; that takes a call to Prepare.
MoveStage& MoveStage::Create(Node& area, const UnitDetailTabsContext& data) {
    MoveStage& stage = area.AddComponent<MoveStage>();
    stage.data_ = data;
    stage.hero_ = data.Definition;
    // The portrait supplied with the data wins over the hero's default look. With neither, visual_
    // is null and the later code has to allow for that.
    stage.visual_ = data.Portrait ? data.Portrait.get() : stage.hero_ ? stage.hero_->DefaultVisual() : nullptr;
    stage.Build(area);
    return stage;
}

// Accepts null, so callers can hand over whatever their handle yields. The node is hidden first,
// which takes it off the stage without relying on when the destruction happens.
void MoveStage::Retire(Node* rect) {
    if (!rect) return;
    rect->SetActive(false);
    rect->Destroy();
}

// Seconds from the cast to the landing. For falling stars it is the time to the first landing;
// each later star adds the mechanic's Duration.
float MoveStage::TraitDelay(std::string_view heroId) { return RuleOf(heroId).Delay; }

bool MoveStage::OnBoard(std::string_view heroId) { return RuleOf(heroId).Casting == Cast::Board; }

void MoveStage::Awake() { ReceiveUpdates(true, false); }

// The one clock behind starts_, lastImpact_ and statusEnd_. Times from another clock must not be
// mixed in, as Update and Play subtract and compare them directly.
float MoveStage::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// Zero when the room is gone. Update relies on this to hold back a queued demonstration until the
// room is wider than 20.
float MoveStage::Width() const {
    const Node* room = stage_.Get();
    return room ? room->Transform().GetRect().width : 0.0f;
}

// Prepare refuses the Attack and Critical samples when this is false. A hero fails it with no
// positive attack rate, with the Support style, or with Volleys switched off in its rule.
bool MoveStage::HasShot() const {
    const auto* hero = Hero();
    return hero && hero->AttackRate() > 0.0f && hero->CombatStyle() != Core::Units::UnitCombatStyle::Support &&
           RuleOf(hero->Id()).Volleys;
}

// Reads mode_, so Prepare has to store the new mode before asking. Taiji's attack and critical
// samples give false and use the ordinary duel.
bool MoveStage::IsPattern() const { return mode_ == MoveSample::Trait && Hero() && RuleOf(Hero()->Id()).Taiji; }

// Takes the centre of the item's rectangle through world space into the room's space, so points of
// differently nested nodes can be compared and subtracted. It yields the zero vector if the room
// is gone or its transform can't be inverted.
Vector2 MoveStage::At(const Node& item) const {
    const Node* room = stage_.Get();
    if (!room) return {};
    const Platform::Rect r = item.Transform().GetRect();
    const Vector2 world = item.Transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2});
    Vector2 local;
    if (!room->Transform().InverseTransformPoint(world, local)) return {};
    return local;
}

// Stars 1 and 2 of each group of four come down beside the dummy, 0 and 3 on it. The offsets scale
// with the room: at a width of 600, star 1 falls at the dummy plus (-130.2, -46.2). Play repeats
// the same k % 4 test to call a miss, so the two must change together.
Vector2 MoveStage::FallAt(int32_t k) const {
    const Vector2 t = target_ ? At(*target_) : Vector2{};
    const float w = Width();
    switch (k % 4) {
    case 1: return t + Vector2{-0.217f * w, -0.077f * w};
    case 2: return t + Vector2{-0.334f * w, 0.042f * w};
    default: return t;
    }
}

// Null for a cell outside 0..14, and also before BuildBoard has filled the orbs.
Node* MoveStage::Orb(int32_t cell) const {
    return cell >= 0 && cell < 15 ? orbs_[static_cast<size_t>(cell)].Get() : nullptr;
}

void MoveStage::Build(Node& area) {
    Node& room = StarCourtArt::Box(area, "TrainingRoom", 0.016f, 0.024f, 0.984f, 0.976f);
    room.AddComponent<Platform::Canvas::RectMask>();
    auto& group = room.AddComponent<Platform::Canvas::CanvasGroup>();
    // The room is for show: it and its contents take no pointer input, so the controls around it
    // stay reachable.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    stage_ = &room;
    const auto* hero = Hero();
    // Without a hero the room stays empty and duet_ unset, which is what makes Update return at
    // once.
    if (!hero) return;

    Node& duet = StarCourtArt::Box(room, "Demonstration", 0, 0, 1, 1);
    duet_ = &duet;
    Node& actor = StarCourtArt::Box(duet, "Demonstrator", 0, 0, 1, 1);
    actor_ = &actor;
    PracticeInlay::Place(actor, "HeroWell", hero->DisplayColor(), 0.123f);

    Node& square = StarCourtArt::Square(actor, "Hero", 0, 0.08f, 1, 0.987f);
    const Battle::UnitVisualLayers layers = Battle::UnitVisualFitter::Create(
        &square, Battle::UnitVisualFitter::ResolveOccupancy(1.24f, hero->Rarity()), "UnitVisual");
    // Shots and accents start from the centre of the portrait, and its width sizes the star fate
    // and growth effects, so subject_ is the portrait rather than the square around it.
    subject_ = layers.Portrait;
    if (visual_) Battle::UnitVisualFitter::CenterBoardPortrait(layers.Portrait, *visual_);
    // Without any look the ball keeps the view's own drawn disc rather than leaving the stage empty.
    Visuals::BallVisualView::Create(*layers.Portrait, visual_, Visuals::BallVisualPresentationMode::StaticThumbnail);

    Node& badge = UI::UiFactory::CenteredStarRankBadge("MovePips", square, 1, Color::Clear(), Color::White(), 32);
    badge_ = &badge;
    // The centred badge is hidden but kept, since BindRank still hangs the attack pips on it.
    // Setting count_ is what switches BindRank to writing a number instead of styling the centred
    // badge.
    if (RuleOf(hero->Id()).Taiji) {
        badge.SetActive(false);
        Node& corner = UI::UiFactory::NumericCornerRankBadge("CornerPips", square, 1, StarCourtArt::Ivory, 36);
        if (Node* label = corner.FindChild("Label")) count_ = label->GetComponent<Platform::Canvas::Text>();
    }

    Node& far = StarCourtArt::Box(duet, "Opponent", 0.632f, 0.119f, 0.936f, 0.608f);
    far_ = &far;
    PracticeInlay::Place(far, "ImpactWell", ImpactFloor, 0.222f);
    Node& target = StarCourtArt::Square(far, "Target", 0.163f, 0.182f, 0.837f, 0.885f);
    target_ = &target;
    auto& picture = target.AddComponent<Platform::Canvas::Image>();
    const Platform::Canvas::SpriteRef sprite = Battle::MonsterArt::Standing(Core::Battle::EnemyKind::Normal);
    picture.SetSprite(sprite);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    picture.SetColor(sprite && Battle::MonsterArt::Painted(sprite) ? DummySteel : Color::White());
}

// Needs a hero, which Prepare has checked by the time it calls this. Prepare calls it when rank_
// differs from bound_, so a repeated sample at the same rank skips the work.
void MoveStage::BindRank() {
    const auto* hero = Hero();
    Node* badge = badge_.Get();
    if (Platform::Canvas::Text* count = count_.Get())
        count->SetText(std::to_string(rank_));
    else if (badge)
        UI::UiFactory::StyleCenteredStarRankBadge(*badge, rank_, Color::Clear(), Color::White(), 32);
    // The shots leave from the badge's pips, as on the board.
    Battle::BoardAttackPips* pips = nullptr;
    // The badge is styled for the new rank before its pips are looked up, so the children bound
    // here are those present after the restyling.
    if (badge) {
        pips = &badge->GetOrAddComponent<Battle::BoardAttackPips>();
        pips->Bind(badge->FindChild("DicePips"), badge->FindChild("Label"), rank_);
    }
    orb_.Bind(subject_.Get(), *hero, 1, rank_, visual_ && !visual_->FrameSprite().empty(), pips);
    bound_ = rank_;
}

// Starts nothing itself: it resets the state and sets a start time Lead after now, so a second
// call before that time simply replaces the first. Out-of-range requests are clamped, so 9 stars
// become 7, tier 0 becomes 1 and style 5 becomes 3.
void MoveStage::Prepare(MoveSample next, int32_t stars, int32_t tier, int32_t style) {
    const auto* hero = Hero();
    if (!hero) return;
    // Refused before any state changes, so a demonstration already running carries on undisturbed.
    if ((next == MoveSample::Attack || next == MoveSample::Critical) && !HasShot()) return;
    const float now = Now();
    // Must be worked out before playing_ and lastImpact_ are reset below. The effects of a hit
    // less than 0.62 s old may still be on show even though playback has ended.
    const bool cleanup = playing_ || (particles_ && now - lastImpact_ < 0.62f);
    mode_ = next;
    pattern_ = std::clamp(style, 0, 3);
    rank_ = std::clamp(stars, 1, 7);
    node_ = std::clamp(tier, 1, 5);
    const bool formation = IsPattern();
    // Whatever could still be seen of the last demonstration goes with its layer.
    if (next == MoveSample::Fate || cleanup || formation) {
        // The three handles are cleared together with the box they belong to: Start makes a new
        // box when particles_ is empty, and Hunter makes new blades when hunter_ is. If none of
        // the conditions holds, the existing layer is used again.
        Retire(fxRoot_.Get());
        fxRoot_ = {};
        particles_ = {};
        hunter_ = {};
    }
    // The live formation effects go on each call, since CastFormation creates a new set. The board
    // itself is kept and merely shown or hidden.
    Retire(taijiFx_.Get());
    taijiFx_ = {};
    matrix_ = {};
    if (Node* board = formation_.Get()) board->SetActive(formation);
    if (Node* duet = duet_.Get()) duet->SetActive(!formation);

    if (!formation && actor_ && far_) {
        // Star fate and board traits have no use for the dummy, so it is hidden and the hero is
        // placed larger and closer to the middle.
        const bool alone = next == MoveSample::Fate || (next == MoveSample::Trait && OnBoard(hero->Id()));
        if (alone)
            actor_->Transform().Place({0.27f, 0.058f}, {0.73f, 0.747f});
        else
            actor_->Transform().Place({0.043f, 0.13f}, {0.391f, 0.642f});
        far_->SetActive(!alone);
        // The last recoil may have been cut short, so the dummy is put back to full size and its
        // resting place.
        far_->Transform().SetLocalScale({1, 1, 1});
        far_->Transform().SetAnchoredPosition({0, 0});
        // Skipped for the formation, where the duel is hidden. bound_ then keeps the old rank, and
        // the next duel sample catches up.
        if (rank_ != bound_) BindRank();
    }
    HideStatus();
    queued_ = true;
    playing_ = false;
    // Puts the last hit ten seconds or more in the past, so neither the recoil nor the cleanup
    // test takes it for a recent one.
    lastImpact_ = -10.0f;
    begin_ = false;
    resolved_ = 0;
    starts_ = now + Lead;
}

// Does nothing until Build has made the duel. The orb, the marks and the recoil also run between
// demonstrations, so the hero stays alive and marks run out after playback has ended.
void MoveStage::Update(float unscaledDeltaTime) {
    if (!duet_) return;
    const float now = Now();
    if (!IsPattern()) {
        orb_.Tick(0, now);
        if (statusEnd_ > 0.0f) {
            if (now >= statusEnd_)
                HideStatus();
            else if (Battle::EnemySlowSigil* sigil = slowed_.Get())
                sigil->Advance(unscaledDeltaTime);
        }
        Recoil(now);
    }
    // While the room is too narrow the request stays queued and is tried again on the next update.
    // When Start returns false, Play waits for the next update or has nothing to do.
    if (queued_ && now >= starts_ && Width() > 20.0f && !Start(now)) return;
    if (playing_) Play(now);
}

// Follows half a sine wave: the dummy shrinks to 0.88 of its size and shifts by 0.018 of the
// room's width halfway through, then returns. At a width of 600 the furthest shift is 10.8.
// Outside that time the resting pose is written on each call, so no rounding remains.
void MoveStage::Recoil(float now) {
    Node* far = far_.Get();
    if (!far) return;
    const float since = now - lastImpact_;
    if (since >= 0.0f && since < RecoilSeconds) {
        const float a = std::sin(Platform::Numbers::Pi * since / RecoilSeconds);
        const float s = 1.0f - 0.12f * a;
        far->Transform().SetLocalScale({s, s, 1});
        far->Transform().SetAnchoredPosition({a * 0.018f * Width(), 0});
    } else {
        far->Transform().SetLocalScale({1, 1, 1});
        far->Transform().SetAnchoredPosition({0, 0});
    }
}

// Returns true just for volleys, whose first shot is due at time zero and should leave in this
// same update. Traits are cast here and land later through Play; star fate and the formation are
// complete once cast.
bool MoveStage::Start(float now) {
    // Replaces the planned time with the real one. If the room's layout came late, counting from
    // the planned time would release several shots at once.
    starts_ = now;
    queued_ = false;
    playing_ = true;
    // The formation has its own effects view, so it needs neither the particle layer nor Play.
    if (IsPattern()) {
        CastFormation();
        ++casts_;
        playing_ = false;
        return false;
    }
    if (!particles_) {
        Node& box = StarCourtArt::Box(*duet_, "PracticeEffects", 0, 0, 1, 1);
        CombatParticleSystem& layer = CombatParticleSystem::GetOrCreate(box);
        // The page's own order: the effects sit over the hero and the dummy, under the showcase's overlays.
        if (auto* canvas = layer.GetNode().GetComponent<Platform::Canvas::Canvas>()) canvas->SetOverrideSorting(false);
        fxRoot_ = &box;
        particles_ = &layer;
    }
    ++casts_;
    switch (mode_) {
    case MoveSample::Trait:
        CastTrait();
        begin_ = true;
        return false;
    case MoveSample::Fate:
        // The tier is passed as a single bit: tier 1 gives 1, tier 3 gives 1 << 2 = 4, tier 5
        // gives 16.
        if (Node* face = subject_.Get())
            Visuals::HeroAccents::Of(*particles_)
                .PlayStarFate(0, true, Hero(), 1 << (node_ - 1), At(*face), face->Transform().GetRect().width);
        // Nothing is hit here. The time is set so that a new sample within 0.62 s clears this
        // effect along with its layer.
        lastImpact_ = now;
        playing_ = false;
        return false;
    default:
        // The star rank sets both the interval and the number of shots. wave_ remembers the serial
        // before the first shot, so the shot counted k from zero has the id wave_ + k + 1.
        interval_ = Core::Units::UnitProgressionCalculator::StarAttackInterval(Hero(), rank_);
        shot_ = 0;
        remaining_ = rank_;
        wave_ = serial_;
        return true;
    }
}

// Works from the time since the start rather than by counting updates. The loops catch up after a
// long frame, so no shot or star is dropped.
void MoveStage::Play(float now) {
    CombatParticleSystem* layer = particles_.Get();
    const float elapsed = now - starts_;
    const Vector2 t = target_ ? At(*target_) : Vector2{};
    if (mode_ == MoveSample::Trait) {
        const HeroRule& rule = RuleOf(Hero()->Id());
        if (rule.Lands == Landing::Strikes) {
            const float d = Hero()->Mechanic().Duration();
            // Star k lands at Delay + k * Duration. With a Delay of 0.42 and a Duration of 0.2,
            // star 3 lands at 1.02 s. The id k + wave_ is the one CastTrait gave that star.
            while (resolved_ < strikes_ && elapsed >= d * static_cast<float>(resolved_) + rule.Delay) {
                const int32_t k = resolved_;
                const bool miss = k % 4 == 1 || k % 4 == 2;
                if (layer)
                    ProjectileFlights::Of(*layer).ResolveProjectile(
                        k + wave_, miss ? HitResolutionKind::Missed : HitResolutionKind::Confirmed, FallAt(k), nullptr);
                // A miss leaves lastImpact_ alone, so the dummy does not flinch from a star that
                // fell beside it.
                if (!miss) lastImpact_ = now;
                ++resolved_;
            }
            if (resolved_ >= strikes_) playing_ = begin_ = false;
        } else if (begin_ && elapsed >= rule.Delay) {
            // begin_ lets the landing happen once per cast; it is cleared together with playing_
            // just below.
            LandTrait();
            lastImpact_ = now;
            playing_ = begin_ = false;
        }
        return;
    }
    // Shot n is due at n * interval_, and Launch is told how late it is. With an interval of 0.5
    // and 0.52 s elapsed, shot 1 starts 0.02 s into its flight. shot_ has to grow after Launch,
    // which uses it to work out the due time.
    while (remaining_ > 0 && elapsed >= interval_ * static_cast<float>(shot_)) {
        Launch(elapsed - interval_ * static_cast<float>(shot_));
        --remaining_;
        ++shot_;
    }
    // Each shot lands Flight after it was due, not after the frame that launched it. The bound by
    // shot_ keeps a shot from landing before it has been launched.
    while (resolved_ < shot_ && elapsed >= interval_ * static_cast<float>(resolved_) + Flight) {
        if (layer)
            ProjectileFlights::Of(*layer).ResolveProjectile(resolved_ + wave_ + 1, HitResolutionKind::Confirmed, t,
                                                            nullptr);
        lastImpact_ = now;
        ++resolved_;
    }
    // The sample ends when all rank_ shots have landed. The counters advance even if Launch found
    // no layer, so playback can't hang.
    if (resolved_ >= rank_) playing_ = false;
}

void MoveStage::Launch(float offset) {
    CombatParticleSystem* layer = particles_.Get();
    if (!layer || !subject_ || !target_) return;
    const auto* hero = Hero();
    const int32_t id = ++serial_;
    const bool critical = mode_ == MoveSample::Critical;
    const Vector2 h = At(*subject_);
    const Vector2 t = At(*target_);
    // The ball's firing motion gets the same id and lateness as the projectile below, which keeps
    // the two in step.
    orb_.Fire(static_cast<float>(id), critical, offset, t - h);
    ProjectileFlights& flights = ProjectileFlights::Of(*layer);
    // Each shot is its own volley: keyed by the time it was due, so none is taken for a repeat.
    flights.PlayBasicVolley(1, starts_ + interval_ * static_cast<float>(shot_));
    if (RuleOf(hero->Id()).Taiji)
        flights.PlayAimedTaiji(id, rank_, h, t, Flight, critical, Visuals::TaijiProjectileMode::Balanced, true, offset,
                               hero->ImpactColor(), true);
    else
        flights.PlayAimedShot(id, hero, rank_, h, t, Flight, critical, true, offset, true);
}

void MoveStage::CastTrait() {
    CombatParticleSystem* layer = particles_.Get();
    const auto* hero = Hero();
    const HeroRule& rule = RuleOf(hero->Id());
    // Board traits leave before a serial is taken or the ball fires; Play still brings them to
    // LandTrait after their short delay.
    if (!layer || !subject_ || !target_ || rule.Casting == Cast::Board) return;
    const Vector2 h = At(*subject_);
    const Vector2 t = At(*target_);
    // LandTrait uses this same serial to resolve the shot or arrow strike, so nothing may advance
    // it between cast and landing.
    ++serial_;
    orb_.Fire(static_cast<float>(serial_), false, 0.0f, t - h);
    switch (rule.Casting) {
    case Cast::Inferno: {
        Visuals::SwordCasts::Of(*layer).PlayRuzezireIgnition(h);
        // Offsets in the room's own units, running from 160 to the left of the dummy to 93 past
        // it. Unlike those of FallAt, they do not scale with the room's width.
        const Vector2 path[] = {t + Vector2{-160, -45}, t + Vector2{-70, -25}, t + Vector2{43, -31},
                                t + Vector2{93, -10}};
        Visuals::PathInferno::Of(*layer).PlayRuzezirePathInferno(path, "practice", true);
        break;
    }
    case Cast::Starfall: {
        Visuals::HeroAccents::Of(*layer).HeroAccent(hero, h, true);
        // At least one star falls even if the mechanic gives a cadence of zero, and MaxStrikes
        // caps the number.
        strikes_ = std::clamp(hero->Mechanic().Cadence(), 1, MaxStrikes);
        // Star k gets the id wave_ + k. From serial 8 with four stars the ids are 8 to 11, and the
        // addition after the loop leaves serial_ at 11, so the next cast starts at 12. The
        // negative time offset holds star k back by k * d, matching the spacing Play uses.
        wave_ = serial_;
        const float d = hero->Mechanic().Duration();
        for (int32_t k = 0; k < strikes_; ++k)
            layer->PlayStarfall(k + wave_, FallAt(k), nullptr, -static_cast<float>(k) * d, hero->ImpactColor(), false);
        serial_ += strikes_ - 1;
        break;
    }
    case Cast::Accent: Visuals::HeroAccents::Of(*layer).HeroAccent(hero, h, false); break;
    case Cast::Rain:
        Visuals::HeroAccents::Of(*layer).HeroAccent(hero, h, false);
        Visuals::RangerRain::Of(*layer).PlayRangerRain(0, serial_, t, nullptr, 0.0f, hero->ImpactColor(), false);
        break;
    case Cast::Blade:
        if (auto* blades = Hunter()) blades->PlayDarkBladeThrow(h, t);
        break;
    // Serves Cast::Shot, the one kind left here, as Board returned earlier. The shot is launched
    // as a normal one whatever the rank.
    default:
        ProjectileFlights::Of(*layer).PlayAimedShot(serial_, hero, rank_, h, t, Flight, false, true, 0.0f, true);
        break;
    }
}

void MoveStage::LandTrait() {
    CombatParticleSystem* layer = particles_.Get();
    const auto* hero = Hero();
    const HeroRule& rule = RuleOf(hero->Id());
    if (!layer || !subject_ || !target_) return;
    const Vector2 h = At(*subject_);
    const Vector2 t = At(*target_);
    // Handled before ShowStatus because the dummy is hidden for board traits and should get no
    // mark. The effect plays at the hero's own position.
    if (rule.Lands == Landing::Board) {
        if (hero->Mechanic().Kind() == UnitMechanicKind::TimedRankGrowth)
            Visuals::CombatSkillImpacts::PlayGrowthCompletion(*layer, hero->Id(), h,
                                                              subject_->Transform().GetRect().width, true);
        else
            Visuals::HeroAccents::Of(*layer).HeroAccent(hero, h, false);
        return;
    }
    ShowStatus();
    switch (rule.Lands) {
    case Landing::StatusOnly: return;
    case Landing::Burn:
        // The point is captured by value, so the callable does not depend on this function's
        // locals and the impact stays where the dummy was at the landing.
        Visuals::ImpactSwords::Of(*layer).PlayRuzezireImpactTracked([t] { return std::optional<Vector2>(t); }, false,
                                                                    hero->ImpactColor());
        Visuals::BurnOverlays::Of(*layer).PlayRuzezireBurningTarget(t, true);
        return;
    case Landing::Cut:
        if (auto* blades = Hunter()) blades->PlaySwiftBladeCut(t, serial_, target_->Transform().GetRect().width, true);
        return;
    default: break;
    }
    // Reached by the Kind and Rain landings. It closes the projectile started under this serial in
    // CastTrait; rain then stops, while Kind adds the mechanic's own effect.
    ProjectileFlights::Of(*layer).ResolveProjectile(serial_, HitResolutionKind::Confirmed, t, nullptr);
    if (rule.Lands == Landing::Rain) return;
    PlayKind(*layer, *hero, rule, h, t);
}

void MoveStage::ShowStatus() {
    Node* target = target_.Get();
    if (!target) return;
    // Just a starting value: MarkOf overwrites it whenever the answer is Mark::Status, the one
    // case in which it is used.
    StatusEffectKind status = StatusEffectKind::Burn;
    switch (MarkOf(Hero()->Mechanic().Kind(), RuleOf(Hero()->Id()), status)) {
    case Mark::None: return;
    case Mark::Sigil:
        // The sigil is moved along by Update through slowed_, until statusEnd_ passes or another
        // sample is prepared.
        Battle::EnemySlowSigil::Bind(slowed_, *target, 1, true);
        statusEnd_ = Now() + StatusSeconds;
        return;
    case Mark::Status: break;
    }
    effects_.Kind = status;
    effects_.SourceUnitId = Hero()->Id();
    effects_.MaxStacks = 2;
    // Matches the time to statusEnd_. This class does not count Remaining down; the mark goes when
    // Update sees that statusEnd_ has passed.
    effects_.Remaining = StatusSeconds;
    statusEnd_ = Now() + StatusSeconds;
    const std::vector<Core::Records::StatusEffectRuntime> marks{effects_};
    Battle::EnemySkyCues::Bind(statusIcon_, *target, 1, false, false, 0.0f, 0.0f, &marks, false, 0.0f, false);
}

// Clears the sigil and the status icon alike, without asking which was shown, so Prepare can call
// it at any time. Zero in statusEnd_ means that no mark is waiting to expire.
void MoveStage::HideStatus() {
    if (Node* target = target_.Get()) Battle::EnemySlowSigil::Bind(slowed_, *target, 1, false);
    Battle::EnemySkyCues::Release(statusIcon_.Get());
    statusEnd_ = 0.0f;
}

// Made when a blade is first needed and placed under the effects box, so it goes when Prepare
// retires that box. Null while there is no box, which is why callers test the result.
Visuals::HunterBladeVfxController* MoveStage::Hunter() {
    if (!hunter_ && fxRoot_) {
        if (auto* blades = Visuals::HunterBladeVfxController::GetOrCreate(fxRoot_.Get())) {
            // As with the particle layer, its canvas must follow the page's order, or the blades
            // could be drawn over the showcase's overlays.
            if (auto* canvas = blades->GetNode().GetComponent<Platform::Canvas::Canvas>())
                canvas->SetOverrideSorting(false);
            hunter_ = blades;
        }
    }
    return hunter_.Get();
}

void MoveStage::BuildBoard() {
    // The board is built once, at the first formation, and reused after that; without a room
    // nothing is built and CastFormation stops at its missing field.
    if (formation_ || !stage_) return;
    Node& board = StarCourtArt::Box(*stage_, "FiveByThree", 0, 0, 1, 1);
    formation_ = &board;
    Node& room = StarCourtArt::Box(board, "Room", 0.074f, 0.032f, 0.926f, 0.884f);
    Node& field = StarCourtArt::Fit(StarCourtArt::Box(room, "Formation", 0, 0, 1, 1), 5.0f / 3.0f);
    field_ = &field;
    const auto plate = Battle::BattlefieldPresentationTheme::BoardPlate();
    const std::string look = data_.Portrait ? data_.Portrait->Id() : std::string();
    for (int32_t i = 0; i < 15; ++i) {
        const float x = 0.2f * static_cast<float>(i % 5);
        // Row 0 gets the largest y, so the rows run against the y axis. Cell 7 is row 1, column 2:
        // x = 0.4 and y = 1/3.
        const float y = static_cast<float>(2 - i / 5) / 3.0f;
        Node& cell = StarCourtArt::Box(field, "PracticeSlot" + std::to_string(i), x, y, x + 0.2f, y + 1.0f / 3.0f);
        auto& inlay = StarCourtArt::Box(cell, "BrassInlay", 0, 0, 1, 1).AddComponent<Platform::Canvas::RawImage>();
        inlay.SetRaycastTarget(false);
        if (plate) {
            inlay.SetTexture(plate->Handle());
            inlay.SetUvRect(WellUv);
        } else {
            inlay.SetColor(Battle::BattlefieldPresentationTheme::Inset);
        }
        // cells_ and orbs_ share one index with the numbers from CellsOf. Each cell gets an orb
        // now, and CastFormation later shows just the occupied ones.
        cells_[static_cast<size_t>(i)] = &cell;
        orbs_[static_cast<size_t>(i)] =
            &StarCourtArt::Portrait(cell, "PracticeOrb", Hero(), look, 0.118f, 0.118f, 0.882f, 0.882f);
    }
}

void MoveStage::CastFormation() {
    BuildBoard();
    Node* field = field_.Get();
    if (!field) return;
    // Orbs outside the pattern are switched off explicitly, since the board may still show those
    // of an earlier, larger formation.
    const std::vector<int32_t> occupied = CellsOf(pattern_);
    for (int32_t i = 0; i < 15; ++i)
        if (Node* orb = orbs_[static_cast<size_t>(i)].Get())
            orb->SetActive(std::find(occupied.begin(), occupied.end(), i) != occupied.end());

    // A fresh layer for each cast, added after the cells. Prepare has already retired the last
    // one, so two sets of effects don't overlap.
    Node& live = StarCourtArt::Box(*field, "LiveFormation", 0, 0, 1, 1);
    taijiFx_ = &live;
    Visuals::TaijiFormationBoardVfx& view = Visuals::TaijiFormationBoardVfx::Create(&live, true);
    matrix_ = &view;
    std::array<Node*, 15> slots{};
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = cells_[i].Get();
    // Turns a list of cells into a board, resolves it as three rows of five and hands the result
    // to the view. If the rules give no state, the view keeps what it was last bound to.
    const auto bind = [&](const std::vector<int32_t>& cells) {
        std::vector<Core::Records::BoardUnitSnapshot> board;
        for (int32_t i : cells) board.push_back({i, i + 1, Hero()->Id(), 1});
        const auto state =
            Core::Battle::TaijiFormationRules::Resolve(std::span<const Core::Records::BoardUnitSnapshot>(board), 3, 5);
        if (!state) return;
        const Visuals::TaijiFormationRecord record = Battle::PvpBoardView::FormationRecord(*state);
        view.Bind(&record, slots, false);
    };
    // The first binding is only the baseline the second plays its new stages against; the block comes
    // out of the White Crane pair.
    bind(pattern_ == 2 ? std::vector<int32_t>{6, 7} : std::vector<int32_t>{});
    // Has to follow the baseline binding on the same view; with the two swapped, the view would
    // end on the baseline instead of the chosen pattern.
    bind(occupied);
}

} // namespace Pelloran::Screens::Heroes
