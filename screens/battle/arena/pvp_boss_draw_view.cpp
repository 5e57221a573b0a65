/*
 * Builds the draw card, header warning and effect badge once, all hidden, then drives them from
 * match snapshots. Bind takes the draw's age from the match clock, Advance adds frame time on top
 * until the next Bind, and both hand the age to Paint, which works out the whole pose from it and
 * the winner. Once Paint sets held, Bind and Advance leave the card alone until
 * HoldRevealed(false). The warning, note and badge change only in Bind.
 */
#include "screens/battle/arena/pvp_boss_draw_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "screens/battle/hud/ocean_battle_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::PvpBossCatalog;
using Core::Records::LaneSnapshot;
using Core::Records::MatchOutcome;
using Core::Records::MatchSnapshot;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;

namespace {

using Platform::Numbers::Clamp01;

// The remainder of a negative number is negative in C++, hence the second step: -5 gives -5, then
// 2, and -7 gives 0. The reel does run through negative positions.
int32_t Wrap7(int32_t n) { return ((n % 7) + 7) % 7; }

// The name's brown ink is meant for a light face; the crystal card is dark, so the name sits on a
// parchment plaque of its own (5.7:1).
constexpr Color NameInk = Color::FromBytes(134, 76, 27);
constexpr Color NamePlaque = Color::FromBytes(246, 236, 212);
constexpr Color PlaqueRim = Color::FromBytes(214, 170, 86);

// Best fit may shrink the text to half its size but not below 12: size 34 goes down to 17, size 22
// to 12 rather than 11.
Text& Label(std::string name, Node& parent, std::string_view value, int32_t size, Color color, Vector2 min,
            Vector2 max) {
    Text& text = UI::UiFactory::DisplayText(std::move(name), parent, value, static_cast<float>(size), color,
                                            Platform::Canvas::TextAnchor::MiddleCenter, min, max);
    text.SetRaycastTarget(false);
    text.SetBestFit(true, std::max(12, size / 2), size);
    return text;
}

// Labels whose text the view writes, already translated.
Text& LiveLabel(std::string name, Node& parent, int32_t size, Color color, Vector2 min, Vector2 max) {
    return UI::VexmoorText::Literal(Label(std::move(name), parent, "", size, color, min, max));
}

// Touches the node only when its state really changes, so it can be called on every frame; a null
// node is ignored.
void Show(Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

} // namespace

// Both arguments are checked before a node is created, so a throw leaves nothing behind under the
// root. The resolver may be empty; the pictures then stay null and their images are disabled.
PvpBossDrawView::PvpBossDrawView(Node* root, Text* title, const SpriteResolver& resolveSprite) {
    if (!root) throw Platform::ArgumentNullError("root");
    if (!title) throw Platform::ArgumentNullError("headerTitle");
    headerTitle = title;
    // Bosses are numbered from 1, so entry 0 stays null. The array has eight entries, which means
    // Count may not exceed 7.
    if (resolveSprite)
        for (int32_t n = 1; n <= PvpBossCatalog::Count; ++n)
            sprites[static_cast<size_t>(n)] = resolveSprite(PvpBossCatalog::IdFor(n));

    Image& panel = UI::UiFactory::Panel("PvpBossDraw", *root, Color::White(), {0.16f, 0.425f}, {0.84f, 0.686f});
    UI::CrystalUi::Surface(panel, 0);
    panel.SetRaycastTarget(false);
    card = &panel.GetNode();
    CanvasGroup& fade = card->AddComponent<CanvasGroup>();
    fade.SetBlocksRaycasts(false);
    group = &fade;
    heading = &LiveLabel("DrawRound", *card, 29, UI::CrystalUi::Ink(), {0.05f, 0.77f}, {0.95f, 0.955f});
    // The anchors given here are placeholders, because Paint places all three portraits each time
    // it runs.
    for (size_t i = 0; i < portraits.size(); ++i) {
        Node& slot = UI::UiFactory::Rect("BossPortrait" + std::to_string(i), *card, {0.5f, 0.5f}, {0.5f, 0.5f});
        Image& image = slot.AddComponent<Image>();
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        portraits[i] = &image;
    }
    Image& plaque = UI::UiFactory::RoyalCard("BossNamePlaque", *card, NamePlaque, PlaqueRim, {0.05f, 0.065f},
                                             {0.95f, 0.25f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    plaque.SetRaycastTarget(false);
    name = &LiveLabel("BossName", *card, 34, NameInk, {0.05f, 0.065f}, {0.95f, 0.25f});

    // The warning and the mark hang from the title's parent, when it has one, so that hiding the
    // title does not hide them with it.
    Node& header = title->GetNode().Parent() ? *title->GetNode().Parent() : title->GetNode();
    warning = &LiveLabel("BossCast", header, 26, OceanBattleUi::Ink, {0.2f, 0.04f}, {0.985f, 0.96f});
    mark = &LiveLabel("BossMagicMark", header, 21, OceanBattleUi::Ink, {0.7f, 0.1f}, {0.985f, 0.9f});
    mark->SetText(UI::GameLanguage::Translate("召喚半價") + "\n" + UI::GameLanguage::Translate("至下隻首領登場"));

    Image& badge = UI::UiFactory::Panel("BrandDebuff", *root, BrandColor, {0.57f, 0.493f}, {0.985f, 0.545f});
    badge.SetRaycastTarget(false);
    curseBadge = &badge.GetNode();
    Node& sealNode = UI::UiFactory::Rect("BrandSeal", *curseBadge, {0.01f, 0.06f}, {0.22f, 0.94f});
    Image& seal = sealNode.AddComponent<Image>();
    seal.SetSprite(sprites[5]);
    seal.SetPreserveAspect(true);
    seal.SetRaycastTarget(false);
    seal.SetEnabled(sprites[5] != nullptr);
    Label("BrandDuration", *curseBadge, "魔刻", 25, {1.0f, 0.78f, 0.95f, 1.0f}, {0.21f, 0.51f}, {0.99f, 0.99f});
    Label("BrandEffect", *curseBadge, "一回合內全體無法爆擊，攻擊力降低30%", 22, Color::White(), {0.21f, 0.02f},
          {0.99f, 0.57f});

    // Everything starts hidden, and the first Bind decides what shows.
    card->SetActive(false);
    curseBadge->SetActive(false);
    mark->GetNode().SetActive(false);
    warning->GetNode().SetActive(false);
}

void PvpBossDrawView::SetCardShown(bool shown) { Show(card.Get(), shown); }

// Asking for a hold does not freeze the card at once: Paint sets held when the age reaches
// RevealSeconds. Releasing it hands the card back to the clock at the next Bind or Advance.
void PvpBossDrawView::HoldRevealed(bool hold) {
    holdRevealed = hold;
    if (!hold) held = false;
}

// A null lane removes only the badge, the half-price note and the cast warning; the draw and the
// arrival countdown need the match alone.
void PvpBossDrawView::Bind(const MatchSnapshot& match, const LaneSnapshot* lane) {
    const bool playing = match.Outcome == MatchOutcome::Playing;

    int32_t boss = 0;
    int32_t round = 0;
    float age = -1.0f;
    // Round 1 has no earlier round to be drawn in, so its draw plays over the first 1.4 seconds of
    // the match. Later bosses are drawn in the last 1.4 seconds of the round before: with 0.9
    // seconds left the age is 0.5, and with 30 left it is -28.6, which keeps the card hidden.
    if (match.RoundIndex == 1 && match.ElapsedSeconds < DrawSeconds) {
        boss = PvpBossCatalog::SkillFor(match.RoundBossId);
        round = 1;
        age = match.ElapsedSeconds;
    } else {
        boss = PvpBossCatalog::SkillFor(match.NextRoundBossId);
        round = match.RoundIndex + 1;
        age = DrawSeconds - match.RoundSecondsRemaining;
    }
    if (held) {
        // The card stays on its winner, whatever the match's clock says.
    } else if (playing && boss > 0 && age >= 0.0f && age < DrawSeconds) {
        if (round != drawRound || boss != winner) {
            drawRound = round;
            winner = boss;
            if (Text* text = heading.Get()) text->SetText(UI::GameLanguage::Format("第 {0} 回合 · 首領抽選", round));
        }
        // The match clock replaces whatever Advance had added, so errors in frame time last only
        // until the next accepted frame.
        drawAge = age;
        extrapolated = 0.0f;
        SetCardShown(true);
        Paint(age);
    } else if (holdRevealed && card && card->ActiveSelf()) {
        // The draw ended between two frames: it is held at rest all the same.
        Paint(RevealSeconds);
    } else {
        SetCardShown(false);
    }

    Show(curseBadge.Get(), playing && lane && lane->BossMagicMark);
    if (Text* note = mark.Get()) Show(&note->GetNode(), playing && lane && lane->BossSummonHalfPrice);
    // This comes after the note's Show because BindWarning reads the note's visibility to choose
    // the warning's width.
    BindWarning(match, lane, playing);
}

// A coming cast takes precedence over a coming boss, and the first boss in the list with a cast
// still ahead is the one named. The title and the warning swap places, so the header shows one of
// them at a time.
void PvpBossDrawView::BindWarning(const MatchSnapshot& match, const LaneSnapshot* lane, bool playing) {
    int32_t caster = 0;
    float castAt = 0.0f;
    if (lane && playing) {
        for (const auto& enemy : lane->EnemyStates) {
            if (!enemy.IsBoss || enemy.BossCastAtSeconds <= lane->CombatElapsedSeconds) continue;
            caster = PvpBossCatalog::SkillFor(enemy.EnemyId);
            castAt = enemy.BossCastAtSeconds;
            break;
        }
    }
    const int32_t coming =
        playing && match.RoundSecondsRemaining > 0.0f && match.RoundSecondsRemaining <= WarningSeconds
            ? PvpBossCatalog::SkillFor(match.RoundBossId)
            : 0;

    if (Text* title = headerTitle.Get()) Show(&title->GetNode(), caster == 0 && coming == 0);
    Text* text = warning.Get();
    if (text) Show(&text->GetNode(), caster > 0 || coming > 0);
    // The sign tells the two warnings apart: -3 is boss 3 about to cast, 3 is boss 3 about to
    // appear. A change from one to the other therefore rewrites the line even when the boss and
    // the seconds are the same.
    const int32_t subject = caster >= 1 ? -caster : coming;
    if (subject == 0) {
        // Forgetting the subject makes the next warning count as new, even if it has the same boss
        // and second as the last.
        warningSkill = 0;
        return;
    }

    const float remaining = subject < 0 ? castAt - lane->CombatElapsedSeconds : match.RoundSecondsRemaining;
    // Rounded up, so 2.1 seconds reads 3 and the count never shows 0 while time remains.
    const int32_t seconds = static_cast<int32_t>(std::ceil(remaining));
    const bool marked = mark && mark->GetNode().ActiveSelf();
    // The text is rebuilt only when the subject, the whole second or the note's visibility
    // changes. The note matters because it alters the width below.
    if (subject == warningSkill && seconds == countdown && marked == warningMarked) return;
    warningSkill = subject;
    countdown = seconds;
    warningMarked = marked;
    if (!text) return;

    // The note begins at 0.7 of the header's width, so the warning stops there while the note is
    // visible.
    text->Transform().SetAnchorMax({marked ? 0.7f : 0.985f, 0.96f});
    // The warning stands in for the header's title, so it takes the title's ink on whatever surface the
    // header wears (a fixed dark ink vanished on the dark versus header).
    if (Text* title = headerTitle.Get()) {
        text->SetColor(title->GetColor());
        if (mark) mark->SetColor(title->GetColor());
    }
    const int32_t boss = subject < 0 ? -subject : subject;
    const std::string bossName = UI::GameLanguage::Translate(PvpBossCatalog::NameFor(boss));
    std::string line = subject < 0 ? UI::GameLanguage::Format("{0}降臨 · {1} 秒後施法", bossName, seconds)
                                   : UI::GameLanguage::Format("{0} · {1} 秒後登場", bossName, seconds);
    line += "\n";
    line += UI::GameLanguage::Translate(PvpBossCatalog::SkillTextFor(boss));
    text->SetText(line);
}

// With a hold requested, a step past the end of the draw is still painted instead of hiding the
// card. From age 1.0 a step of 0.5 gives 1.5: normally the card goes away, but under a hold Paint
// pulls it back to 1.11 and freezes it.
void PvpBossDrawView::Advance(float delta) {
    Node* node = card.Get();
    if (!node || !node->ActiveSelf() || held) return;
    extrapolated += delta;
    if (drawAge + extrapolated >= DrawSeconds && !holdRevealed)
        SetCardShown(false);
    else
        Paint(drawAge + extrapolated);
}

void PvpBossDrawView::Paint(float age) {
    if (holdRevealed && age >= RevealSeconds) {
        age = RevealSeconds;
        held = true;
    }
    const float t = Clamp01(age / ReelDuration);
    // r is the reel's position, counted in bosses from 0. It starts a full lap of seven behind the
    // winner and slows to a stop on it. For winner 3 it runs from -5 through 0.25 at half time to
    // 2, and Wrap7 turns both ends into the same boss.
    const float r = static_cast<float>(winner - 1) - 7.0f * (1.0f - t) * (1.0f - t);
    const auto c = static_cast<int32_t>(Platform::Numbers::RoundHalfToEven(r));
    for (int32_t i = 0; i < 3; ++i) {
        Image* image = portraits[static_cast<size_t>(i)].Get();
        if (!image) continue;
        // Slots show the reel positions around the nearest one, c. When c moves on, each slot
        // takes over its neighbour's position, and since place and size depend on f and not on i,
        // the picture does not jump.
        const int32_t f = c + i - 1;
        // g is 1 at the centre and 0 from one step away. At rest the winner has half width 0.18
        // and full brightness, while its neighbours sit at x 0.225 and 0.775 with half width 0.08,
        // grey 0.45 and alpha 0.49.
        const float g = Clamp01(1.0f - std::abs(static_cast<float>(f) - r));
        const Platform::Canvas::SpriteRef& sprite = sprites[static_cast<size_t>(Wrap7(f) + 1)];
        const float x = 0.5f + 0.275f * (static_cast<float>(f) - r);
        const float halfWidth = 0.08f + 0.1f * g;
        const float halfHeight = 0.135f + 0.122f * g;
        image->Transform().Place({x - halfWidth, 0.514f - halfHeight}, {x + halfWidth, 0.514f + halfHeight});
        if (image->GetSprite() != sprite) image->SetSprite(sprite);
        image->SetEnabled(sprite != nullptr);
        const float grey = 0.45f + 0.55f * g;
        image->SetColor({grey, grey, grey, 0.49f + 0.51f * g});
    }
    const int32_t shown = Wrap7(c) + 1;
    if (shown != shownName) {
        shownName = shown;
        if (Text* label = name.Get()) label->SetText(UI::GameLanguage::Translate(PvpBossCatalog::NameFor(shown)));
    }
    // The alpha rises from 0.45 to 1 in the first 0.055 seconds and falls to 0 over the last 0.1.
    // The held pose at 1.11 lies between the two, so it is fully opaque.
    if (CanvasGroup* fade = group.Get())
        fade->SetAlpha(std::min(Clamp01(10.0f * age + 0.45f), Clamp01(10.0f * (DrawSeconds - age))));
    float scale = 0.97f + 0.03f * Clamp01(12.0f * age);
    // Half a sine wave swells the card to about 1.025 at age 0.995 and is back to 1 at 1.11, so
    // RevealSeconds must keep matching this 0.23.
    if (age > ReelDuration)
        scale += 0.025f * std::sin(std::numbers::pi_v<float> * Clamp01((age - ReelDuration) / 0.23f));
    if (Node* node = card.Get()) node->Transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace Pelloran::Screens::Battle
