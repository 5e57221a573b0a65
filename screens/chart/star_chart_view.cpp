/*
 * Draws the star chart screen and the tile that opens it. Build lays out the back button, title,
 * painted sheet and tab row, then fills the sheet with the page of the chosen tab. No page state
 * is kept here: tabs, pager and halo switch call the context's Open with a tab and page number, so
 * navigation runs through the caller. The drawing helpers place nodes by fractions of their parent
 * and are shared with the journal pages. A button given an empty callback is shown but cannot be
 * pressed.
 */
#include "screens/chart/star_chart_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/profile/player_profile.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/look/trial_presentation.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/season_orbit.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Screens::Chart {

namespace {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;

constexpr int32_t TabCount = static_cast<int32_t>(StarChartView::Tabs.size());
// Node names for the tabs, read with the same index as StarChartView::Tabs. That index is also
// cast to ChartTab, so the two lists and the enum must keep the same order, and this one must not
// be shorter than Tabs.
constexpr std::array<std::string_view, 5> TabNames{"ChartToday", "ChartCollection", "ChartRecap", "ChartGuide",
                                                   "ChartGuild"};
// The painter uses fixed pixel distances made for this size; the star scatter, for example, covers
// x 30 to 509 and y 30 to 869. A new size means adjusting those too.
constexpr int32_t FolioWidth = 540, FolioHeight = 900;

// The chart's own sheet: night-ink paper under a faint star grid, inside a gilt double rule with
// corner flourishes. Deep enough that the white lettering of every page reads on it.
void PaintChartFolio(UI::IconCanvas& canvas) {
    using UI::IconCanvas;
    using UI::StyleKitPaint;
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const Platform::Rect page{0, 0, w, h};
    const Color gilt = Color::FromBytes(204, 160, 86);
    // The sheet's shape, with corners of radius 22. The same page rectangle gives the distances
    // for the edge shading.
    const auto sheet = [&](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, page, 22); };
    canvas.Fill(sheet, [&](Vector2 p) {
        const float edge = std::min({p.x, p.y, w - p.x, h - p.y});
        // Runs from 1 at the edge to 0 at 90 pixels inward and is squared below, so the darkening
        // gathers near the rim. At 45 pixels k is 0.5 and the ink is darkened by 0.45 * 0.25,
        // about 0.11.
        const float k = 1.0f - std::clamp(edge / 90.0f, 0.0f, 1.0f);
        const float rise = p.y / h;
        // One sine bends the phase of the other, which turns straight stripes into wavy grain. The
        // result stays between 0 and 1 and is mixed in at 5 percent at most.
        const float grain = 0.5f + 0.5f * std::sin(p.x * 0.37f + std::sin(p.y * 0.11f) * 3.0f);
        const Color ink = StyleKitPaint::Mix(Color::FromBytes(20, 27, 52), Color::FromBytes(33, 42, 78), rise);
        Color c = StyleKitPaint::Darken(ink, 0.45f * k * k);
        c = StyleKitPaint::Mix(c, Color::FromBytes(46, 54, 92), 0.05f * grain);
        c.a = 0.97f;
        return c;
    });
    // The star grid: rings and meridians about the chart's pole, kept faint behind the text.
    const Vector2 pole{w * 0.5f, h * 0.58f};
    const Color grid{gilt.r, gilt.g, gilt.b, 0.07f};
    // The pole sits 270 pixels from each side, so the rings of 300 and 390 run off the sheet and
    // show only as arcs.
    for (const float r : {120.0f, 210.0f, 300.0f, 390.0f}) canvas.Stroke(IconCanvas::Ring(pole, r, 0.1f), 1.4f, grid);
    for (int32_t i = 0; i < 12; ++i) {
        // Each line runs both ways through the pole, so twelve steps of 15 degrees over a half
        // turn already cover the full circle.
        const float a = 3.14159265f * static_cast<float>(i) / 12.0f;
        const Vector2 d{std::cos(a) * 420.0f, std::sin(a) * 420.0f};
        canvas.Fill(IconCanvas::Capsule(pole - d, pole + d, 0.6f), grid);
    }
    // A scatter of small stars, fixed so the sheet is the same on every run.
    uint32_t seed = 2463534242u;
    for (int32_t i = 0; i < 70; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // The remainders bound the results: x is 30 to 509, y is 30 to 869 and the radius 0.8 to
        // 2.06. Shifting the seed takes position and size from different bits, so they do not
        // simply follow each other.
        const float x = 30.0f + static_cast<float>(seed % 480u);
        const float y = 30.0f + static_cast<float>((seed >> 9) % 840u);
        const float r = 0.8f + static_cast<float>((seed >> 20) % 10u) * 0.14f;
        // The box reaches 6 pixels each way, well past the largest radius of 2.06, so no star is
        // cut.
        canvas.SetClip({x - 6, y - 6, 12, 12});
        canvas.Fill(IconCanvas::Circle({x, y}, r), Color{0.92f, 0.88f, 0.74f, 0.32f});
    }
    // Without this the double rule below would be confined to the last star's small box.
    canvas.ClearClip();
    // Strokes one rounded rectangle set in from the sheet's edges. It is called twice for the
    // double rule, a heavy outer line and a thin darker inner one.
    const auto frame = [&](float inset, float width, Color c) {
        const Platform::Rect box{inset, inset, w - 2 * inset, h - 2 * inset};
        canvas.Stroke([&](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, box, 16); }, width, c);
    };
    frame(9, 4.5f, gilt);
    frame(19, 1.6f, StyleKitPaint::Darken(gilt, 0.3f));
    for (int32_t k = 0; k < 4; ++k) {
        // The low bit of k picks the side and k < 2 picks the end, so k = 3 gives (w - 34, h -
        // 34).
        const Vector2 c{k % 2 == 0 ? 34.0f : w - 34.0f, k < 2 ? 34.0f : h - 34.0f};
        // Points from the corner towards the middle of the sheet, (-1, -1) for k = 3. Multiplying
        // the arm offsets by it mirrors one flourish into all four corners.
        const Vector2 in{k % 2 == 0 ? 1.0f : -1.0f, k < 2 ? 1.0f : -1.0f};
        canvas.SetClip({c.x - 64, c.y - 64, 128, 128});
        // 0.785 radians is about 45 degrees, which stands the square on its point.
        canvas.Fill(IconCanvas::Rotate(IconCanvas::Box(c, {7, 7}, 1), c, 0.785f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{in.x * 13, 0}, c + Vector2{in.x * 52, in.y * 5}, 2.2f), gilt);
        canvas.Fill(IconCanvas::Capsule(c + Vector2{0, in.y * 13}, c + Vector2{in.x * 5, in.y * 52}, 2.2f), gilt);
        canvas.Fill(IconCanvas::Circle(c, 2.6f), Color::FromBytes(255, 240, 200));
    }
    canvas.ClearClip();
}

