/*
 * Shows a hero's four overclock module slots and lets the player inspect, remove, pick, compare
 * and confirm modules, each step drawn as a page into the same root node. A page clears the root
 * before it draws, so pages replace one another. Loading fills the shared context and renders the
 * slots; a slot opens Detail or Picker, Picker leads to Compare, and Commit sends the change and
 * reloads whatever the outcome. busy_ holds back navigation and further changes while a request
 * runs, while alive_ and loadRevision_ turn away late answers.
 */
#include "screens/modules/overclock_equipment_view.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/module_catalogue_view.h"
#include "screens/modules/overclock_socket_art.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Modules {

using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockModuleDefinition;
using Core::Records::OverclockLoadout;
using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

namespace {

constexpr Color EmptyMark = Color::FromBytes(255, 241, 186);
constexpr Color PressedTint = Color::FromBytes(196, 189, 174);
constexpr Color DisabledTint = Color::FromBytes(216, 216, 216);

// A server's empty message says no more than none.
std::string TextOr(const std::optional<std::string>& text, std::string_view fallback) {
    return text && !text->empty() ? *text : std::string(fallback);
}

// UTF-16 units of UTF-8 text: a code point above the basic plane takes two.
size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        // The lead byte alone gives the sequence length, so the text must be valid UTF-8 starting
        // on a character boundary. For "攻擊" the loop takes two steps of three bytes and returns 2.
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

void NoTouches(Ui::Node& node) {
    std::vector<Ui::Graphic*> graphics;
    node.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

} // namespace

// A null context is accepted and ends on the sign-in page. root_ must be set before the first
// reload, because Clear and the pages work on it.
OverclockEquipmentView* OverclockEquipmentView::Build(Ui::Node* parent,
                                                      std::shared_ptr<OverclockEquipmentContext> context) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    auto& view = parent->AddComponent<OverclockEquipmentView>();
    view.root_ = parent;
    view.context_ = std::move(context);
    view.ReloadEquipment(std::nullopt);
    return &view;
}

// Wraps an action for buttons and callbacks that may outlast the view. The weak pointer is tested
// first, so short-circuiting keeps IsDestroyed from being called on a view that no longer exists.
std::function<void()> OverclockEquipmentView::Guarded(std::function<void()> action) {
    return [this, alive = std::weak_ptr<bool>(alive_), action = std::move(action)] {
        if (!alive.expired() && !IsDestroyed() && action) action();
    };
}

void OverclockEquipmentView::Reload() { ReloadEquipment(std::nullopt); }

// Replaces the shown error before loading: nullopt clears it, while Commit passes its failure text
// so that the message survives the refresh.
void OverclockEquipmentView::ReloadEquipment(std::optional<std::string> previousError) {
    equipmentError_ = std::move(previousError);
    const int32_t revision = ++loadRevision_;
    if (!context_ || !context_->Load) {
        Clear();
        CommerceKit::CommerceUi::State(*root_, "超頻模組", "登入後管理英雄的超頻配置");
        return;
    }
    // Set before Render, so the old slots appear at once with their buttons disabled; the Render
    // after the answer enables them again.
    busy_ = true;
    if (context_->Data) {
        Render();
    } else {
        Clear();
        UI::CommunityLoadingDots::Show(*root_);
    }
    std::weak_ptr<bool> alive = alive_;
    // The context may be replaced by the time the answer comes; keep the one this load asked.
    std::shared_ptr<OverclockEquipmentContext> asked = context_;
    asked->Load([this, alive, revision, asked](std::optional<Core::Overclock::OverclockProfileData> data,
                                               std::optional<std::string> error) {
        // Only the newest load may touch the page. If load 1 is still open when load 2 starts,
        // answer 1 is dropped and busy_ stays set until answer 2 arrives.
        if (alive.expired() || IsDestroyed() || revision != loadRevision_) return;
        busy_ = false;
        const bool brought = data.has_value();
        if (brought) asked->Data = std::move(data);
        if (asked->Data) {
            // Without fresh data the older copy stays on screen under the sync message. With fresh
            // data the error is left alone, so an equip failure is still shown after its reload.
            if (!brought) equipmentError_ = TextOr(error, SyncFailedText);
            Render();
            return;
        }
        Clear();
        CommerceKit::CommerceUi::State(*root_, "無法讀取超頻", TextOr(error, "請稍後重試"),
                                       Guarded([this] { Reload(); }));
    });
}

