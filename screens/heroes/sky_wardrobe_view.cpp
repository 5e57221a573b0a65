/*
 * Runs the wardrobe page, which switches between a cabinet for trying on and equipping looks and a
 * fund page of reward tracks. Show stores the journal and the callbacks, then Shell builds the
 * page frame and Draw fills its body from the current state. Picks change slot_ and focus_ and
 * redraw, so trying a look never alters the journal. Requests leave through Send; the owner calls
 * Wait to lock the buttons and Receive to bring in the answer, which unlocks and redraws.
 * SkyDressSpin, at the end, animates the hero's orb in the preview.
 */
#include "screens/heroes/sky_wardrobe_view.h"

#include <algorithm>
#include <utility>

#include "core/online/sky_cup.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_route_portal.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "screens/heroes/sky_salon.h"
#include "screens/meta_art/arena_art.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/sky_enamel.h"
#include "visuals/balls/sky_fanfare.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Heroes {

using namespace Platform::Canvas;
using Core::Online::HarborWardrobe;
using Core::Online::SkyCup;
using Core::Online::TailorRequest;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::VoyagePage;
using Visuals::SkyEnamel;
using Visuals::SkyStyle;

namespace {

constexpr Color Unowned = Color::FromBytes(64, 75, 78, 255);
constexpr Color GoldTrack = Color::FromBytes(83, 35, 31, 255);
constexpr Color FreeTrack = Color::FromBytes(29, 68, 97, 255);
constexpr Color ClaimPlate = Color::FromBytes(12, 38, 40, 235);
constexpr std::string_view SyncFailed = "同步失敗，請重試";
// Nothing in the game hands out the title "星港旅人" yet, so its hint says so instead of naming a way.
constexpr std::string_view NoSourceYet = "暫未開放取得";

// Labels lie on top of tiles and cards that are themselves touch targets, so they must not catch
// the touch meant for what is beneath them.
Text& Words(Node& parent, std::string id, std::string_view text, float size, float l, float b, float r, float t,
            TextAnchor alignment, std::optional<Color> colour = std::nullopt, bool wrap = false) {
    Text& label = StarCourtArt::Label(parent, std::move(id), text, size, l, b, r, t, alignment, colour, wrap);
    label.SetRaycastTarget(false);
    return label;
}

// Walks depth first, parent before children. An inactive node is skipped together with its whole
// subtree, even where its children are active themselves. The visitor should not add or remove
// nodes, because the loop goes by child index.
void ForEachActive(Node& root, const std::function<void(Node&)>& visit) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Node& child = root.Child(i);
        if (!child.ActiveSelf()) continue;
        visit(child);
        ForEachActive(child, visit);
    }
}

} // namespace

// Resets the request state and the selection, but builds the page last, since Shell draws at once
// from the fields set here. The lists and callbacks are stored in members because button handlers
// use them long after this call.
void SkyWardrobeView::Show(const HarborWardrobe& state, std::string name, std::string_view avatar,
                           const HeroList& roster, LookResolver resolve, Request request, Navigate navigate,
                           std::function<void()> leave, bool online, bool openFund) {
    journal_ = state;
    player_ = std::move(name);
    remote_ = online;
    art_ = std::move(resolve);
    send_ = std::move(request);
    go_ = std::move(navigate);
    back_ = std::move(leave);
    heroes_.clear();
    for (const auto& unit : roster)
        if (unit) heroes_.push_back(unit);
    // Index 0 is the fallback when no hero matches the avatar. Null entries were dropped from the
    // list above, so the search can read each Id without a check.
    hero_ = 0;
    for (size_t i = 0; i < heroes_.size(); ++i)
        if (heroes_[i]->Id() == avatar) {
            hero_ = static_cast<int32_t>(i);
            break;
        }
    // The name card keeps showing this hero, while hero_ moves on when the arrows turn the
    // preview.
    identityHero_ = hero_;
    waiting_ = false;
    failed_ = false;
    caption_.clear();
    slot_ = HarborWardrobe::Orb;
    focus_ = HarborWardrobe::At(journal_.VisibleCode(), slot_);
    // A player who wears the plain orb would see no change in the preview, so the page opens on
    // item 3 as a sample.
    if (focus_ == 0) focus_ = 3;
    Shell(openFund);
}

