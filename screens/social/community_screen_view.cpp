/*
 * Builds the community screen in one of two layouts, the trophy leaderboard or friends with player
 * search, from one page of data, an optional message and the host's callbacks. Build places the
 * summary, the search and shortcut buttons where needed, the status strip, the list and the pager.
 * Whether data and message are present then decides if the list area shows rows, an empty state,
 * an error or loading dots. Values needed after the build are copied into the handlers and text
 * makers, so the page data may go away once Build returns. The status label is handed back to the
 * caller.
 */
#include "screens/social/community_screen_view.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Social {

using namespace Platform::Canvas;
using Core::Online::CommunityPageData;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

constexpr int Plain = 0, Violet = 1, Golden = 2;
constexpr Color FieldFace{0.97f, 1, 1, 1};
constexpr Color FieldRim{0.32f, 0.71f, 0.85f, 0.65f};
constexpr Color FieldSelection{0.23f, 0.71f, 1, 0.25f};

// Empty text is blank as well, since there is no character to fail the test. The bytes are taken
// as unsigned because isspace must not be given a negative value, which UTF-8 bytes could become
// as plain char.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// No query, an empty one and one of spaces all mean that nobody is searching.
bool HasQuery(const std::optional<std::string>& query) { return query && !Blank(*query); }

// A label in the kit's look whose text is made again after each language change.
Text& Formatted(Node& parent, std::string name, std::function<std::string()> make, float size, Vector2 min, Vector2 max,
                Color colour, TextAnchor alignment) {
    // The maker runs once here for the first text and is moved away on the next line, so the two
    // calls can't change places. It runs again later and must own whatever it captures.
    Text& label = OrluneUi::Label(std::move(name), parent, make(), size, min, max, colour, alignment);
    UI::VexmoorText::Reformat(label, std::move(make));
    return label;
}

Text& Fixed(Node& parent, std::string name, std::string_view source, float size, Vector2 min, Vector2 max, Color colour,
            TextAnchor alignment) {
    return OrluneUi::Label(std::move(name), parent, source, size, min, max, colour, alignment);
}

Text& Bold(Text& text) {
    text.SetFontStyle(FontStyle::Bold);
    return text;
}

Button& PageButton(Node& root, std::string name, std::string_view title, Vector2 min, Vector2 max,
                   std::function<void()> action, int style, bool available) {
    // The button is created in its normal look first; PresentAvailability then tones it down if it
    // can't be used.
    Button& button = CrystalUi::Button(std::move(name), root, title, min, max, std::move(action), style, 27);
    CommunityScreenView::PresentAvailability(button, available);
    return button;
}

// The match is exact, including case. Any other value, an empty one included, gives the prompt to
// view the player.
std::string_view RelationshipText(std::string_view relationship) {
    if (relationship == "Self") return "我";
    if (relationship == "Friend") return "好友";
    if (relationship == "Received") return "待接受";
    if (relationship == "Sent") return "已申請";
    return "查看 ›";
}

std::string DetailsText(const CommunityScreenView::Player& player) {
    std::string text = GameLanguage::Format("獎盃 {0:N0}　勝場 {1:N0}", player.Trophies, player.VersusWins);
    // The short number tells strangers with the same name apart, and is also shown while a request
    // is sent or received. Friends and the player's own row get the first line alone.
    if (player.Relationship != "Friend" && player.Relationship != "Self")
        text += "\n" + GameLanguage::Format("編號 {0}", CommunityScreenView::ShortId(player.PlayerId));
    return text;
}

std::string MyRankText(const std::optional<CommunityScreenView::Player>& me, bool loading) {
    if (me)
        return GameLanguage::Format("我的排名 #{0}　獎盃 {1:N0}　勝場 {2:N0}", me->Rank, me->Trophies, me->VersusWins);
    // The line stays empty during loading; the general prompt appears once loading has ended
    // without a record of the player's own.
    return loading ? std::string() : GameLanguage::Translate("查看玩家資料，認識新的隊友");
}

