/*
 * Draws three cards of the harbour festival: the shared whale hunt, the tasks of a returning
 * player and the snow shop. Each card reads the player's book afresh, draws nothing without one,
 * and chooses its rows and buttons from the state it finds. Taps leave through Send for claims and
 * exchanges, play_ for matches and Back for leaving. Only the shop keeps state between draws:
 * confirmation_ holds the item awaiting a yes, and setting it before Build turns the list into the
 * confirmation page.
 */
#include <algorithm>
#include <array>
#include <string>

#include "core/festival/festival_rules.h"
#include "platform/canvas/text.h"
#include "screens/festival/harbor_festival_view.h"
#include "screens/meta_art/harbor_relic.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Festival {

namespace Ui = Platform::Canvas;
using Core::Festival::FestivalRules;
using Core::Records::MatchMode;
using MetaArt::HarborRelic;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using UiLanguage = UI::GameLanguage;

namespace {

constexpr const char* BackToHarbor = "返回星港";
// Used for the label alone; the exchange request carries the item index and no amount.
constexpr int32_t PackGold = 750;

// Indexed by task, so the order must match the bits of HomeMask and the indexes given to HomeStep
// and HomeTarget.
constexpr std::array<const char*, 3> HomeLines = {"歸航報到", "完成兩場戰鬥", "取得一場勝利"};

// Whether the snow shop's item is gone: a keepsake once paid, the gold pack once bought today.
bool Owned(const FestivalBook& book, int32_t item) {
    // Item 2 is the daily pack. Items 0 and 1 are keepsakes numbered from one, so item 0 asks for
    // keepsake 1.
    if (item == 2) return book.ShopToday;
    return book.Paid && book.Paid->Has(item + 1);
}

// The gilt state of a jade (done) row keeps the caption's dark rim so it reads on the jade.
void Rim(Ui::Node& row) {
    if (Ui::Node* state = row.FindChild("State"))
        if (Ui::Text* text = state->GetComponent<Ui::Text>()) {
            // The colour is saved before the outline call and put back after it, so the text stays
            // gilt whatever colour that call leaves.
            const Platform::Color gilt = text->GetColor();
            UI::VexmoorText::OutlineCaption(*text);
            text->SetColor(gilt);
        }
}

std::string Goods(int32_t item) {
    return item == 2 ? HarborFestivalView::Gold(PackGold)
                     : UiLanguage::Translate(HarborFestivalView::Keepsake(item + 1));
}

} // namespace

void HarborFestivalView::Whale(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;
    const auto& window = state_->Window;
    // The lead shows the player's own damage, while the meter below shows the damage of the whole
    // server.
    Lead(p, UiLanguage::Format("巡天鯨　·　個人貢獻 {0}", book->WhaleDamage));

    Ui::Node& storm = StarCourtArt::Square(p, "Storm", 0.24f, 0.438f, 0.76f, 0.838f);
    StarCourtMedal& halo =
        StarCourtArt::Medal(storm, "Halo", StarCourtMedal::Cut::Atlas, StarCourtArt::Deep, 0, 0, 1, 1, 1);
    halo.GetNode().AddComponent<UI::StarCourtMotion>().Configure(0.5f, 5, 0, 0);
    HarborRelic::Place(storm, HarborRelic::Relic::Whale, "SkyWhale", -0.084f, 0.048f, 1.084f, 0.956f, true);

    // The shared total can pass the whale's life, so it is capped to keep the meter at full.
    Meter(p, std::min(state_->SharedDamage, window.WhaleLife), window.WhaleLife, 0.339f);
    Tip(p, UiLanguage::Translate("全服合計。合作波次、擊倒數與每週首領都能造成傷害，參戰後才可領取。"));
    // The order matters: a claimed week wins over everything, and a ready reward is offered before
    // the weekend test, so this chain doesn't tie claiming to the open days.
    if (book->WhaleClaimed)
        Footer(p, UiLanguage::Translate("本週已完成"), nullptr);
    else if (Ready(static_cast<int32_t>(Core::Festival::HarborEvent::SkyWhale)))
        Footer(p, UiLanguage::Translate("領取獎勵"), [this] { Send("whale", 0, ""); });
    else if (FestivalRules::Weekend(book->Day))
        Footer(p, UiLanguage::Translate("前往合作"), [this] {
            if (play_) play_(MatchMode::Coop);
        });
    else
        Footer(p, UiLanguage::Translate("週六、日開放"), nullptr);
    Note(Spoils(1500, 4));
}