const Core::Profile::StarJournal& JournalOf(const ChartContext& c) {
    static const Core::Profile::StarJournal empty;
    return c.Profile ? c.Profile->Journal : empty;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a-b-c" with "-" to " / " gives "a / b / c". The searched text must not be
// empty, as it would match again at every step and the loop would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Draws the daily expedition with its loaned heroes, best result and goals, and the halo strip
// below. The page number picks only the halo on show; the expedition stays that of the route.
// Without a route the page is left blank.
void Today(Ui::Node& body, const ChartContext& c, int32_t page) {
    if (!c.Route) return;
    const Core::Battle::StarExpedition& route = *c.Route;
    const Core::Profile::StarJournal& journal = JournalOf(c);
    const std::string month = route.Date().substr(0, std::min<size_t>(7, route.Date().size()));
    // This month's halo leads, whether or not it is owned, and the loop skips it so it cannot
    // appear twice. The list thus always has an entry, which the clamp below relies on.
    std::vector<std::string> haloes{month};
    for (const std::string& halo : journal.Haloes)
        if (halo != month) haloes.push_back(halo);
    const int32_t count = static_cast<int32_t>(haloes.size());
    const int32_t index = std::clamp(page, 0, count - 1);
    const std::string& theme = haloes[static_cast<size_t>(index)];
    const bool owned = std::find(journal.Haloes.begin(), journal.Haloes.end(), theme) != journal.Haloes.end();
    // An equipped name counts only if the journal also holds that halo.
    const bool selected = owned && journal.EquippedHalo == theme;
    const int32_t best = journal.Best(route.Date());

    using Anchor = Ui::TextAnchor;
    StarChartView::Text(body, "ExpeditionTitle", route.Title(), 62, 0.08f, 0.898f, 0.92f, 1, Anchor::MiddleCenter,
                        false);
    StarChartView::Text(body, "Calendar",
                        Replace(route.Date(), "-", " / ") + GameLanguage::Spaced(" ") +
                            GameLanguage::Translate("每日 08:00 更新（台灣）"),
                        31, 0.015f, 0.838f, 0.985f, 0.912f, Anchor::MiddleCenter, false);
    StarChartView::Divider(body, 0.827f);
    // Centres step by 0.188 from 0.124, so five heroes end at 0.876 and sit evenly about the
    // middle.
    for (size_t i = 0; i < route.Heroes().size(); ++i)
        StarChartView::Hero(body, "Loan_" + std::to_string(i), c, route.Heroes()[i],
                            0.124f + 0.188f * static_cast<float>(i), 0.166f, 0.627f, 0.184f);
    StarChartView::Text(
        body, "ExpeditionRules",
        GameLanguage::Format("借用英雄　等級 {0}　無星命及模組", Core::Battle::StarExpedition::LoanLevel), 30, 0.03f,
        0.561f, 0.97f, 0.63f, Anchor::MiddleCenter, false);
    StarChartView::Text(body, "Tip", route.Tip(), 36, 0.117f, 0.446f, 0.883f, 0.563f, Anchor::MiddleCenter, true);
    StarChartView::Divider(body, 0.443f);
    StarChartView::Text(body, "ExpeditionBest", GameLanguage::Format("今日最佳　{0} / 3 枚星印", best), 38, 0.04f,
                        0.36f, 0.96f, 0.443f, Anchor::MiddleCenter, false);
    StarChartView::Text(
        body, "Objective",
        GameLanguage::Format("通關　·　滿生命　·　{0}", GameLanguage::TranslateNumbers(route.Objective())), 32, 0.025f,
        0.296f, 0.975f, 0.363f, Anchor::MiddleCenter, false);
    StarChartView::Divider(body, 0.286f);
    Ui::Node& orbit = StarChartView::Child(body, "EquippedOrbit", 0.035f, 0.118f, 0.265f, 0.278f);
    UI::SeasonOrbit::Add(orbit, theme, true, 0.05f);
    StarChartView::Text(body, "HaloName",
                        theme + GameLanguage::Spaced(" ") + GameLanguage::Translate(UI::SeasonOrbit::Legend(theme)), 35,
                        0.287f, 0.196f, 0.74f, 0.276f, Anchor::MiddleLeft, false);
    // The only halo that can be unowned is this month's, as the others were taken from the
    // journal, so counting this month's clears always fits the halo shown.
    StarChartView::Text(body, "HaloGoal",
                        owned ? GameLanguage::Translate("已收藏　·　本機頭像裝飾")
                              : GameLanguage::Format("本月通關 {0} / 3 天可獲得", journal.Cleared(month)),
                        30, 0.287f, 0.13f, 0.967f, 0.207f, Anchor::MiddleLeft, false);

    if (count > 1) {
        std::function<void()> next;
        // Wraps round: with three haloes, index 2 leads back to 0. The target is worked out now
        // and stored in the callback.
        if (c.Open) next = [open = c.Open, to = (index + 1) % count] { open(ChartTab::Today, to); };
        StarChartView::Button(body, "NextOrbit", "換款", std::move(next), false, 0.746f, 0.2f, 0.976f, 0.28f);
    }
    if (owned) {
        auto equip = c.Equip;
        std::function<void()> wear;
        if (equip) {
            // The button is a toggle: it sends no halo when this one is worn and its name
            // otherwise. The name is captured as a copy, because theme refers into a local list
            // that is gone by the time of the tap.
            wear = [equip, selected, theme] { equip(selected ? std::nullopt : std::optional<std::string>(theme)); };
        }
        StarChartView::Button(body, "EquipOrbit", selected ? "卸下星環" : "戴上星環", std::move(wear), false, 0.031f,
                              0.016f, 0.383f, 0.12f);
    }
    // Makes room for the halo button: with an owned halo it starts at 0.407, otherwise it is
    // centred from 0.211 to 0.789.
    StarChartView::Button(body, "ExpeditionStart", best > 0 ? "再戰一次" : "開始挑戰", c.Launch, true,
                          owned ? 0.407f : 0.211f, 0.016f, owned ? 0.968f : 0.789f, 0.12f);
}

} // namespace