// A null server keeps the journal already held, so a failed request can show its error without
// losing what the player owns. Slot and focus stay as they are, and the redraw shows the same item
// with its new state. The waiting flag is cleared before Draw, otherwise the fresh buttons would
// be locked again.
void SkyWardrobeView::Receive(const HarborWardrobe* server, std::string_view message, bool error) {
    if (server) journal_ = *server;
    waiting_ = false;
    failed_ = error;
    caption_ = std::string(message);
    Draw();
}

// Send does not set the flag itself; the page is locked from this call until Receive or a new
// Show. Just the buttons are altered, so the preview and its animation go on undisturbed.
void SkyWardrobeView::Wait() {
    if (waiting_) return;
    waiting_ = true;
    RefreshButton();
}

// The visible code with just the open slot replaced by the focused item. Wearing orb 2 while
// trying board 4 therefore previews both together, and the journal keeps its old board.
int32_t SkyWardrobeView::PreviewCode() const { return HarborWardrobe::Set(journal_.VisibleCode(), slot_, focus_); }

// Rebuilds the frame as well as the body, because title, back action and side button differ
// between the two pages. Back from the fund leads to the cabinet, and back from the cabinet leaves
// through the owner's callback.
void SkyWardrobeView::Shell(bool fund) {
    chart_ = fund;
    VoyagePage::Clear(GetNode());
    display_ = nullptr;
    Node* content = nullptr;
    if (fund) {
        content = &VoyagePage::Decorate(
            GetNode(), "成長基金", [this] { Shell(false); }, "永久卡",
            [this] {
                if (go_) go_("road");
            });
    } else {
        content = &VoyagePage::Decorate(
            GetNode(), "星匠工坊",
            [this] {
                if (back_) back_();
            },
            "成長基金",
            [this] {
                // Opening the fund by hand highlights no track. Source takes the other way in: it
                // sets the level first and then calls Shell, so the level survives.
                rewardLevel_ = -1;
                Shell(true);
            });
    }
    body_ = content;
    Draw();
}

// Safe to call before Shell has made a body, when it does nothing. display_ is dropped along with
// the cleared nodes, and Cabinet sets it again; on the fund page it stays null, which makes
// Preview return early.
void SkyWardrobeView::Draw() {
    Node* body = body_.Get();
    if (!body) return;
    VoyagePage::Clear(*body);
    display_ = nullptr;
    if (chart_)
        Fund(*body);
    else
        Cabinet(*body);
    // The redraw has made new buttons that know nothing of a running request, so the lock is
    // applied once more.
    if (waiting_) RefreshButton();
}

// Finds its buttons by node name: "Wear" from Drawer and the "Payday" prefix from Track. Renaming
// either there would leave that button open during a request. The lock is not undone here; Receive
// redraws the body and so replaces the buttons.
void SkyWardrobeView::RefreshButton() {
    Node* body = body_.Get();
    if (!body) return;
    ForEachActive(*body, [](Node& node) {
        const bool wear = node.Name() == "Wear";
        if (!wear && !std::string_view(node.Name()).starts_with("Payday")) return;
        Button* button = node.GetComponent<Button>();
        if (!button) return;
        button->SetInteractable(false);
        if (!wear) return;
        if (Node* label = node.FindChild("Label"))
            if (Text* text = label->GetComponent<Text>()) text->SetText("核對中");
    });
}

// The on flag gives the main-button face, the ink text and the small jade star at the lower edge.
// It marks the open slot tab, and the Wear button uses it too for its prominence. The label may
// shrink from the given size down to 17 to fit a long translation.
Button& SkyWardrobeView::Choose(Node& parent, std::string id, std::string_view title, std::function<void()> click,
                                float x, float y, float r, float t, bool on, float size) {
    Button& button = StarCourtArt::Action(parent, std::move(id), title, std::move(click), x, y, r, t, size, on);
    if (Node* label = button.GetNode().FindChild("Label"))
        if (Text* text = label->GetComponent<Text>()) {
            // White would wash out on the gold face of a main button; plain ink reads on it.
            if (on) UI::VexmoorText::PrintOnPaper(*text);
            text->SetBestFit(true, 17, static_cast<int32_t>(size));
        }
    if (on) {
        Node& sapphire = StarCourtArt::Square(button.GetNode(), "ActiveSapphire", 0.4f, 0.016f, 0.6f, 0.165f);
        StarCourtArt::Medal(sapphire, "Star", UI::StarCourtMedal::Cut::Jewel, StarCourtArt::Jade, 0, 0, 1, 1, 1);
    }
    return button;
}

