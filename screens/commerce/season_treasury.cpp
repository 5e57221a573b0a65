/*
 * Builds the cumulative recharge page and paints the sky behind its header. Show removes the page
 * it built before under the same root, settles once what is known, open and claimed, then lays out
 * the header and a card per tier from those values. Afterwards only the header's countdown and the
 * expiry component on ready buttons follow the clock. A claim leaves through the caller's callback
 * with the same key the claimed set is searched for, and its result appears when Show is called
 * again.
 */
#include "screens/commerce/season_treasury.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/event_countdown.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_artwork_icon.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Screens::Commerce {

using namespace Platform::Canvas;
using Core::Rewards::RechargeCampaign;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;
using UI::IconCanvas;
using UI::StarCourtArt;
using UI::StyleKitPaint;
using Cut = UI::StarCourtMedal::Cut;

namespace {

constexpr std::string_view SkyResource = "UI/LobbyRefresh/WishMarket";
// The size given to the painter. PaintSky places things by fractions of width and height, but the
// corner radius, star sizes, lantern sizes and line widths are in pixels, so a new size changes
// their proportions.
constexpr int32_t SkyWidth = 800;
constexpr int32_t SkyHeight = 276;
constexpr Color ReadyTint{0.08235294f, 0.3882353f, 0.34509805f, 1};
constexpr Color TrackTint{0.043137256f, 0.13725491f, 0.13725491f, 0.88235295f};
constexpr float HeaderHeight = 365;
constexpr float TierHeight = 197;

// An empty clock falls back to the platform's time. Page and expiry check both read through here,
// so a supplied clock governs them alike.
Platform::Time::TimePoint Read(const Platform::Time::UtcNow& clock) { return clock ? clock() : Platform::Time::Now(); }

// A small fixed scatter, so the painted sky is the same picture on every device.
float Hash(int32_t i, int32_t salt) {
    // Different salts give one index separate values, which lets a star draw its place, size and
    // brightness from the same i.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    // Subtracting the floor keeps the fraction positive for negative values too: -2.3 gives -2.3 +
    // 3 = 0.7.
    return v - std::floor(v);
}

// The night market under the wish sky: a deep teal dusk, a lantern-lit row of stall roofs, and a
// heap of cut diamonds glowing on the right where the page's light plays; the left stays dark for
// the status text.
void PaintSky(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Platform::Rect whole{0, 0, w, h};
    // The distance to the rounded picture edge, shared by the full-size fills so that none of them
    // paints over the round corners. Heights grow upward here: a roof's peak is its base plus its
    // height.
    const auto frame = [whole](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, whole, 26); };
    canvas.Fill(frame, Color::FromBytes(28, 44, 96), Color::FromBytes(10, 78, 80), 0, h);
    // A warm dawn band over the roofs and the treasure's own glow.
    canvas.Fill(frame, [h](Vector2 p) {
        // The band is strongest at 36% of the height and fades out 22% above and below; squaring
        // softens its edges. At height 276 the centre is 99.4 and the reach 60.7, so 30.4 away k
        // is 0.5 and the opacity 0.38 * 0.25 = 0.095.
        const float k = std::clamp(1.0f - std::abs(p.y - h * 0.36f) / (h * 0.22f), 0.0f, 1.0f);
        return Color{0.36f, 0.86f, 0.8f, 0.38f * k * k};
    });
    canvas.Glow({w * 0.76f, h * 0.5f}, h * 0.95f, Color{1.0f, 0.8f, 0.42f, 0.62f});
    canvas.Glow({w * 0.18f, h * 0.9f}, h * 0.6f, Color{0.45f, 0.95f, 0.86f, 0.14f});
    // Stars lie between 36% and 98% of the height, clear of the roof bases.
    for (int32_t i = 0; i < 46; ++i) {
        const Vector2 p{w * Hash(i, 1), h * (0.36f + 0.62f * Hash(i, 2))};
        // The squared hash favours small stars within 1.2 to 3.6. Passing the 2.6 limit below
        // takes a hash above about 0.76, so roughly one in four becomes a sparkle. The largest is
        // drawn at 3.6 * 3.2 = 11.5, inside the 14 pixel half-width of its clip.
        const float r = 1.2f + 2.4f * Hash(i, 3) * Hash(i, 3);
        canvas.SetClip({p.x - 14, p.y - 14, 28, 28});
        if (r > 2.6f)
            StyleKitPaint::Sparkle(canvas, p, r * 3.2f, Color{1, 0.96f, 0.84f, 0.9f});
        else
            canvas.Fill(IconCanvas::Circle(p, r), Color{0.92f, 0.98f, 1, 0.55f + 0.4f * Hash(i, 4)});
    }
    canvas.ClearClip();
    // Stall roofs along the foot, darker toward the front.
    for (int32_t row = 0; row < 2; ++row) {
        // The far row stands higher and is painted first, so the darker front row covers its foot.
        const float base = row == 0 ? h * 0.3f : h * 0.17f;
        const Color tone = row == 0 ? Color::FromBytes(14, 58, 66, 235) : Color::FromBytes(8, 38, 44, 250);
        for (int32_t k = 0; k < 9; ++k) {
            // Nine roofs stand an eighth of the width apart, from -0.04 to 0.96 in the front row
            // and 0.02 to 1.02 in the far one. Each is at least 0.14 wide in total, more than the
            // spacing, so neighbours overlap and leave no gap.
            const float x = w * (-0.04f + 0.125f * static_cast<float>(k) + (row == 0 ? 0.06f : 0.0f));
            // The index is moved on by nine for the second row so that it doesn't repeat the
            // widths and peaks of the first.
            const float span = w * (0.07f + 0.02f * Hash(k + 9 * row, 5));
            const float peak = base + h * (0.1f + 0.05f * Hash(k + 9 * row, 6));
            canvas.SetClip({x - span - 4, base - 4, span * 2 + 8, peak - base + 8});
            canvas.Fill(IconCanvas::Polygon({{x - span, base}, {x + span, base}, {x, peak}}, 2), tone);
            canvas.ClearClip();
            if (row == 0) {
                // A lantern under each far roof.
                const Vector2 lamp{x, base - h * 0.03f};
                canvas.SetClip({lamp.x - 40, lamp.y - 40, 80, 80});
                canvas.Glow(lamp, 30, Color{1, 0.74f, 0.35f, 0.55f});
                canvas.Fill(IconCanvas::Circle(lamp, 5), Color::FromBytes(255, 214, 128));
                canvas.ClearClip();
            }
        }
        canvas.SetClip({0, 0, w, base + 2});
        // The larger of two distances is negative only where both are, which keeps the strip under
        // the roofs and inside the rounded frame at once.
        canvas.Fill([&](Vector2 p) { return std::max(frame(p), p.y - base); }, tone);
        canvas.ClearClip();
    }
    // The diamond heap: one large cut stone and smaller ones around it.
    const auto gem = [&](Vector2 c, float s, Color top, Color bottom) {
        // Five points: the widest corners at 0.35 s above the centre, the flat top at 0.8 s and
        // the tip 0.95 s below. The clip of 1.6 s each way leaves room for the rim.
        const std::vector<Vector2> outline{{c.x - s, c.y + s * 0.35f},
                                           {c.x - s * 0.55f, c.y + s * 0.8f},
                                           {c.x + s * 0.55f, c.y + s * 0.8f},
                                           {c.x + s, c.y + s * 0.35f},
                                           {c.x, c.y - s * 0.95f}};
        canvas.SetClip({c.x - s * 1.6f, c.y - s * 1.6f, s * 3.2f, s * 3.2f});
        canvas.Emblem(IconCanvas::Polygon(outline, 1.5f), top, bottom, Color::FromBytes(20, 40, 70), c.y - s, c.y + s,
                      3);
        // Facets: the table and two pavilion cuts.
        const Color facet{1, 1, 1, 0.35f};
        canvas.Fill(IconCanvas::Capsule({c.x - s * 0.55f, c.y + s * 0.35f}, {c.x + s * 0.55f, c.y + s * 0.35f}, 1.3f),
                    facet);
        canvas.Fill(IconCanvas::Capsule({c.x - s * 0.25f, c.y + s * 0.35f}, {c.x, c.y - s * 0.9f}, 1.1f), facet);
        canvas.Fill(IconCanvas::Capsule({c.x + s * 0.25f, c.y + s * 0.35f}, {c.x, c.y - s * 0.9f}, 1.1f), facet);
        canvas.ClearClip();
    };
    const Color ice = Color::FromBytes(176, 246, 255), sea = Color::FromBytes(40, 150, 214);
    const Color rose = Color::FromBytes(255, 196, 236), plum = Color::FromBytes(180, 70, 170);
    // Later stones cover earlier ones: the large one overlaps the two behind it, and the small
    // golden one lies in front.
    gem({w * 0.63f, h * 0.3f}, h * 0.1f, rose, plum);
    gem({w * 0.9f, h * 0.28f}, h * 0.11f, ice, sea);
    gem({w * 0.76f, h * 0.42f}, h * 0.22f, ice, sea);
    gem({w * 0.84f, h * 0.2f}, h * 0.08f, Color::FromBytes(255, 236, 160), Color::FromBytes(214, 140, 40));
    // Positions are fractions of width and height, but the size is a fraction of the height alone,
    // so a sparkle keeps its shape on a wide picture.
    for (const auto& [x, y, r] :
         {std::array<float, 3>{0.715f, 0.62f, 0.09f}, std::array<float, 3>{0.83f, 0.55f, 0.05f}}) {
        const Vector2 c{w * x, h * y};
        canvas.SetClip({c.x - h * r * 1.5f, c.y - h * r * 1.5f, h * r * 3, h * r * 3});
        StyleKitPaint::Sparkle(canvas, c, h * r, Color{1, 0.97f, 0.86f, 0.95f});
        canvas.ClearClip();
    }
    // The left falls into shade so the white captions stay easy to read.
    canvas.SetClip({0, 0, w * 0.56f, h});
    // Painted last so that it dims everything beneath it. The shade is 0.5 at the left edge and
    // gone at 55% of the width, just inside the clip: at width 800 and x 220, k is 0.5 and the
    // opacity 0.25.
    canvas.Fill(frame, [w](Vector2 p) {
        const float k = std::clamp(1.0f - p.x / (w * 0.55f), 0.0f, 1.0f);
        return Color{0.02f, 0.08f, 0.1f, 0.5f * k};
    });
    canvas.ClearClip();
}