// Builds the frame shared by all tabs, then exactly one page inside the sheet. The page number is
// passed on unchecked, and each paged view clamps it for itself.
void StarChartView::Build(Ui::Node& root, const ChartContext& c, ChartTab pick, int32_t page) {
    Ui::Node& safe = Child(root, "ChartSafe", 0, 0, 1, 1);
    safe.AddComponent<UI::SafeAreaFitter>();
    Button(safe, "ChartBack", "返回", c.Back, false, 0.034f, 0.921f, 0.254f, 0.986f);
    Text(safe, "ChartTitle", "星　圖", 60, 0.27f, 0.916f, 0.73f, 0.992f, Ui::TextAnchor::MiddleCenter, false);
    Ui::Node& folio = Child(safe, "ChartFolio", 0.024f, 0.024f, 0.976f, 0.848f);
    Ui::RawImage& sheet = folio.AddComponent<Ui::RawImage>();
    sheet.SetTexture(FolioTexture());
    // The sheet is only a picture, so it must not catch taps.
    sheet.SetRaycastTarget(false);
    for (int32_t i = 0; i < TabCount; ++i) {
        const float n = static_cast<float>(TabCount);
        // Splits the width from 0.031 to 0.969 evenly, so five tabs get 0.1876 each. One tab's
        // right edge is the next one's left edge.
        const float x0 = 0.031f + 0.938f * static_cast<float>(i) / n;
        const float x1 = 0.031f + 0.938f * static_cast<float>(i + 1) / n;
        std::function<void()> tap;
        // A tab opens at its first page, whatever page was showing before.
        if (c.Open) tap = [open = c.Open, i] { open(static_cast<ChartTab>(i), 0); };
        Button(safe, std::string(TabNames[static_cast<size_t>(i)]), Tabs[static_cast<size_t>(i)], std::move(tap),
               static_cast<int32_t>(pick) == i, x0, 0.845f, x1, 0.914f);
    }
    Ui::Node& body = Child(folio, "ChartBody", 0.033f, 0.031f, 0.967f, 0.941f);
    // Guide has a single page and takes no page number. The guild page is drawn by the context's
    // own callback, and the body stays empty without one. Any other value falls through to Today.
    switch (pick) {
    case ChartTab::Collection: Collection(body, c, page); break;
    case ChartTab::Recap: Review(body, c, page); break;
    case ChartTab::Guide: Guide(body, c); break;
    case ChartTab::Guild:
        if (c.Guild) c.Guild(body);
        break;
    default: Today(body, c, page); break;
    }
}