bool SkyWardrobeView::Owned() const { return journal_.Owns(slot_, focus_); }

bool SkyWardrobeView::Equipped() const { return HarborWardrobe::At(journal_.VisibleCode(), slot_) == focus_; }

// Wraps in both directions, so callers may pass any offset without a range check. With 4 heroes,
// index -1 gives ((-1 % 4) + 4) % 4 = 3, and index 9 gives 1. The second remainder is needed
// because the first one is negative for a negative index.
const Core::Units::UnitDefinition* SkyWardrobeView::HeroAt(int32_t index) const {
    if (heroes_.empty()) return nullptr;
    const auto count = static_cast<int32_t>(heroes_.size());
    return heroes_[static_cast<size_t>(((index % count) + count) % count)].get();
}

std::string SkyWardrobeView::LookOf(const Core::Units::UnitDefinition* hero) const {
    return hero && art_ ? art_(*hero) : std::string();
}

// Lays out three bands from the top: the showroom, the slot tabs and the drawer of items. The
// showroom card takes the enamel colour of the focused item, so it is rebuilt with each pick.
void SkyWardrobeView::Cabinet(Node& body) {
    UI::StarCourtMedal& showroom = StarCourtArt::Card(body, "Showroom", SkyStyle::Enamel(focus_), 0, 0.572f, 1, 0.998f);
    display_ = &StarCourtArt::Box(showroom.GetNode(), "Scenery", 0.027f, 0.036f, 0.973f, 0.965f);
    Preview();

    std::vector<Text*> headings;
    // Slots 0 to 3 share the upper row in quarters, and the rest share the lower row in thirds.
    // Slot 5 has p = 1 and n = 3, so it spans 0.337 to 0.663.
    for (int32_t k = 0; k < HarborWardrobe::SlotCount; ++k) {
        const bool top = k < 4;
        const float n = top ? 4.0f : 3.0f;
        const float p = static_cast<float>(top ? k : k - 4);
        const float y = top ? 0.484f : 0.403f;
        const float t = top ? 0.562f : 0.481f;
        Button& slot = Choose(
            body, "StyleSlot" + std::to_string(k), SkySalon::Heading(k),
            [this, k] { Pick(k, HarborWardrobe::At(journal_.VisibleCode(), k)); }, p / n + 0.004f, y,
            (p + 1) / n - 0.004f, t, k == slot_, 33);
        if (Node* label = slot.GetNode().FindChild("Label")) headings.push_back(label->GetComponent<Text>());
    }
    // The slot buttons are one set of tabs: one size for every heading.
    UI::LabelGroupFit::Bind(body, headings);

    Drawer(VoyagePage::Paper(body, "InlaidDrawer", 0, 0.002f, 1, 0.393f));
}