void OverclockEquipmentView::Clear() {
    if (!root_) return;
    // Walking from the last child down keeps the remaining indices right whether or not Destroy
    // detaches a child at once. Hiding it first keeps a child whose destruction is deferred off
    // the screen.
    for (size_t i = root_->ChildCount(); i > 0; --i) {
        Ui::Node& child = root_->Child(i - 1);
        child.SetActive(false);
        child.Destroy();
    }
}

// Without data the result is an empty loadout, carrying the unit id if there is a context, so
// callers need no null check.
OverclockLoadout OverclockEquipmentView::Loadout() const {
    if (context_ && context_->Data) return context_->Data->ForUnit(context_->UnitId);
    OverclockLoadout empty;
    if (context_) empty.UnitId = context_->UnitId;
    return empty;
}

// Reads the current data afresh on each call. Null is treated as an empty slot and decides between
// Detail and Picker. Slot 3 takes the default branch, which reads just the first amplifier id.
const OverclockModuleDefinition* OverclockEquipmentView::Equipped(int32_t slot) const {
    const OverclockLoadout loadout = Loadout();
    std::string id;
    switch (slot) {
    case 0: id = loadout.AttackModuleId; break;
    case 1: id = loadout.BreachModuleId; break;
    case 2: id = loadout.UniversalModuleId; break;
    default:
        if (!loadout.AmplifierModuleIds.empty()) id = loadout.AmplifierModuleIds.front();
        break;
    }
    return id.empty() ? nullptr : OverclockCatalog::Find(id);
}

void OverclockEquipmentView::Render() {
    Clear();
    OverclockSocketArt::Chart(*root_);
    for (int32_t i = 0; i < 4; ++i) {
        const std::string id = SlotIds[static_cast<size_t>(i)];
        const bool amplifier = i == 3;
        // Fractions of the root: slots 0 to 2 start at 0.035, 0.347 and 0.659 in a row from 0.53
        // to 0.85, and the amplifier sits below from 0.08 to 0.40. DrawChart repeats the resulting
        // centres, such as 0.18 for slot 0 and (0.49, 0.24) for the amplifier, so change both
        // together.
        const float left = amplifier ? 0.345f : 0.035f + 0.312f * static_cast<float>(i);
        const float right = amplifier ? 0.635f : left + 0.29f;
        const float bottom = amplifier ? 0.08f : 0.53f;
        const float top = bottom + 0.32f;
        Ui::Node& bounds = UI::UiFactory::Rect("SlotBounds_" + id, *root_, {left, bottom}, {right, top});
        Ui::Image& cardImage = UI::CrystalUi::Card("ModuleCard", bounds, {0, 0}, {1, 1}, 0);
        Ui::Node& card = cardImage.GetNode();
        // Keeps the card square: DrawSocket takes its size from the width alone and would not fit
        // an oblong card.
        auto& fit = card.GetOrAddComponent<Ui::AspectRatioFitter>();
        fit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
        fit.SetAspectRatio(1);

        const OverclockModuleDefinition* module = Equipped(i);
        const std::string grade =
            module ? std::string(MetaArt::ModulePresentationStyle::TierLetter(static_cast<int32_t>(module->Tier))) : "";
        MetaArt::ModulePresentationStyle::Frame(card, grade, amplifier);
        OverclockSocketArt& socket = OverclockSocketArt::Socket(card, i, grade);
        if (module) {
            MetaArt::ModuleArtworkView::Bind(MetaArt::ModuleArtworkView::Create(card, {0.13f, 0.13f}, {0.87f, 0.87f}),
                                             *module, false);
        } else {
            UI::OrluneUi::Label("EmptySlot", card, "＋", 72, {0, 0}, {1, 1}, EmptyMark).SetRaycastTarget(false);
        }

        // The clear panel is added last and covers the whole card, so it takes the touch. The
        // button tints the socket instead, because the panel has no visible colour to change.
        Ui::Image& tap = UI::UiFactory::Panel("Equip_" + id + "0", card, Color::Clear(), {0, 0}, {1, 1});
        auto& button = tap.GetNode().AddComponent<Ui::Button>();
        button.SetTargetGraphic(&socket);
        Ui::ColorBlock colors = button.Colors();
        colors.highlightedColor = Color::White();
        colors.selectedColor = Color::White();
        colors.pressedColor = PressedTint;
        colors.disabledColor = DisabledTint;
        colors.fadeDuration = 0.065f;
        button.SetColors(colors);
        button.SetInteractable(!busy_);
        button.AddClickListener(Guarded([this, i] {
            if (Equipped(i))
                Detail(i);
            else
                Picker(i);
        }));

        // The name takes the strip above its card, 0.85 to 0.95 in the top row. Plaque then puts
        // its art beneath the label and restyles the text.
        Ui::Text& name = UI::OrluneUi::Label("SlotName", *root_, Titles[static_cast<size_t>(i)], 29, {left, top},
                                             {right, bottom + 0.42f});
        OverclockSocketArt::Plaque(name, i);
    }
    if (equipmentError_ && !equipmentError_->empty())
        UI::OrluneUi::Label("EquipmentError", *root_, *equipmentError_, 22, {0.02f, 0}, {0.98f, 0.085f});
}