// The light list that scrolls the rows by their preferred heights.
Node& PlayerList(Node& root, bool ranking) {
    // The list ends lower in the friends layout, at 0.566 instead of 0.675, to leave room for the
    // search card and the two buttons above it.
    Node& list = UI::UiFactory::Rect("CommunityList", root, {0.025f, 0.115f}, {0.975f, ranking ? 0.675f : 0.566f});
    Node& content = CommerceKit::CommerceUi::ScrollContent(list, "CommunityScroll", true);
    // Relies on the scroll content carrying a vertical layout group; the pointer is used without a
    // test.
    auto* layout = content.GetComponent<VerticalLayoutGroup>();
    layout->SetSpacing(16);
    layout->SetPadding({9, 9, 10, 20});
    return content;
}

} // namespace

// Data settles the matter even if a message comes with it. Without data, a missing or blank
// message or one that begins with the loading prefix means still loading, while any other message
// means the load has ended without a page.
bool CommunityScreenView::Loading(const CommunityPageData* data, const std::optional<std::string>& message) {
    if (data) return false;
    return !message || Blank(*message) || message->starts_with(LoadingPrefix);
}

int32_t CommunityScreenView::PageCount(int32_t total) {
    // Rounds up and never goes below one page: a total of 0 gives 1, PageSize gives 1 and PageSize
    // + 1 gives 2. The sum is made in 64 bits because a total near the 32-bit limit would
    // overflow.
    return static_cast<int32_t>(std::max<int64_t>(1, (static_cast<int64_t>(total) + PageSize - 1) / PageSize));
}

std::string CommunityScreenView::ShortId(std::string_view playerId) {
    // Eight characters, never a split one.
    size_t start = playerId.size();
    // Walks back from the end one character at a time. Bytes of the form 10xxxxxx continue a UTF-8
    // character, so the inner loop goes on to its first byte and a three-byte character counts
    // once. "abc0123456789" gives "23456789", and an id of up to eight characters comes back
    // whole.
    for (int kept = 0; start > 0 && kept < 8; ++kept) {
        --start;
        while (start > 0 && (static_cast<unsigned char>(playerId[start]) & 0xC0) == 0x80) --start;
    }
    return std::string(playerId.substr(start));
}

// The target's colour is set both ways, but texts are only ever changed to the muted colour. Call
// it on a newly built button, whose texts still have their own colour.
void CommunityScreenView::PresentAvailability(Button& button, bool available) {
    button.SetInteractable(available);
    if (Graphic* target = button.TargetGraphic()) target->SetColor(available ? Color::White() : OrluneUi::Disabled());
    if (available) return;
    std::vector<Text*> texts;
    button.GetNode().GetComponentsInChildren(texts, true);
    for (Text* text : texts) text->SetColor(OrluneUi::Muted());
}