void SkyWardrobeView::Drawer(Node& drawer) {
    const int32_t slot = slot_;
    const int32_t worn = HarborWardrobe::At(journal_.VisibleCode(), slot);
    // Item 0 is the plain look and has a tile too, hence one more than the last item number.
    const int32_t count = HarborWardrobe::Last(slot) + 1;
    const auto n = static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<float>(i);
        Node& box =
            StarCourtArt::Box(drawer, "TryStyle" + std::to_string(i), f / n + 0.004f, 0.505f, (f + 1) / n - 0.004f, 1);
        const bool owned = journal_.Owns(slot, i);
        const Color tint = i == focus_ ? StarCourtArt::Gilt : owned ? StarCourtArt::Jade : Unowned;
        // The focused card's pale gilt needs ink; the jade and slate cards carry white captions.
        const std::optional<Color> ink =
            i == focus_ ? std::optional<Color>(StarCourtArt::Ink) : std::optional<Color>(std::nullopt);
        Node& setting = StarCourtArt::Card(box, "Setting", tint, 0.019f, 0.25f, 0.981f, 0.97f).GetNode();
        // An owned item that is not worn has no caption, so its picture reaches down to 0.082. The
        // others stop at 0.272 to leave the lower strip to "已裝備" or "未取得".
        const float bottom = owned && i != worn ? 0.082f : 0.272f;
        Node& mini = StarCourtArt::Square(setting, "Mini", 0.078f, bottom, 0.922f, 0.933f);
        // The order of these branches matters. The title slot comes before the general item 5 case
        // because its fifth item shows a flag, and item 5 comes before the painted slots, so it
        // gets glitter there instead of a painted sky. Title items 1 to 3 use badges 2, 4 and 6.
        if (i == 0) {
            Words(mini, "Bare", "—", 56, 0.08f, 0.04f, 0.92f, 0.98f, TextAnchor::MiddleCenter, ink);
        } else if (slot == HarborWardrobe::Title) {
            if (i <= 3)
                MetaArt::ArenaArt::Badge(mini, "Seal", 2 * i, 0, 0, 1, 1);
            else if (i == 5)
                SkyEnamel::On(mini, 3, SkyEnamel::Part::Flag, "Starlight");
            else
                SkyStyle::Jewel(mini, 4, 0.99f);
        } else if (i == 5) {
            SkyEnamel::On(mini, 5, SkyEnamel::Part::Glitter, "Starlight");
        } else if (slot == HarborWardrobe::Board || slot == HarborWardrobe::Card) {
            SkyStyle::Paint(mini, "Terrace", i, {0.04f, 0.06f}, {0.96f, 0.94f}, false);
        } else {
            SkyStyle::Jewel(mini, i, 0.99f);
            if (slot == HarborWardrobe::Gate) SkyEnamel::On(mini, i, SkyEnamel::Part::Gate, "Starlight");
        }
        if (i == worn)
            Words(setting, "Worn", "已裝備", 24, 0.037f, 0.025f, 0.963f, 0.332f, TextAnchor::MiddleCenter, ink);
        else if (!owned)
            Words(setting, "Seal", "未取得", 23, 0.037f, 0.025f, 0.963f, 0.332f, TextAnchor::MiddleCenter, ink);
        // The titles' longer names take two lines in the narrow tiles of six.
        VoyagePage::Note(box, "Name", SkySalon::Name(slot, i), 27, 0.01f, 0.008f, 0.99f, 0.239f,
                         TextAnchor::MiddleCenter, true)
            .SetBestFit(true, 17, 27);
        StarCourtArt::Touch(box, [this, slot, i] { Pick(slot, i); });
    }

    const bool owned = Owned();
    const bool equipped = Equipped();
    Text& source =
        VoyagePage::Note(drawer, "Source", "", 31, 0.01f, 0.286f, 0.99f, 0.499f, TextAnchor::MiddleCenter, true);
    // The first match wins: a failed sync hides everything else, then the owner's message, then
    // the state of the item. An item not owned gets its hint on how to obtain it. That function
    // copies slot and focus, so a later pick cannot change what this label says.
    if (failed_)
        source.SetText(SyncFailed);
    else if (!caption_.empty())
        source.SetText(caption_);
    else if (owned && equipped)
        source.SetText("已裝備 · 不影響戰鬥能力");
    else if (owned)
        source.SetText(slot == HarborWardrobe::Orb ? "全英雄通用 · 保留原有色彩" : "純外觀 · 不影響戰鬥能力");
    else
        UI::VexmoorText::Reformat(source, [slot, item = focus_] { return Hint(slot, item); });

    // The checks run in the order of priority that Wear follows, so the caption names what a press
    // will do. With no failure, an unowned item leads to its source; an owned plain look is
    // offered as a restore.
    std::string_view title = "取得方式";
    if (failed_)
        title = "重試";
    else if (equipped)
        title = "使用中";
    else if (owned)
        title = focus_ == 0 ? "還原" : "裝備";
    Button& wear = Choose(
        drawer, "Wear", title, [this] { Wear(); }, 0.175f, 0.018f, 0.825f, 0.27f, true, 38);
    // After a failure the button stays usable even on an equipped item, because it then retries
    // the sync.
    wear.SetInteractable(!waiting_ && (failed_ || !equipped));
}

// One button with three jobs. Failure is tested first, since ownership in the journal may be out
// of date until a sync has succeeded. An owned item that is already worn does nothing.
void SkyWardrobeView::Wear() {
    if (waiting_) return;
    if (failed_)
        Send("visit", -1, -1);
    else if (!Owned())
        Source();
    else if (!Equipped())
        Send("equip", slot_, focus_);
}

// Drops the request while another is pending or when there is no callback. The journal's revision
// goes along, which tells the receiver which state the player was acting on. A "visit" names no
// item and passes -1 for both numbers; a "claim" uses slot for the track, 1 for gold and 0 for
// free, and item for the level.
void SkyWardrobeView::Send(std::string action, int32_t slot, int32_t item) {
    if (waiting_ || !send_) return;
    TailorRequest request;
    request.Action = std::move(action);
    request.Slot = slot;
    request.Item = item;
    request.Revision = journal_.Revision;
    send_(request);
}