void HarborFestivalView::Return(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;
    if (!book->Returning()) {
        Lead(p, UiLanguage::Translate("歸航之禮"));
        HarborRelic::Place(p, HarborRelic::Relic::Pennant, "Flag", 0.231f, 0.337f, 0.769f, 0.828f, true);
        Tip(p, UiLanguage::Translate("連續七天未登入，下次歸航可解鎖七天專屬任務。"));
        Footer(p, UiLanguage::Translate(BackToHarbor), [this] { Back(); });
        return;
    }

    // Counts down from 7 on the day of return: with HomeSince 100 and Day 103 it shows 4, and on
    // day 106 it shows 1.
    Lead(p, UiLanguage::Format("剩餘 {0} 天　·　全數完成獲得歸航者旗幟", book->HomeSince - book->Day + 7));
    for (int32_t j = 0; j < 3; ++j) {
        // Bit j marks task j as claimed; a mask of 5 (binary 101) means tasks 0 and 2.
        const bool claimed = (book->HomeMask >> j & 1) != 0;
        const int32_t step = book->HomeStep(j), target = book->HomeTarget(j);
        const std::string id = "Home" + std::to_string(j);
        const std::string line = UiLanguage::Translate(HomeLines[static_cast<size_t>(j)]);
        // The first figure grows with the task: 400, 600, 800.
        const std::string award = Spoils(400 + 200 * j, 1);
        // Claimed is tested first because a claimed task may also have reached its target and
        // would otherwise offer its reward again.
        if (claimed)
            Rim(Strip(p, id, j, line, award, UiLanguage::Translate("已領取"), nullptr, true));
        else if (step < target)
            Strip(p, id, j, line, award, Fraction(step, target), nullptr, false);
        else
            Strip(
                p, id, j, line, award, UiLanguage::Translate("領取"), [this, j] { Send("home", j, ""); }, false);
    }
    Footer(p, UiLanguage::Translate("前往試煉"), [this] {
        if (play_) play_(MatchMode::Challenge);
    });
}

void HarborFestivalView::Shop(Ui::Node& p) {
    const FestivalBook* book = Book();
    if (!book) return;

    // A confirmation of an item bought meanwhile (here or on another device) falls back to the list.
    if (confirmation_ >= 0 && (confirmation_ > 2 || Owned(*book, confirmation_))) confirmation_ = -1;
    if (confirmation_ >= 0) {
        // A local copy lets the confirm button send the item shown on this page, even if
        // confirmation_ changes before the tap.
        const int32_t item = confirmation_;
        const int32_t cost = FestivalRules::ExchangeCost(item);
        Lead(p, Goods(item));
        if (item == 2) {
            Ui::Node& coin = StarCourtArt::Square(p, "Gold", 0.2f, 0.36f, 0.8f, 0.82f);
            UI::LobbyChrome::Icon(coin, UI::LobbyIcon::Coin, {0, 0}, {1, 1});
        } else {
            HarborRelic::Place(p, item == 0 ? HarborRelic::Relic::Winter : HarborRelic::Relic::Portal, "Preview",
                               0.151f, 0.338f, 0.849f, 0.817f, true);
        }
        Tip(p, UiLanguage::Format("消耗雪晶 ×{0}　·　餘額 {1}", cost, book->Frost));
        StarCourtArt::Action(
            p, "CancelExchange", UiLanguage::Translate("取消"), [this] { Back(); }, 0.032f, 0.021f, 0.483f, 0.16f, 32,
            false);
        // The balance is tested again on this draw, since it may differ from the one that let the
        // row be tapped. When it is short, the button is left out and only cancel remains.
        if (book->Frost >= cost)
            StarCourtArt::Action(
                p, "ConfirmExchange", UiLanguage::Translate("兌換"), [this, item] { Send("exchange", item, ""); },
                0.517f, 0.021f, 0.968f, 0.16f, 32, true);
        return;
    }

    Lead(p, UiLanguage::Format("持有雪晶　{0}", book->Frost));
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t cost = FestivalRules::ExchangeCost(i);
        const bool owned = Owned(*book, i);
        const std::string summary =
            UiLanguage::Format("雪晶 ×{0}　·　{1}", cost, UiLanguage::Translate(i == 2 ? "每日一次" : "永久外觀"));
        const std::string id = "Goods" + std::to_string(i);
        // An owned item shows as exchanged even when the balance is too low; the shortage text is
        // left for items that are neither owned nor affordable.
        if (!owned && book->Frost >= cost)
            Strip(
                p, id, i, Goods(i), summary, UiLanguage::Translate("兌換"),
                [this, i] {
                    // The tap sends nothing yet. It records the item and rebuilds, and the next
                    // pass through Shop draws the confirmation, whose button sends the request.
                    confirmation_ = i;
                    Build();
                },
                false);
        else if (owned)
            Rim(Strip(p, id, i, Goods(i), summary, UiLanguage::Translate("已兌換"), nullptr, true));
        else
            Strip(p, id, i, Goods(i), summary, UiLanguage::Translate("雪晶不足"), nullptr, false);
    }
    Footer(p, UiLanguage::Translate(BackToHarbor), [this] { Back(); });
    Note(UiLanguage::Format("活動至 {0}（UTC+8），剩餘雪晶不保留。", LocalDate(state_->Window.Closes)));
}

} // namespace Pelloran::Screens::Festival