Text& CommunityScreenView::Build(Node& root, bool ranking, std::optional<std::string> query,
                                 const CommunityPageData* data, std::optional<std::string> message,
                                 std::function<void(const std::string&)> search, std::function<void(int32_t)> page,
                                 PlayerAction select, std::function<void()> friends, std::function<void()> refresh,
                                 std::function<void()> openLeaderboard, PlayerAction invite) {
    const bool loading = Loading(data, message);
    // True after a failed load too, so the friends button works again as soon as loading has
    // stopped.
    const bool available = !loading;

    Node& summary = OrluneUi::Card("CommunitySummary", root, {0.035f, ranking ? 0.82f : 0.86f}, {0.965f, 0.975f});
    UI::LobbyChrome::Icon(summary, UI::LobbyIcon::Trophy, {0.025f, 0.2f}, {0.16f, 0.83f});
    Bold(Fixed(summary, "CommunityHeading", ranking ? "獎盃排行榜" : "好友與玩家", 31, {0.19f, 0.6f}, {0.96f, 0.92f},
               CrystalUi::Ink(), TextAnchor::MiddleLeft));
    // The player's own record is copied into the maker, because the text is made again after a
    // language change, when the data pointer may no longer be valid.
    Formatted(
        summary, "MyRank", [me = data ? data->Me : std::nullopt, loading] { return MyRankText(me, loading); }, 26,
        {0.19f, ranking ? 0.36f : 0.17f}, {0.96f, ranking ? 0.6f : 0.58f}, CrystalUi::Ink(), TextAnchor::MiddleLeft);

    // The status strip sits right above the list. The leaderboard uses these values; the friends
    // layout lowers them to 0.574 and 0.619, below the button row that starts at 0.625.
    float plateBottom = 0.684f, plateTop = 0.729f;
    if (!ranking) {
        BuildSearch(root, query, search, loading);
        PageButton(
            root, "FriendList", "好友／申請", {0.04f, 0.625f}, {0.49f, 0.685f},
            [friends] {
                if (friends) friends();
            },
            Violet, available);
        // Stays usable during loading, unlike the friends button beside it, since it is passed
        // true.
        PageButton(
            root, "FriendsLeaderboard", "排行榜", {0.51f, 0.625f}, {0.96f, 0.685f},
            [openLeaderboard] {
                if (openLeaderboard) openLeaderboard();
            },
            Golden, true);
        plateBottom = 0.574f;
        plateTop = 0.619f;
    } else {
        Fixed(summary, "TrophyRules", "勝利 +30～40 杯　敗北 −22～28 杯　最低 0 杯", 23, {0.19f, 0.09f}, {0.96f, 0.34f},
              CrystalUi::MutedInk(), TextAnchor::MiddleLeft);
        Fixed(root, "RankingListHeading", "玩家排名", 29, {0.05f, 0.737f}, {0.62f, 0.798f}, CrystalUi::Ink(),
              TextAnchor::MiddleLeft);
    }

    Image& plate = Battle::OverclockOpeningSelectionView::Plate("PlayerCountFrame", root, {0.04f, plateBottom},
                                                                {0.96f, plateTop}, Color::White());
    // The strip is hidden during loading, but the label in it is still built because Build must
    // return it.
    plate.GetNode().SetActive(available);
    // Later choices override earlier ones. The text starts blank, a message goes before the player
    // count, and an empty page replaces both: a message that arrives with zero players is not
    // shown here.
    std::function<std::string()> statusText = [] { return std::string(); };
    if (available && message)
        statusText = [text = *message] { return GameLanguage::Translate(text); };
    else if (available && data)
        statusText = [total = data->Total] { return GameLanguage::Format("共 {0:N0} 位玩家", total); };
    const bool empty = data && data->Players.empty();
    if (empty)
        statusText = [source = ranking ? "目前沒有排名資料"
                                       : (HasQuery(query) ? "沒有符合的搜尋結果" : "還沒有好友或申請")] {
            return GameLanguage::Translate(source);
        };
    Text& status = Formatted(plate.GetNode(), std::string(StatusName), std::move(statusText), 24, {0.035f, 0.04f},
                             {0.965f, 0.96f}, CrystalUi::Ink(), TextAnchor::MiddleCenter);
    // The plate is pale paper: the line is printed on it to read.
    UI::VexmoorText::PrintOnPaper(status);

    Node& content = PlayerList(root, ranking);
    // Climbs from the content to the node two levels up, so this depends on how ScrollContent
    // nests its nodes. The state cards and dots go there, outside the layout that would stack them
    // as rows.
    Node& area = *content.Parent()->Parent();
    // The leaderboard passes no invite action, so friends in it get a plain badge instead of an
    // invite button.
    if (data)
        for (const Player& player : data->Players) BuildPlayer(content, player, select, ranking ? nullptr : invite);
    // Loading implies that there is no data, so at most one of these branches runs, and none does
    // when the page has players.
    if (empty)
        BuildEmptyState(area, ranking, query);
    else if (!data && !loading)
        BuildError(area, message, refresh);
    else if (loading)
        UI::CommunityLoadingDots::Show(area);

    // Pages count from 0 in the data and the callbacks but from 1 in the label, so page 0 reads "1
    // / ...". A negative page is treated as the first.
    const int32_t current = data ? std::max(0, data->Page) : 0;
    const int64_t total = data ? data->Total : 0;
    PageButton(
        root, "PreviousCommunityPage", "上一頁", {0.04f, 0.025f}, {0.32f, 0.09f},
        [page, current] {
            if (page) page(current - 1);
        },
        Plain, data && current > 0);
    Text& label = OrluneUi::Label("CommunityPage", root,
                                  data ? std::to_string(current + 1) + " / " + std::to_string(PageCount(data->Total))
                                       : std::string(),
                                  27, {0.34f, 0.025f}, {0.66f, 0.09f}, CrystalUi::Ink(), TextAnchor::MiddleCenter);
    UI::VexmoorText::Literal(label);
    // There is a next page only if players remain after this one: on page 0, a total equal to
    // PageSize disables the button and one more player enables it. The product is taken in 64 bits
    // so a large page number can't overflow.
    PageButton(
        root, "NextCommunityPage", "下一頁", {0.68f, 0.025f}, {0.96f, 0.09f},
        [page, current] {
            if (page) page(current + 1);
        },
        Plain, data && (static_cast<int64_t>(current) + 1) * PageSize < total);
    return status;
}