// A negative level means that the fund does not give the item. Otherwise the fund page opens with
// that level highlighted, and for the rest the owner's navigation takes the key of the place. The
// gold flag is filled in by the lookup but not needed here, as both tracks share one row.
void SkyWardrobeView::Source() {
    bool gold = false;
    rewardLevel_ = HarborWardrobe::FundLevel(slot_, focus_, gold);
    if (rewardLevel_ >= 0) {
        Shell(true);
        return;
    }
    if (go_) go_(SourceKey(slot_, focus_));
}

// Expects that the fund was ruled out first, as Source does. Item is tested before slot where it
// decides the place: board item 1 gives "snow", while board item 2 gives "cup". What is left over,
// such as orb item 3, gives "pass".
std::string_view SkyWardrobeView::SourceKey(int32_t slot, int32_t item) {
    if (item == 5) return slot == HarborWardrobe::Title ? "return" : "checkin";
    if (slot == HarborWardrobe::Title) return "cup";
    if (item == 1) return "snow";
    if (slot == HarborWardrobe::Board || slot == HarborWardrobe::Gate || slot == HarborWardrobe::Victory) return "cup";
    return "pass";
}

// Follows the same order as Source and SourceKey, fund first, so that the words agree with where
// the button leads. A change to one of them has to be made in the other as well.
std::string SkyWardrobeView::Hint(int32_t slot, int32_t item) {
    bool gold = false;
    const int32_t level = HarborWardrobe::FundLevel(slot, item, gold);
    if (level >= 0)
        return GameLanguage::Format(gold ? "永久卡基金 · 完成 {0} 場" : "免費基金 · 完成 {0} 場",
                                    HarborWardrobe::Goal(level));
    if (item == 5)
        return GameLanguage::Translate(slot == HarborWardrobe::Title ? "回歸任務 · 歸航者旗幟" : "連續簽到七天");
    if (slot == HarborWardrobe::Title) {
        if (item >= 1 && item <= SkyCup::SealStages) return GameLanguage::Format("賽季累積 {0} 勝", SkyCup::Need(item));
        return GameLanguage::Translate(NoSourceYet);
    }
    if (item == 1)
        return GameLanguage::Translate(slot == HarborWardrobe::Board ? "節慶商店 · 12 枚雪晶" : "節慶商店 · 8 枚雪晶");
    // The three cup slots name rising stages: the gate needs stage 1, the board stage 2 and the
    // victory show stage 3.
    if (slot == HarborWardrobe::Gate) return GameLanguage::Format("賽季累積 {0} 勝", SkyCup::Need(1));
    if (slot == HarborWardrobe::Board) return GameLanguage::Format("賽季累積 {0} 勝", SkyCup::Need(2));
    if (slot == HarborWardrobe::Victory) return GameLanguage::Format("賽季累積 {0} 勝", SkyCup::Need(3));
    return GameLanguage::Translate("典藏通行證限定外觀");
}

// The slot is clamped first because the highest item depends on it. An old message is cleared so
// that the new item's own line shows, but a failure stays until the next Receive or Show. From the
// fund page the whole frame changes back to the cabinet; inside the cabinet the body alone is
// redrawn.
void SkyWardrobeView::Pick(int32_t slot, int32_t item) {
    caption_.clear();
    slot_ = std::clamp(slot, 0, HarborWardrobe::SlotCount - 1);
    focus_ = std::clamp(item, 0, HarborWardrobe::Last(slot_));
    if (chart_)
        Shell(false);
    else
        Draw();
}

// Redraws the preview alone, since the drawer does not depend on the hero. Stepping -1 from hero 0
// of 5 gives 4. An empty list returns early, which also avoids a division by zero.
void SkyWardrobeView::Turn(int32_t step) {
    if (heroes_.empty()) return;
    const auto count = static_cast<int32_t>(heroes_.size());
    hero_ = ((hero_ + step) % count + count) % count;
    Preview();
}

