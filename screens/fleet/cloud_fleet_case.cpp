// The display case of the public profile, the friend messenger and the spectating consent.
#include <string>

#include "platform/canvas/text.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/fleet/fleet_page_parts.h"
#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Fleet {

using namespace Platform::Canvas;
using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using MetaArt::FleetArtwork;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

// Tint for a keepsake the player does not own: greyish and about a third opaque, so the piece
// stays visible but is easy to tell from the owned ones.
constexpr Platform::Color Unowned{0.38f, 0.38f, 0.34f, 0.36f};

} // namespace

// Two touches prepare an order: a shelf slot sets position_, a keepsake sets pick_, and both
// simply redraw. Nothing is sent until one of the two buttons at the bottom calls Attempt with
// these values. position_ and pick_ count from 0, while the ids on the shelf count from 1, hence
// the steps of one below.
void CloudFleetView::DrawDisplay(Node& page) {
    const FleetDeck& deck = Deck();
    Node& cabinet = VoyagePage::Paper(page, "Cabinet", 0.022f, 0.092f, 0.978f, 0.995f);
    Parts::Ink(cabinet, "Arrange", "選擇位置，再點選藏品", 31, 0.018f, 0.895f, 0.662f, 0.992f, TextAnchor::MiddleLeft);
    StarCourtArt::Action(
        cabinet, "ViewPermission", "觀戰設定", [this] { Move(Tab::Privacy); }, 0.68f, 0.905f, 0.988f, 0.996f, 26,
        false);

    for (int32_t i = 0; i < CloudFleet::ShelfSlots; ++i) {
        // Slots sit side by side with a small gap: slot 1 runs from 0.343 to 0.656 and slot 2
        // starts at 0.671.
        const float left = 0.015f + 0.328f * static_cast<float>(i);
        const bool selected = i == position_;
        Node& slot =
            StarCourtArt::Card(cabinet, "CabinetSlot" + std::to_string(i),
                               selected ? StarCourtArt::Jade : StarCourtArt::Deep, left, 0.675f, left + 0.313f, 0.884f)
                .GetNode();
        const int32_t id = CloudFleet::PlaceAt(deck.Shelf, i);
        // An id outside 1 to Keepsakes counts as an empty slot and gets the placeholder sign, so
        // the artwork is not asked for a piece that is not in the set.
        if (id >= 1 && id <= CloudFleet::Keepsakes)
            FleetArtwork::Keep(slot, id, 0.095f, 0.176f, 0.905f, 0.94f, true);
        else
            Parts::Caption(slot, "Hole", FleetArtwork::Empty, 54, 0.025f, 0.212f, 0.975f, 0.891f,
                           TextAnchor::MiddleCenter);
        Text& title = Parts::Caption(slot, "Title", selected ? std::string("已選取") : std::to_string(i + 1), 26,
                                     0.055f, 0.005f, 0.945f, 0.236f, TextAnchor::MiddleCenter, StarCourtArt::Gilt);
        if (!selected) Parts::Literal(title);
        // Gilt alone is faint on the jade of the selected slot.
        if (selected) UI::VexmoorText::OutlineCaption(title);
        StarCourtArt::Touch(slot, [this, i, id] {
            position_ = i;
            // Selecting a slot also picks the piece it holds: id 4 gives pick 3. An id of 0 gives
            // -1, which means no piece is chosen.
            pick_ = id - 1;
            message_ = nullptr;
            Render();
        });
    }

    bool anyOwned = false;
    for (int32_t k = 0; k < CloudFleet::Keepsakes; ++k) {
        // Three keepsakes to a row, filled from the top down. Piece 4 lands in column 1 of row 1:
        // left 0.351, top 0.518, bottom 0.384.
        const float left = 0.029f + 0.322f * static_cast<float>(k % 3);
        const float top = 0.657f - 0.139f * static_cast<float>(k / 3);
        Node& box = StarCourtArt::Box(cabinet, "Crafted" + std::to_string(k), left, top - 0.134f, left + 0.304f, top);
        if (k == pick_) StarCourtArt::Card(box, "PickGlow", StarCourtArt::Jade, 0, 0, 1, 1);
        const bool owned = deck.Has(k);
        anyOwned = anyOwned || owned;
        // Keep returns a pointer that may be null, so the tint is applied when there is a picture
        // and the piece is not owned.
        if (RawImage* picture = FleetArtwork::Keep(box, k + 1, 0.082f, 0.045f, 0.918f, 0.957f, false);
            picture && !owned)
            picture->SetColor(Unowned);
        Button& choose = StarCourtArt::Touch(box, [this, k] {
            pick_ = k;
            message_ = nullptr;
            Render();
        });
        choose.SetInteractable(owned);
    }

    // pick_ can be -1 after an empty slot was selected, so the range is checked before it serves
    // as an index.
    const bool chosen = pick_ >= 0 && pick_ < CloudFleet::Keepsakes;
    Parts::Ink(cabinet, "Piece",
               chosen     ? FleetArtwork::Name(pick_ + 1)
               : anyOwned ? "選擇藏品"
                          : "在星盟商店兌換藏品",
               32, 0.017f, 0.159f, 0.983f, 0.247f, TextAnchor::MiddleCenter);

    // The slot is copied for the two handlers below, so the order names the slot this drawing
    // showed.
    const int32_t slot = position_;
    const int32_t held = CloudFleet::PlaceAt(deck.Shelf, slot);
    StarCourtArt::Action(
        cabinet, "GoShop", "商店", [this] { Move(Tab::Trade); }, 0.008f, 0.029f, 0.306f, 0.143f, 28, false);
    // Taking a piece down is the same "show" order as placing one, with 0 as the id.
    Button& remove = StarCourtArt::Action(
        cabinet, "RemovePiece", "取下", [this, slot] { Attempt("show", 0, slot); }, 0.32f, 0.029f, 0.627f, 0.143f, 28,
        false);
    Gate(remove, held >= 1 && held <= CloudFleet::Keepsakes);
    const int32_t id = pick_ + 1;
    Button& set = StarCourtArt::Action(
        cabinet, "SetPiece", "擺放", [this, id, slot] { Attempt("show", id, slot); }, 0.64f, 0.029f, 0.988f, 0.143f, 32,
        true);
    // The test of chosen must come first, as it keeps Has from seeing -1. The last test blocks an
    // order that would put a piece where it already stands.
    Gate(set, chosen && deck.Has(pick_) && held != id);
}