Node& CommunityScreenView::BuildSearch(Node& root, std::optional<std::string> query,
                                       std::function<void(const std::string&)> search, bool loading) {
    Node& card = OrluneUi::Card("CommunitySearchPanel", root, {0.035f, 0.7f}, {0.965f, 0.84f});
    Bold(Fixed(card, "SearchHeading", "尋找玩家", 29, {0.04f, 0.64f}, {0.96f, 0.92f}, CrystalUi::Ink(),
               TextAnchor::MiddleLeft));

    Image& panel = UI::UiFactory::Panel("FriendSearchInput", card, FieldFace, {0.04f, 0.13f}, {0.7f, 0.56f});
    UI::UnitCollectionVisualAssets::ApplyRounded(panel);
    UI::UiFactory::AddOutline(panel, FieldRim, {1, -1});
    Text& typed = UI::UiFactory::Text("Text", panel.GetNode(), "", 27, CrystalUi::Ink(), TextAnchor::MiddleLeft,
                                      {0.055f, 0.08f}, {0.945f, 0.92f});
    // A query is shown literally and not read as markup.
    typed.SetRichText(false);
    typed.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    Text& placeholder =
        UI::UiFactory::Text("Placeholder", panel.GetNode(), "好友名稱或玩家 ID", 24, CrystalUi::MutedInk(),
                            TextAnchor::MiddleLeft, {0.055f, 0.08f}, {0.945f, 0.92f});
    GameLanguage::FitLine(placeholder, 18);
    auto& input = panel.GetNode().AddComponent<InputField>();
    input.SetTargetGraphic(&panel);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&placeholder);
    UI::VexmoorText::SynchronizeInput(input);
    // The field is pale: what is typed, its hint and the caret are printed in the paper's ink.
    UI::VexmoorText::PrintOnPaper(typed);
    UI::VexmoorText::PrintOnPaper(placeholder);
    // The colour is read back after PrintOnPaper so that the hint keeps the paper's ink and just
    // its opacity changes.
    Color hint = placeholder.GetColor();
    hint.a = 0.8f;
    placeholder.SetColor(hint);
    input.SetCharacterLimit(QueryLimit);
    input.SetContentType(InputField::ContentType::Standard);
    input.SetLineType(InputField::LineType::SingleLine);
    // Taken from the typed text after its ink has been set; fetched earlier, the caret would keep
    // the previous colour.
    input.SetCaretColor(typed.GetColor());
    input.SetSelectionColor(FieldSelection);
    // Puts the current query back after a rebuild without raising a change event.
    input.SetTextWithoutNotify(query.value_or(std::string()));
    input.SetInteractable(!loading);

    // The field is held by reference and tested at the press, since it may be gone by then. Its
    // text is passed on as it stands, blank included.
    Button& go = CrystalUi::Button(
        "SearchPlayers", card, "搜尋", {0.73f, 0.13f}, {0.96f, 0.56f},
        [search, field = Ref<InputField>(&input)] {
            if (search && field.Get()) search(field->GetText());
        },
        Golden, 28);
    PresentAvailability(go, !loading);
    return card;
}