void SkyWardrobeView::Preview() {
    Node* display = display_.Get();
    if (!display) return;
    VoyagePage::Clear(*display);
    const int32_t code = PreviewCode();
    // From this slot on, the items belong to the name card, so the card itself is the preview. It
    // shows the player's own hero, whatever the arrows have chosen.
    if (slot_ >= VistaSlot) {
        const Core::Units::UnitDefinition* face = HeroAt(identityHero_);
        SkySalon::Identity(*display, player_, code, face, LookOf(face));
        return;
    }
    SkyStyle::Apply(display, code);
    // The sky follows the focused theme from 1 to 4; the plain look and item 5 have none here and
    // borrow theme 3.
    SkySalon::Vista(*display, focus_ >= 1 && focus_ <= 4 ? focus_ : 3);
    const Core::Units::UnitDefinition* hero = HeroAt(hero_);
    switch (slot_) {
    case HarborWardrobe::Orb: {
        Node& portrait = StarCourtArt::Portrait(*display, "Hero", hero, LookOf(hero), 0.205f, 0.2f, 0.795f, 0.947f);
        SkyStyle::Jewel(portrait, focus_, 1.049f);
        if (hero) portrait.AddComponent<SkyDressSpin>().Bind(hero);
        Choose(
            *display, "PreviousHero", "‹", [this] { Turn(-1); }, 0.032f, 0.37f, 0.177f, 0.61f, false, 56);
        Choose(
            *display, "NextHero", "›", [this] { Turn(1); }, 0.823f, 0.37f, 0.968f, 0.61f, false, 56);
        Words(*display, "HeroName", hero ? std::string_view(hero->DisplayName()) : std::string_view(), 38, 0.176f,
              0.023f, 0.824f, 0.194f, TextAnchor::MiddleCenter);
        break;
    }
    case HarborWardrobe::Board: {
        Node& stage = StarCourtArt::Box(*display, "Stage", 0.035f, 0.06f, 0.965f, 0.94f);
        // Five columns by three rows at this ratio keep the cells square, whatever shape the
        // showroom has.
        Node& model = StarCourtArt::Fit(StarCourtArt::Box(stage, "Model", 0, 0, 1, 1), 5.0f / 3.0f);
        Battle::RoyalBattlefieldView::BuildTrialGrid(model);
        if (heroes_.empty()) break;
        const int32_t orb = HarborWardrobe::At(code, HarborWardrobe::Orb);
        // Four sample cells, counted row by row in fives. Cell 12 is column 2 and row 2, so its
        // ball spans 0.41 to 0.59 across and about 0.679 to 0.987 up. HeroAt wraps, so a short
        // roster repeats heroes instead of running out. The balls wear the orb look from the
        // preview code, which is the equipped one while a board is being tried.
        for (const int32_t c : {2, 5, 9, 12}) {
            const auto column = static_cast<float>(c % 5);
            const auto row = static_cast<float>(c / 5);
            const Core::Units::UnitDefinition* unit = HeroAt(c + hero_);
            Node& ball =
                StarCourtArt::Portrait(model, "MiniOrb" + std::to_string(c), unit, LookOf(unit), 0.2f * column + 0.01f,
                                       row / 3 + 0.012f, 0.2f * column + 0.19f, row / 3 + 0.32f);
            SkyStyle::Jewel(ball, orb, 1.012f);
        }
        break;
    }
    case HarborWardrobe::Gate:
        SkySalon::Darken(*display, 0.056f, 0.235f, 0.944f, 0.786f);
        Battle::EnemyRoutePortal::Build("DemoStart", *display, {0.277f, 0.526f}, false, 215, true);
        Battle::EnemyRoutePortal::Build("DemoExit", *display, {0.723f, 0.526f}, true, 215, true);
        Words(*display, "Inlet", "入口", 34, 0.077f, 0.06f, 0.475f, 0.238f, TextAnchor::MiddleCenter);
        Words(*display, "Outlet", "終點", 34, 0.525f, 0.06f, 0.923f, 0.238f, TextAnchor::MiddleCenter);
        break;
    // Slots from VistaSlot on have already returned, so what arrives here is the victory show: a
    // sample result card with the focused fanfare played over it.
    default: {
        SkySalon::Darken(*display, 0, 0, 1, 1);
        Node& seal =
            StarCourtArt::Card(*display, "RewardSeal", SkyStyle::Enamel(focus_), 0.217f, 0.199f, 0.783f, 0.814f)
                .GetNode();
        Image& paper = UI::UiFactory::Panel("ResultPaper", seal, Color::White(), {0.052f, 0.065f}, {0.948f, 0.935f});
        paper.SetRaycastTarget(false);
        MetaArt::ArenaArt::Badge(paper.GetNode(), "VictoryMedal", 6, 0.1f, 0.366f, 0.9f, 0.94f);
        Words(paper.GetNode(), "VictoryInk", "勝利", 58, 0.083f, 0.064f, 0.917f, 0.372f, TextAnchor::MiddleCenter,
              Color{0, 0, 0, 1});
        Visuals::SkyFanfare::Play(*display, focus_, true);
        break;
    }
    }
}