// Adds the tile that opens the chart. With no callback there is no tile at all, rather than a dead
// one.
void StarChartView::Entry(Ui::Node& safe, std::function<void()> open) {
    if (!open) return;
    Ui::Node& tile = Child(safe, "OpenStarChart", 0.268f, 0.102f, 0.732f, 0.183f);
    Ui::Image& target = tile.AddComponent<Ui::Image>();
    // Fully transparent: this image only gives the button its tap area, over the whole tile, while
    // the visible parchment inside is a little smaller.
    target.SetColor({1, 1, 1, 0});
    Ui::Button& button = tile.AddComponent<Ui::Button>();
    button.SetTargetGraphic(&target);
    button.SetTransition(Ui::Button::Transition::None);
    button.AddClickListener([open = std::move(open)] {
        Audio::GameAudioService::PlayUiClick();
        open();
    });
    Ui::Node& parchment = Child(tile, "ChartParchment", 0.085f, 0.069f, 1, 0.931f);
    Ui::Image& surface = parchment.AddComponent<Ui::Image>();
    UI::CrystalUi::Surface(surface, 0);
    // Leaves the tap to the transparent target beneath instead of the decoration.
    surface.SetRaycastTarget(false);
    UI::LobbyChrome::ToolIcon(tile, UI::LobbyChrome::GuildTool::Guide, {-0.036f, 0.007f}, {0.241f, 0.993f});
    Ui::Text& label = UI::UiFactory::DisplayText("StarChartLabel", tile, "星圖 · 每日挑戰", 35, UI::CrystalUi::Ink(),
                                                 Ui::TextAnchor::MiddleCenter, {0.227f, 0.12f}, {0.916f, 0.89f});
    label.SetRichText(false);
    label.SetBestFit(true, 20, 35);
}