// Builds one row. The whole player is copied into each handler, so a row still reports the right
// one after the page data is released.
Node& CommunityScreenView::BuildPlayer(Node& parent, const Player& player, PlayerAction select, PlayerAction invite) {
    const bool self = player.Relationship == "Self";
    Node& card = OrluneUi::Card("Player_" + player.PlayerId, parent, {0, 1}, {1, 1},
                                self ? OrluneUi::Gold() : OrluneUi::Border());
    // The card's anchors give it no height of its own; the layout group takes it from this value.
    card.AddComponent<LayoutElement>().SetPreferredHeight(RowHeight);
    auto* face = card.GetComponent<Image>();
    auto& button = card.AddComponent<Button>();
    button.SetTargetGraphic(face);
    button.SetNavigation(Selectable::Navigation::None);
    // The opaque states whiten their target; the card keeps its own face.
    const Color faceColour = face->GetColor();
    CrystalUi::OpaqueStates(button);
    face->SetColor(faceColour);
    button.AddClickListener([select, player] {
        Audio::GameAudioService::PlayUiClick();
        if (select) select(player);
    });

    // A negative rank is shown as "#0".
    Text& rank = OrluneUi::Label("Rank", card, "#" + std::to_string(std::max(0, player.Rank)), 29, {0.025f, 0.24f},
                                 {0.17f, 0.79f}, CrystalUi::Ink(), TextAnchor::MiddleCenter);
    UI::VexmoorText::Literal(rank);
    rank.SetBestFit(true, 20, 29);

    // A player without a name gets a general word. That word is the screen's own text, so it isn't
    // marked literal below.
    const bool named = !player.DisplayName.empty();
    Text& name =
        Bold(OrluneUi::Label("Name", card, named ? GameLanguage::PlayerName(player.DisplayName) : std::string("玩家"),
                             31, {0.19f, 0.54f}, {0.74f, 0.88f}, CrystalUi::Ink(), TextAnchor::MiddleLeft));
    // What the player typed is shown as typed.
    if (named) UI::VexmoorText::Literal(name);
    // The name is chosen by the player, so markup in it must appear as plain characters.
    name.SetRichText(false);
    name.SetBestFit(true, 24, 31);

    Text& details = Formatted(
        card, "Details", [player] { return DetailsText(player); }, 23, {0.19f, 0.1f}, {0.75f, 0.51f},
        CrystalUi::MutedInk(), TextAnchor::MiddleLeft);
    details.SetRichText(false);

    // A friend's row offers an invite button if the host handles invites. An empty InviteId means
    // none is open; otherwise the title names the kind, where "coop" is the cooperative one and
    // any other mode reads as a sparring match. All other rows show a badge.
    if (player.Relationship == "Friend" && invite) {
        const bool invited = !player.InviteId.empty();
        const std::string_view title = !invited ? "邀請" : (player.InviteMode == "coop" ? "合作邀請" : "切磋邀請");
        CrystalUi::Button(
            "FriendOffer", card, title, {0.749f, 0.17f}, {0.98f, 0.83f}, [invite, player] { invite(player); },
            invited ? Violet : Golden, 27);
    } else {
        const int style = player.Relationship == "Received" ? Golden : Plain;
        Image& badge = CrystalUi::Card("RelationshipBadge", card, {0.775f, 0.3f}, {0.97f, 0.7f}, style);
        // Lets a tap on the badge reach the row's own button.
        badge.SetRaycastTarget(false);
        Text& relation = Fixed(badge.GetNode(), "Relationship", RelationshipText(player.Relationship), 24,
                               {0.035f, 0.08f}, {0.965f, 0.92f}, CrystalUi::InkOn(style), TextAnchor::MiddleCenter);
        relation.SetBestFit(true, 16, 24);
    }
    return card;
}