// Builds the summary card above and the table of tracks below. A failed sync replaces the count of
// matches with the error and adds a retry button; an offline player is asked to sign in instead.
// The meter and the lifetime line are drawn in each case from the journal held.
void SkyWardrobeView::Fund(Node& body) {
    Node& ledger = StarCourtArt::Card(body, "Ledger", StarCourtArt::Jade, 0, 0.765f, 1, 1).GetNode();
    Node& vista = StarCourtArt::Box(ledger, "Vista", 0.025f, 0.055f, 0.975f, 0.937f);
    SkySalon::Vista(vista, 2);
    SkySalon::Darken(vista, 0.014f, 0.06f, 0.67f, 0.93f);

    Text& voyages = Words(vista, "Voyages", "", 40, 0.046f, 0.49f, 0.654f, 0.9f, TextAnchor::MiddleLeft);
    if (failed_) {
        voyages.SetText(SyncFailed);
    } else if (remote_) {
        const int32_t sails = journal_.Sails;
        UI::VexmoorText::Reformat(voyages, [sails] { return GameLanguage::Format("已完成 {0} 場", sails); });
    } else {
        voyages.SetText("登入後同步活動進度");
    }
    // The last level's goal fills the meter, and matches beyond it are clamped to a full bar. That
    // goal must be above zero for the division to mean anything.
    const float progress = std::clamp(static_cast<float>(journal_.Sails) /
                                          static_cast<float>(HarborWardrobe::Goal(HarborWardrobe::FundLevels - 1)),
                                      0.0f, 1.0f);
    VoyagePage::Meter(vista, "Waypoints", progress, 0.046f, 0.36f, 0.6f, 0.45f, StarCourtArt::Gilt);
    Words(vista, "Earned", journal_.Lifetime ? "永久卡已啟用" : "永久卡可補領已達成階段", 28, 0.046f, 0.079f, 0.647f,
          0.339f, TextAnchor::MiddleLeft);
    if (failed_)
        Choose(
            vista, "RetryFund", "重試", [this] { Send("visit", -1, -1); }, 0.7f, 0.23f, 0.974f, 0.75f, false, 33);

    Node& book = VoyagePage::Paper(body, "LedgerBook", 0, 0.077f, 1, 0.757f);
    VoyagePage::Note(book, "Task", "對局", 29, 0, 0.912f, 0.17f, 1, TextAnchor::MiddleCenter, false);
    VoyagePage::Note(book, "Free", "免費", 31, 0.18f, 0.912f, 0.57f, 1, TextAnchor::MiddleCenter, false);
    VoyagePage::Note(book, "Paid", "永久卡", 31, 0.583f, 0.912f, 0.994f, 1, TextAnchor::MiddleCenter, false);
    for (int32_t j = 0; j < HarborWardrobe::FundLevels; ++j) Track(book, j);

    Words(body, "Criteria", "完成有參與的連線戰鬥，投降與好友切磋不計", 24, 0.018f, 0.001f, 0.982f, 0.076f,
          TextAnchor::MiddleCenter, std::nullopt, true);
}