Text& Caption(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
              TextAnchor alignment = TextAnchor::MiddleLeft, std::optional<Color> colour = std::nullopt,
              bool wrap = false) {
    Text& label = StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, alignment, colour, wrap);
    // Captions never take a press, so they can't block a control or a drag beneath them.
    label.SetRaycastTarget(false);
    return label;
}

// Chooses the picture from the threshold, not from the tier's text. The shard counts here, 15 at
// 40 and 30 at 5000, repeat the wording in RechargeTiers, so both must change together. A
// threshold without a branch, 10000 among them, gets the module emblem.
void Prize(Node& box, int64_t threshold) {
    if (threshold == 40 || threshold == 5000) {
        MetaArt::PassRewardVisuals::Icon(box, RewardDefinition(RewardType::UnitShardChoice, threshold == 40 ? 15 : 30));
    } else if (threshold == 500) {
        Visuals::StarFateSymbols::Set(Visuals::StarFateSymbols::Create(box), 17, Color::White());
    } else if (threshold == 3000) {
        MetaArt::PassRewardVisuals::Icon(box, RewardDefinition(RewardType::Item, 1, "random-amp-s"));
    } else {
        UI::LobbyArtworkIcon::Draw("MysteryModule", box, "ModuleEmblem", {0, 0}, {1, 1});
    }
}