// Messenger page for one friend, named by recipient_. Sending a medal goes through Attempt like
// other orders, while spectating is handed to the callback given to Open.
void CloudFleetView::DrawMail(Node& page) {
    const FleetDeck& deck = Deck();
    const int32_t incoming = deck.Incoming;
    Node& header = Parts::Vista(
                       page, 2, "好友信使",
                       [incoming] { return GameLanguage::Format("今日已收到　{0} / 5", incoming); }, 0.736f, 0.994f)
                       .GetNode();
    const int32_t medals = deck.Medals;
    Parts::Made(Parts::Caption(header, "Balance", "", 27, 0.057f, 0.072f, 0.416f, 0.308f, TextAnchor::MiddleLeft),
                [medals] { return GameLanguage::Format("勳章　{0}", medals); });

    Node& messenger = VoyagePage::Paper(page, "Messenger", 0.024f, 0.094f, 0.976f, 0.731f);
    FleetArtwork::Keep(messenger, 3, 0.256f, 0.563f, 0.744f, 0.989f, true);
    Parts::Literal(
        Parts::Ink(messenger, "FriendName", recipient_, 44, 0.054f, 0.464f, 0.946f, 0.576f, TextAnchor::MiddleCenter));
    Parts::Ink(messenger, "Thanks", deck.Received ? "今天已收到對方的勳章" : "贈送 1 枚勳章，不扣自己的勳章", 30,
               0.036f, 0.335f, 0.964f, 0.474f, TextAnchor::MiddleCenter, true);
    const int32_t sent = deck.GiftCount;
    Button& gift = StarCourtArt::Action(
        messenger, "Gift", "", [this] { Attempt("gift", -1, -1); }, 0.027f, 0.173f, 0.479f, 0.322f, 29, true);
    // Gave is tested before Full, so a player who has already sent today reads that, even if the
    // friend has also reached the daily limit. Otherwise the label counts the gifts sent, such as
    // 3 / 5.
    Parts::Titled(gift, deck.Gave   ? Parts::Fixed("今天已贈送")
                        : deck.Full ? Parts::Fixed("對方今天已收滿")
                                    : std::function<std::string()>(
                                          [sent] { return GameLanguage::Format("送禮　{0} / 5", sent); }));
    // At 5 gifts the label still reads 5 / 5, but the button is off.
    Gate(gift, deck.Mutual && !deck.Gave && !deck.Full && deck.GiftCount < 5);
    Button& observe = StarCourtArt::Action(
        messenger, "Observe", "好友觀戰",
        [this] {
            // Calling an empty std::function throws, so a page opened without this callback
            // ignores the tap.
            if (watch_) watch_();
        },
        0.497f, 0.173f, 0.974f, 0.322f, 30, false);
    Gate(observe, deck.Mutual);
    Parts::Ink(messenger, "Public", "雙方開放後可觀戰　·　延遲至少 20 秒", 26, 0.025f, 0.025f, 0.975f, 0.159f,
               TextAnchor::MiddleCenter, true);
}

void CloudFleetView::DrawPrivacy(Node& page) {
    const FleetDeck& deck = Deck();
    Node& privacy = VoyagePage::Paper(page, "Privacy", 0.025f, 0.13f, 0.975f, 0.952f);
    FleetArtwork::Keep(privacy, 5, 0.247f, 0.601f, 0.753f, 0.97f, true);
    Parts::Ink(privacy, "Setting", deck.Sharing ? "好友觀戰已開放" : "好友觀戰已關閉", 42, 0.032f, 0.498f, 0.968f,
               0.598f, TextAnchor::MiddleCenter);
    Parts::Ink(privacy, "Share", "兩位參戰玩家都開放後，各自的好友可以觀看雙方的棋盤、生命和擊敗數。", 30, 0.067f,
               0.345f, 0.933f, 0.499f, TextAnchor::MiddleCenter, true);
    Parts::Ink(privacy, "When", "限對戰與合作。畫面延遲至少 20 秒，可隨時停止分享。", 29, 0.068f, 0.211f, 0.932f,
               0.345f, TextAnchor::MiddleCenter, true);
    StarCourtArt::Action(
        privacy, "Keep", "返回", [this] { Back(); }, 0.033f, 0.053f, 0.438f, 0.179f, 29, false);
    const bool sharing = deck.Sharing;
    // The tap asks for the opposite of the state that was drawn: 0 stops sharing, 1 opens it.
    // Label and order use the same copied flag, so they cannot disagree.
    Button& consent = StarCourtArt::Action(
        privacy, "Consent", sharing ? "停止分享" : "下局起開放",
        [this, sharing] { Attempt("permit", sharing ? 0 : 1, -1); }, 0.452f, 0.053f, 0.965f, 0.179f, 31, true);
    // No condition of its own, but Gate still turns the button off in offline mode.
    Gate(consent, true);
}

} // namespace Pelloran::Screens::Fleet