// Rows hang from 0.906 downwards in steps of 0.178, each 0.171 high, leaving a gap of 0.007. Level
// 0 spans 0.728 to 0.899 and level 4 spans 0.016 to 0.187. There is no space for a sixth row,
// which would start at -0.162, so more levels need a smaller step.
void SkyWardrobeView::Track(Node& book, int32_t level) {
    const float bottom = 0.906f - 0.178f * static_cast<float>(level + 1);
    Node& track = StarCourtArt::Box(book, "Track" + std::to_string(level), 0, bottom, 1, bottom + 0.171f);
    const bool highlighted = level == rewardLevel_;
    if (highlighted) StarCourtArt::Card(track, "Highlight", StarCourtArt::Gilt, -0.016f, -0.014f, 1.01f, 1.01f);
    const int32_t goal = HarborWardrobe::Goal(level);
    Text& note =
        VoyagePage::Note(track, "Goal", "{0} 場", 27, 0.01f, 0.13f, 0.161f, 0.9f, TextAnchor::MiddleCenter, true);
    UI::VexmoorText::Reformat(note, [goal] { return GameLanguage::Format("{0} 場", goal); });
    // On the gilt highlight the goal reads as a caption, in ink so that it stays legible on the gold.
    if (highlighted) StarCourtArt::Style(note, 27, true, StarCourtArt::Ink);

    // Free on the left, gold on the right. The tint tells claimable cards apart from the two track
    // colours, and the "Payday" name is what RefreshButton looks for when it locks the page.
    for (const bool gold : {false, true}) {
        const bool taken = journal_.Taken(level, gold);
        const bool ready = journal_.Ready(level, gold);
        const Color tint = ready ? StarCourtArt::Jade : gold ? GoldTrack : FreeTrack;
        const float left = gold ? 0.589f : 0.172f;
        const float right = gold ? 0.994f : 0.577f;
        UI::StarCourtMedal& card = StarCourtArt::Card(
            track, "Payday" + std::to_string(level) + "_" + (gold ? "1" : "0"), tint, left, 0.023f, right, 0.975f);
        Node& face = card.GetNode();
        const int32_t slot = HarborWardrobe::FundSlot(level, gold);
        const int32_t item = HarborWardrobe::FundItem(level, gold);
        Node& jewel = StarCourtArt::Square(face, "Jewel", 0.068f, 0.107f, 0.39f, 0.864f);
        if (slot == HarborWardrobe::Board || slot == HarborWardrobe::Card) {
            SkyStyle::Paint(jewel, "Terrace", item, {0.04f, 0.06f}, {0.96f, 0.94f}, false);
        } else if (slot == HarborWardrobe::Victory) {
            MetaArt::ArenaArt::Badge(jewel, "Victory", item == 2 ? 5 : 2, 0, 0, 1, 1);
        } else {
            SkyStyle::Jewel(jewel, item, 0.988f);
            if (slot == HarborWardrobe::Gate) SkyEnamel::On(jewel, item, SkyEnamel::Part::Gate, "Starlight");
        }
        Words(face, "Type", SkySalon::Heading(slot), 29, 0.37f, 0.47f, 0.924f, 0.922f, TextAnchor::MiddleCenter);
        // Taken comes before ready, and ready before the check for the lifetime card, so the
        // preview word appears just on gold rewards that can be neither claimed nor tried as
        // earned. A free reward not yet reached keeps the default.
        std::string_view state = "未達成";
        if (taken)
            state = "試穿";
        else if (ready)
            state = "領取";
        else if (gold && !journal_.Lifetime)
            state = "預覽";
        // The gilt "領取" stands on a dark plate: gilt on the jade card itself would not read.
        if (ready) {
            Image& plate = UI::UiFactory::Panel("ClaimPlate", face, ClaimPlate, {0.4f, 0.14f}, {0.888f, 0.494f});
            plate.SetSprite(UI::OrluneUi::PillSprite());
            plate.SetType(ImageType::Sliced);
            plate.SetRaycastTarget(false);
        }
        Words(face, "State", state, 27, 0.372f, 0.108f, 0.916f, 0.526f, TextAnchor::MiddleCenter,
              ready ? std::optional<Color>(StarCourtArt::Gilt) : std::nullopt);
        // Readiness is asked of the journal at the touch, not taken from the moment of drawing. A
        // card that cannot be claimed opens its item in the cabinet, so rewards can be tried on
        // before they are earned.
        StarCourtArt::Touch(face, [this, level, gold, slot, item] {
            if (waiting_) return;
            if (journal_.Ready(level, gold))
                Send("claim", gold ? 1 : 0, level);
            else
                Pick(slot, item);
        });
    }
}

// May be called again for another hero: the orb effect is created once on this node and then
// rebound to the new hero's id and colour. Without a hero the effect is left as it was.
void SkyDressSpin::Bind(const Core::Units::UnitDefinition* hero) {
    body_ = &GetNode();
    if (!hero) return;
    volts_ = hero->Id() == Visuals::DuelOrbArt::ElectricHero;
    if (!orb_) orb_.emplace(GetNode());
    orb_->Bind(hero->Id(), hero->ImpactColor());
}

// Does nothing until Bind has made an orb effect that reports a glint. Step takes the engine's
// unscaled clock rather than the frame's delta, so the shine keeps its pace when game time is
// slowed or paused.
void SkyDressSpin::Update(float) {
    if (!orb_ || !orb_->Glint()) return;
    orb_->Step(GetScene().GetEngine().UnscaledTime());
}

} // namespace Pelloran::Screens::Heroes