// Prefers the authored sheet and paints one in code only when there is none.
Ui::TextureHandle StarChartView::FolioTexture() {
    if (auto authored = UI::KitTextures::Authored(FolioResource)) return *authored;
    return UI::KitTextures::CodeOnly("StarChart/Folio", FolioWidth, FolioHeight,
                                     [](UI::IconCanvas& canvas) {
                                         // Zero alpha keeps the area outside the sheet's rounded
                                         // corners see-through.
                                         canvas.ClearTo({0.1f, 0.12f, 0.22f, 0});
                                         PaintChartFolio(canvas);
                                     })
        ->Handle();
}

// Takes two opposite corners as fractions of the parent, with y growing upwards, which is why
// lists count down from the top. Values outside 0 to 1 overhang the parent.
Ui::Node& StarChartView::Child(Ui::Node& p, std::string name, float x0, float y0, float x1, float y1) {
    return UI::UiFactory::Rect(std::move(name), p, {x0, y0}, {x1, y1});
}

// Adds a white label that shrinks to fit its box. Rich text is off, so markup characters in a name
// or message appear as they are. Without wrapping a line may run past the sides, but text that is
// too tall is cut.
Ui::Text& StarChartView::Text(Ui::Node& p, std::string name, std::string_view value, float size, float x0, float y0,
                              float x1, float y1, Ui::TextAnchor align, bool wrap) {
    Ui::Text& text =
        UI::UiFactory::DisplayText(std::move(name), p, value, size, Color{1, 1, 1, 1}, align, {x0, y0}, {x1, y1});
    text.SetRichText(false);
    text.SetHorizontalOverflow(wrap ? Ui::HorizontalWrapMode::Wrap : Ui::HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
    // The smallest size is 25, or the requested size when that is lower, so the range never turns
    // upside down: 62 may shrink to 25, while 20 stays at 20.
    text.SetBestFit(true, static_cast<int32_t>(std::min(size, 25.0f)), static_cast<int32_t>(size));
    return text;
}

Ui::Button& StarChartView::Button(Ui::Node& p, std::string id, std::string_view caption, std::function<void()> onTap,
                                  bool gold, float x0, float y0, float x1, float y1) {
    // Must be read before the call below, since a std::function that has been moved from can no
    // longer tell whether it held a callback.
    const bool live = static_cast<bool>(onTap);
    Ui::Button& button =
        Battle::TrialPresentation::ActionButton(std::move(id), p, caption, {x0, y0}, {x1, y1}, std::move(onTap), gold);
    button.SetNavigation(Ui::Button::Navigation::None);
    button.SetInteractable(live);
    UI::UiButtonFeedback::Attach(button.GetNode());
    return button;
}

void StarChartView::Divider(Ui::Node& p, float y) {
    Battle::TrialPresentation::Rule(p, "Divider", {0.065f, y}, {0.935f, y});
}

// Draws a thin progress bar as a groove with a fill inside it. Both anchors share the same y, so
// the thickness of 7 comes from the last argument and not from the parent's height.
void StarChartView::Track(Ui::Node& p, float fraction, float left, float right, float y) {
    Ui::Node& track = UI::UiFactory::Rect("Track", p, {left, y}, {right, y}, {0, 0}, {0, 7});
    Ui::Image& groove = track.AddComponent<Ui::Image>();
    groove.SetColor(Color::FromBytes(96, 63, 37, 155));
    groove.SetRaycastTarget(false);
    // NaN would pass straight through std::clamp, so non-finite values become an empty bar first.
    // A fraction of 1.2 fills the bar without running past the groove.
    const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    Ui::Node& fill = Child(track, "Fill", 0, 0, f, 1);
    Ui::Image& bar = fill.AddComponent<Ui::Image>();
    bar.SetColor(Color::FromBytes(14, 117, 104, 255));
    bar.SetRaycastTarget(false);
}

// Uses the look chosen by the context's Resolve, then the unit's default. With no unit or no look
// the parent simply stays without a picture.
void StarChartView::Portrait(Ui::Node& parent, const ChartContext& c, const Core::Units::UnitDefinition* unit) {
    if (unit) {
        const Core::Units::BallVisualDefinition* look = c.Resolve ? c.Resolve(*unit) : nullptr;
        if (!look) look = unit->DefaultVisual();
        if (look) Visuals::BallVisualView::Create(parent, look, Visuals::BallVisualPresentationMode::StaticThumbnail);
    }
    // Turns off tap handling for graphics found under the parent, not just the new portrait. Call
    // this before adding anything there that has to be tapped.
    std::vector<Ui::Graphic*> graphics;
    parent.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* g : graphics) g->SetRaycastTarget(false);
}