void Height(Node& node, float height) { node.GetOrAddComponent<LayoutElement>().SetPreferredHeight(height); }

// Covers only graphics that exist when it is called, so it has to follow everything that is added
// under the node.
void Untouchable(Node& node) {
    std::vector<Graphic*> graphics;
    node.GetComponentsInChildren(graphics, true);
    for (Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

} // namespace

// Each threshold also forms the claim key and selects the prize picture. Changing one therefore
// makes the page look for a claim under a new key.
const std::array<SeasonTreasury::Tier, 5> SeasonTreasury::RechargeTiers{{{40, "自選碎片 ×15"},
                                                                         {500, "隨機傳奇英雄 ×1"},
                                                                         {3000, "S 級隨機超級增幅 ×1"},
                                                                         {5000, "自選碎片 ×30"},
                                                                         {10000, "隨機 S 級模組 ×1"}}};

// The key names the tier's card, is looked up in the claimed set and is handed to the claim
// callback, so its form must match what the caller stores.
std::string SeasonTreasury::ClaimKey(int64_t threshold) { return "recharge-" + std::to_string(threshold); }

Platform::Canvas::TextureHandle SeasonTreasury::SkyTexture() {
    return StyleKitPaint::AuthoredOrPainted(SkyResource, SkyWidth, SkyHeight, PaintSky)->Handle();
}

void SeasonTreasury::Show(Node& root, const std::array<Tier, 5>& tiers, std::optional<int64_t> total,
                          const std::set<std::string, std::less<>>* claimed,
                          std::function<void(const std::string&)> claim, std::function<void()> retry,
                          Platform::Time::UtcNow clock) {
    // A reload builds over the same root: the page it replaces goes first.
    if (Node* old = root.FindChild("RechargeScrollViewport")) old->DestroyImmediate();
    // Both the total and the claimed set are needed; a total alone still gives the preview.
    const bool known = total.has_value() && claimed != nullptr;
    // A negative total counts as nothing paid.
    const int64_t paid = known ? std::max<int64_t>(0, *total) : 0;
    // Read once, so the cards of one build agree even if the campaign closes while they are laid
    // out.
    const bool open = RechargeCampaign::IsOpen(Read(clock));
    // Testing known first also keeps a null claimed set from being read.
    const auto isClaimed = [&](int64_t threshold) { return known && claimed->contains(ClaimKey(threshold)); };

    // The light list's viewport stays clear: whitening it, as the meta pages do under a stencil mask, would
    // paint a white sheet here, where the viewport clips by its rectangle and draws its own image.
    Node& content = CommerceKit::CommerceUi::ScrollContent(root, "RechargeScroll", true);

    Node& header = StarCourtArt::Card(content, "RewardArea", StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
    Height(header, HeaderHeight);
    RawImage& sky = StarCourtArt::Art(header, "TreasurySky", "LobbyRefresh/WishMarket", 0.016f, 0.045f, 0.984f, 0.955f);
    // With no texture from Art the painted sky takes its place, and white leaves the picture's own
    // colours untinted.
    if (!sky.Texture().id) {
        sky.SetTexture(SkyTexture());
        sky.SetColor(Color::White());
    }
    UI::StarFestivalMotion::LightUp(sky.GetNode(), "WishMarket");

    Text& status = Caption(header, "PaidDiamonds", "", 30, 0.054f, 0.341f, 0.467f, 0.897f, TextAnchor::MiddleLeft,
                           std::nullopt, true);
    const bool retrying = static_cast<bool>(retry);
    status.GetNode().AddComponent<UI::EventCountdown>().Bind(
        status,
        [known, paid, retrying]() -> std::pair<std::string, std::string> {
            // Without a known total the line depends on the retry callback: with one it reports
            // that the record could not be read, without one it asks the player to sign in.
            if (known) return {GameLanguage::Format("累計儲值 {0:N0} 鑽石", paid), ""};
            return {GameLanguage::Translate(retrying ? "無法取得儲值紀錄" : "登入遊戲帳號即可查看儲值紀錄"), ""};
        },
        Platform::Time::FormatRoundTrip(RechargeCampaign::End, 8 * 60), nullptr, clock);

    // The retry button takes the place of the tally, so passing a retry callback hides the count
    // even when the total is known.
    if (retry) {
        StarCourtArt::Action(header, "Retry", "重新讀取", retry, 0.05f, 0.085f, 0.417f, 0.329f, 28, true);
    } else {
        int32_t taken = 0;
        // Counts over the tiers shown, so a claimed key that belongs to none of them doesn't raise
        // the tally.
        for (const Tier& tier : tiers) taken += isClaimed(tier.first) ? 1 : 0;
        const int32_t count = static_cast<int32_t>(tiers.size());
        // When known, the pattern is only a placeholder until Reformat binds the numbers: two
        // claimed of five reads "已領取 2 / 5".
        Text& tally =
            Caption(header, "TierCount", known ? "已領取 {0} / {1}" : "獎勵預覽", 29, 0.055f, 0.107f, 0.451f, 0.303f);
        if (known)
            UI::VexmoorText::Reformat(
                tally, [taken, count] { return GameLanguage::Format("已領取 {0} / {1}", taken, count); });
    }

    for (size_t i = 0; i < tiers.size(); ++i) {
        const int64_t threshold = tiers[i].first;
        const std::string key = ClaimKey(threshold);
        const bool claimedTier = isClaimed(threshold);
        // Reaching the threshold exactly is enough. With 3000 paid in an open campaign the
        // unclaimed tiers at 40, 500 and 3000 are ready and those at 5000 and 10000 are not.
        const bool ready = !claimedTier && known && open && paid >= threshold && static_cast<bool>(claim);

        Node& card = StarCourtArt::Card(content, key, ready ? ReadyTint : StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
        Height(card, TierHeight);

        Node& seal = StarCourtArt::Square(card, "RewardSeal", 0.026f, 0.089f, 0.208f, 0.911f);
        StarCourtArt::Medal(seal, "Border", Cut::Seal, StarCourtArt::Jade, 0, 0, 1, 1, 1);
        Node& prize = StarCourtArt::Box(seal, "Prize", 0.119f, 0.119f, 0.881f, 0.881f);
        Prize(prize, threshold);
        if (ready) {
            StarCourtArt::Motions(seal, 0.5f, 0.5f, 0.497f, StarCourtArt::Gilt, 5);
            seal.AddComponent<UI::StarCourtMotion>().Configure(0, 0, 0.025f, 0);
        }
        // Comes after the prize and the motions so that their graphics are covered too.
        Untouchable(seal);

        Text& goal = Caption(card, "Threshold", "累計 {0:N0} 鑽石", 30, 0.227f, 0.573f, 0.691f, 0.884f);
        UI::VexmoorText::Reformat(goal, [threshold] { return GameLanguage::Format("累計 {0:N0} 鑽石", threshold); });
        // An owned copy, because the label's maker outlives this call and a view would depend on
        // the caller's text staying in place.
        const std::string reward(tiers[i].second);
        Text& gift = Caption(card, "Reward", reward, 27, 0.227f, 0.227f, 0.69f, 0.593f);
        UI::VexmoorText::Reformat(gift, [reward] { return GameLanguage::TranslateNumbers(reward); });

        if (known) {
            Image& track = UI::UiFactory::Panel("Progress", card, TrackTint, {0.227f, 0.139f}, {0.684f, 0.195f});
            track.SetSprite(UI::OrluneUi::PillSprite());
            track.SetType(ImageType::Sliced);
            track.SetRaycastTarget(false);
            // Divides in double, since large totals lose digits in float, and caps at a full bar.
            // 1500 paid towards 3000 gives 0.5; the floor of 1 prevents division by zero.
            const float ratio =
                std::min(1.0f, static_cast<float>(static_cast<double>(paid) /
                                                  static_cast<double>(std::max<int64_t>(1, threshold))));
            // With nothing paid no fill is made, as a sliced pill can't be drawn sensibly at zero
            // width.
            if (ratio > 0) {
                Image& filled =
                    UI::UiFactory::Panel("Filled", track.GetNode(),
                                         claimedTier ? StarCourtArt::Gilt : StarCourtArt::Aqua, {0, 0}, {ratio, 1});
                filled.SetSprite(UI::OrluneUi::PillSprite());
                filled.SetType(ImageType::Sliced);
                filled.SetRaycastTarget(false);
            }
            // Claimed is answered before closed: a claimed tier reads "已領取" even after the
            // campaign ends, and an unclaimed one then reads "已結束".
            const char* text = !open || claimedTier ? (claimedTier ? "已領取" : "已結束") : (ready ? "領取" : "未達成");
            Button& button = StarCourtArt::Action(
                card, "Claim", text,
                [ready, key, claim, clock] {
                    // The campaign may have closed while the page stood open.
                    if (ready && claim && RechargeCampaign::IsOpen(Read(clock))) claim(key);
                },
                0.707f, 0.214f, 0.954f, 0.782f, 27, ready);
            button.SetInteractable(ready);
            // Only a ready button can expire. The clock can be set after the component is added,
            // because Awake and OnEnable don't read it and the first check comes a second later.
            if (ready) button.GetNode().AddComponent<TreasuryExpiry>().Clock = clock;
        } else {
            // The preview fills the button's place with the tier's ordinal, counted from 1.
            Node& ornament = StarCourtArt::Square(card, "Ornament", 0.741f, 0.179f, 0.919f, 0.821f);
            StarCourtArt::Medal(ornament, "Star", Cut::Seal, StarCourtArt::Ink, 0, 0, 1, 1, 1);
            Text& ordinal = Caption(ornament, "Tier", std::to_string(i + 1), 36, 0.17f, 0.097f, 0.83f, 0.927f,
                                    TextAnchor::MiddleCenter, StarCourtArt::Ivory);
            UI::VexmoorText::Literal(ordinal);
            // The numeral stands over the medal's own star: a deep rim keeps it apart.
            UI::UiFactory::AddOutline(ordinal, StarCourtArt::Ink, {2.5f, -2.5f});
        }
    }
}

void TreasuryExpiry::Update(float unscaledDeltaTime) {
    // Uses unscaled time, so slowing or pausing the game's time scale doesn't delay the check.
    untilCheck_ -= unscaledDeltaTime;
    if (untilCheck_ > 0) return;
    // Adding a second instead of resetting keeps the remainder, so the pace doesn't drift: -0.2
    // becomes 0.8. After a long frame the counter may still be negative, and the next frames then
    // check in turn until it catches up.
    untilCheck_ += 1;
    CheckWindow();
}

void TreasuryExpiry::CheckWindow() {
    // While the campaign is open nothing changes. Once it has closed the steps below run one time.
    if (RechargeCampaign::IsOpen(Read(Clock))) return;
    if (auto* button = GetNode().GetComponent<Button>()) button->SetInteractable(false);
    if (Node* label = GetNode().FindChild("Label")) {
        if (auto* text = label->GetComponent<Text>()) text->SetText("已結束");
    }
    // Stops the updates, so a campaign that opens again is noticed only when the page is rebuilt.
    // The card's tint and the seal's motion also stay as they were until then.
    SetEnabled(false);
}

} // namespace Pelloran::Screens::Commerce