void OverclockEquipmentView::Detail(int32_t slot) {
    if (busy_) return;
    Clear();
    const size_t i = static_cast<size_t>(std::clamp(slot, 0, 3));
    Ui::Node& content = DetailPage(Titles[i], Guarded([this] { Render(); }));
    Describe(content, "目前裝備", Equipped(slot));
    UI::OrluneUi::Button("ReplaceModule", *root_, "更換", {0.52f, 0.012f}, {0.96f, 0.13f},
                         Guarded([this, slot] { Picker(slot); }), true, 27);
    // Removing is a commit with an empty module id, so it is offered only when the slot holds
    // something.
    if (Equipped(slot)) {
        const std::string id = SlotIds[i];
        UI::OrluneUi::Button("Remove_" + id + "0", *root_, "卸下", {0.04f, 0.012f}, {0.48f, 0.13f},
                             Guarded([this, id] { Commit(id, "", 0); }), false, 25);
    }
    Summary(content);
}

void OverclockEquipmentView::Picker(int32_t slot) {
    if (busy_) return;
    Clear();
    const size_t i = static_cast<size_t>(std::clamp(slot, 0, 3));
    Ui::Node& host = UI::UiFactory::Rect("ModulePicker", *root_, {0, 0}, {1, 1});
    ModuleCatalogueContext picker;
    if (context_) {
        picker.Data = context_->Data;
        picker.UnitId = context_->UnitId;
    }
    picker.OnlyOwned = true;
    picker.Amplifier = i == 3;
    // The cast relies on OverclockSlot numbering the slots in the same order as SlotIds.
    picker.Slot = static_cast<Core::Overclock::OverclockSlot>(i);
    if (const OverclockModuleDefinition* current = Equipped(slot)) picker.CurrentId = current->Id;
    std::weak_ptr<bool> alive = alive_;
    // Select carries an argument, which Guarded cannot pass on, so the same lifetime check is
    // written out here.
    picker.Select = [this, alive, slot](const std::string& id) {
        if (!alive.expired() && !IsDestroyed()) Compare(slot, id);
    };
    // Goes back to the page the slot itself would open from: a filled slot was reached through
    // Detail, an empty one straight from the chart.
    picker.Back = Guarded([this, slot] {
        if (Equipped(slot))
            Detail(slot);
        else
            Render();
    });
    ModuleCatalogueView::Build(&host, &picker);
}

void OverclockEquipmentView::Compare(int32_t slot, const std::string& candidateId) {
    if (busy_) return;
    Clear();
    const std::string id = SlotIds[static_cast<size_t>(std::clamp(slot, 0, 3))];
    Ui::Node& content = DetailPage("更換裝備", Guarded([this, slot] { Picker(slot); }));
    Describe(content, "目前裝備", Equipped(slot));
    Describe(content, "更改裝備", OverclockCatalog::Find(candidateId));
    Summary(content);
    // Both ids are captured as copies, since the button is pressed after this call's reference
    // parameter may be gone.
    UI::OrluneUi::Button("ConfirmEquipment", *root_, "確認更換", {0.24f, 0.012f}, {0.76f, 0.13f},
                         Guarded([this, id, candidateId] { Commit(id, candidateId, 0); }), true, 27);
}

// Sends one change at a time. The current page stays visible with its buttons disabled, and busy_
// remains set through the reload that follows the answer.
void OverclockEquipmentView::Commit(const std::string& slot, const std::string& moduleId, int32_t index) {
    if (busy_ || !context_ || !context_->Equip) return;
    busy_ = true;
    std::vector<Ui::Button*> buttons;
    root_->GetComponentsInChildren(buttons, true);
    for (Ui::Button* button : buttons) button->SetInteractable(false);
    std::weak_ptr<bool> alive = alive_;
    // Held by a shared pointer so that copies of the callback see the same flag.
    auto answered = std::make_shared<bool>(false);
    context_->Equip(slot, moduleId, index, [this, alive, answered](bool ok, std::optional<std::string> error) {
        // A second answer to the same change would start a reload nobody asked for.
        if (*answered || alive.expired() || IsDestroyed()) return;
        *answered = true;
        // A refused change reloads too, so the page shows the loadout as it now stands next to the
        // failure text.
        if (ok)
            ReloadEquipment(std::nullopt);
        else
            ReloadEquipment(TextOr(error, EquipFailedText));
    });
}