// Here x is the card's centre, while y is its lower edge: x = 0.124 with w = 0.166 covers 0.041 to
// 0.207. An unknown id still gets a card, with a placeholder name and no portrait.
void StarChartView::Hero(Ui::Node& host, std::string name, const ChartContext& c, std::string_view id, float x, float w,
                         float y, float h) {
    const Core::Units::UnitDefinition* unit = nullptr;
    for (const auto& u : c.Units)
        if (u && u->Id() == id) {
            unit = u.get();
            break;
        }
    Ui::Node& card = Child(host, std::move(name), x - w / 2, y, x + w / 2, y + h);
    Portrait(Child(card, "Portrait", 0.02f, 0.236f, 0.98f, 0.991f), c, unit);
    Ui::Text& label = Text(card, "Name", unit ? std::string_view(unit->DisplayName()) : "未記錄", 32, -0.048f, 0.005f,
                           1.048f, 0.237f, Ui::TextAnchor::MiddleCenter, false);
    // Replaces the range set by Text, whose lower limit would be 25, so long names can shrink to
    // 16 in the narrow card.
    label.SetBestFit(true, 16, 32);
}

// Expects a page already clamped to 0 to pages - 1. A button is drawn only where there is a page
// to go to, so a single page shows just "1 / 1".
void StarChartView::Pager(Ui::Node& p, const ChartContext& c, ChartTab tab, int32_t page, int32_t pages) {
    auto open = c.Open;
    // Answers an empty function when there is no Open, so the button is disabled instead of
    // throwing when tapped.
    const auto go = [open, tab](int32_t to) -> std::function<void()> {
        if (!open) return nullptr;
        return [open, tab, to] { open(tab, to); };
    };
    if (page > 0) Button(p, "ChartPrev", "上一頁", go(page - 1), false, 0.053f, 0.012f, 0.37f, 0.099f);
    if (page + 1 < pages) Button(p, "ChartNext", "下一頁", go(page + 1), true, 0.63f, 0.012f, 0.947f, 0.099f);
    // Pages count from 0 in the code and from 1 on screen, so page 0 of 3 reads "1 / 3".
    Text(p, "PageNumber", std::to_string(page + 1) + " / " + std::to_string(pages), 33, 0.36f, 0.01f, 0.64f, 0.1f,
         Ui::TextAnchor::MiddleCenter, false);
}

} // namespace Pelloran::Screens::Chart