Node& CommunityScreenView::BuildError(Node& area, std::optional<std::string> message, std::function<void()> refresh) {
    Node& card = OrluneUi::Card("CommunityErrorState", area, {0.065f, 0.2f}, {0.935f, 0.84f});
    UI::LobbyChrome::Icon(card, UI::LobbyIcon::Coop, {0.37f, 0.61f}, {0.63f, 0.9f});
    // The sign-in case is recognised by a word in the message itself, so rewording that message
    // changes which card appears. The test needs the untranslated source text.
    const bool login = message && message->find("登入") != std::string::npos;
    Fixed(card, "StateTitle", login ? "登入後查看玩家" : "暫時無法載入", 30, {0.06f, 0.43f}, {0.94f, 0.63f},
          CrystalUi::Ink(), TextAnchor::MiddleCenter);
    // The status strip above already carries a sign-in message: the card says what waits behind it.
    std::string detail = message && !message->empty() ? *message : std::string("請稍後再試。");
    if (login) detail = std::string(SignedOutDetail);
    Fixed(card, "StateDetail", detail, 24, {0.07f, 0.24f}, {0.93f, 0.44f}, CrystalUi::MutedInk(),
          TextAnchor::MiddleCenter);
    // The sign-in card gets no reload button, nor does any error card when the host gives no
    // refresh action.
    if (!login && refresh)
        CrystalUi::Button("RetryCommunity", card, "重新載入", {0.26f, 0.05f}, {0.74f, 0.22f}, refresh, Golden, 27);
    return card;
}

Node& CommunityScreenView::BuildEmptyState(Node& area, bool ranking, const std::optional<std::string>& query) {
    Node& card = OrluneUi::Card("CommunityEmptyState", area, {0.065f, 0.24f}, {0.935f, 0.83f});
    UI::LobbyChrome::Icon(card, ranking ? UI::LobbyIcon::Trophy : UI::LobbyIcon::Coop, {0.34f, 0.55f}, {0.66f, 0.91f});
    // These defaults serve the leaderboard. The friends layout replaces them with one of two
    // texts, depending on whether a search found nothing or none was made. The views refer to
    // string literals, which stay valid.
    std::string_view title = "等待新的挑戰者", detail = "完成對戰後，就能在這裡查看排名。";
    if (!ranking && !HasQuery(query)) {
        title = "一起尋找新隊友";
        detail = "在上方輸入名稱或玩家 ID，\n查看玩家並送出好友申請。";
    } else if (!ranking) {
        title = "沒有找到這位玩家";
        detail = "確認名稱或玩家 ID 後，\n再試一次搜尋。";
    }
    Fixed(card, "StateTitle", title, 31, {0.06f, 0.34f}, {0.94f, 0.55f}, CrystalUi::Ink(), TextAnchor::MiddleCenter);
    Fixed(card, "StateDetail", detail, 25, {0.07f, 0.08f}, {0.93f, 0.34f}, CrystalUi::MutedInk(),
          TextAnchor::MiddleCenter);
    return card;
}

} // namespace Pelloran::Screens::Social