// Splits the root into a header from 0.89 up and a scrolling body from 0.15 to 0.88. The strip
// below is left for the caller's action buttons, which end at 0.13.
Ui::Node& OverclockEquipmentView::DetailPage(std::string_view title, std::function<void()> back) {
    UI::OrluneUi::Label("PageTitle", *root_, title, 32, {0.25f, 0.89f}, {0.96f, 0.99f});
    UI::OrluneUi::Button("BackToSlots", *root_, "返回", {0.02f, 0.89f}, {0.23f, 0.99f}, std::move(back), false, 24);
    Ui::Node& body = UI::UiFactory::Rect("DetailBody", *root_, {0.01f, 0.15f}, {0.99f, 0.88f});
    return CommerceKit::CommerceUi::ScrollContent(body, "EquipmentDetails", true);
}

float OverclockEquipmentView::CardHeight(std::string_view body) {
    size_t lines = 0;
    for (size_t start = 0;;) {
        const size_t end = body.find('\n', start);
        const std::string_view line = body.substr(start, end == std::string_view::npos ? body.npos : end - start);
        // Rounds up to whole rows of 17 units, and a blank line still takes one. A line of 17
        // gives 1 row and a card of 146; a line of 18 gives 34 / 17 = 2 rows and 188.
        lines += std::max<size_t>(1, (Utf16Length(line) + 16) / 17);
        if (end == std::string_view::npos) break;
        // After a trailing newline start equals the size, which substr accepts; the empty rest
        // then counts as one more row.
        start = end + 1;
    }
    return 104.0f + 42.0f * static_cast<float>(lines);
}

// Adds one card to the scroll content. The parts of a filled heading are translated one by one
// before joining, because the tier and name make the joined text different for each module.
void OverclockEquipmentView::Describe(Ui::Node& content, std::string_view title,
                                      const OverclockModuleDefinition* module) {
    std::string body, heading;
    if (module) {
        body = MetaArt::ModulePresentationStyle::Description(module->Description, module->Id);
        heading = UI::GameLanguage::Translate(title) + " · " +
                  std::string(MetaArt::ModulePresentationStyle::TierLetter(static_cast<int32_t>(module->Tier))) + " " +
                  UI::GameLanguage::Translate(module->Name);
    } else {
        body = "未裝備";
        heading = std::string(title);
    }
    Info(content, heading, body, CardHeight(body));
}

// The height goes to the layout as a preference, and the text is placed inside it by offsets from
// the card's edges.
Ui::Node& OverclockEquipmentView::Info(Ui::Node& parent, std::string_view title, std::string_view body, float height) {
    Ui::Node& card = UI::CrystalUi::Card("ModuleCard", parent, {0, 0}, {1, 1}, 0).GetNode();
    card.GetOrAddComponent<Ui::LayoutElement>().SetPreferredHeight(height);
    Ui::Text& heading = UI::OrluneUi::Label("Title", card, title, 29, {0.045f, 1}, {0.96f, 1}, std::nullopt,
                                            Ui::TextAnchor::MiddleLeft);
    heading.Transform().SetOffsets({0, -60}, {0, -12});
    Ui::Text& description = UI::OrluneUi::Label("Description", card, body, 24, {0.045f, 0}, {0.96f, 1}, std::nullopt,
                                                Ui::TextAnchor::MiddleLeft);
    // The offsets take 78 from the card's height, so a one-row card of 146 leaves 68 for text.
    // What does not fit is truncated, so changes to font size or margins must be matched in
    // CardHeight.
    description.Transform().SetOffsets({0, 14}, {0, -64});
    description.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    description.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
    NoTouches(card);
    return card;
}

// Lists slots 0 to 2 under the details; the amplifier is not part of this list.
void OverclockEquipmentView::Summary(Ui::Node& content) {
    Ui::Node& row = CommerceKit::GrowthJourneyArtwork::Space(content, "EquipmentSummary", 65);
    UI::OrluneUi::Label("SummaryTitle", row, "已裝備模組效果", 30, {0, 0}, {1, 1});
    for (int32_t s = 0; s < 3; ++s) Describe(content, Titles[static_cast<size_t>(s)], Equipped(s));
}

} // namespace Pelloran::Screens::Modules
