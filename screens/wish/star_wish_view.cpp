#include "screens/wish/star_wish_view.h"

#include <algorithm>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/store/billing_identity.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/meta_card_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/wish_tile_graphic.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Wish {

namespace Ui = Platform::Canvas;
using Core::Profile::StarWishPuzzle;
using Platform::Color;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::StarCourtMedal;
using Anchor = Ui::TextAnchor;

namespace {

constexpr std::string_view Backdrop = "UI/LobbyRefresh/WishAtlas";
constexpr std::string_view SaveFailed = "儲存未完成，請再試一次";
constexpr Color Greyed = {0.5f, 0.5f, 0.5f, 1};
constexpr Color Veil = Color::FromBytes(0, 19, 24, 194);
constexpr std::string_view RouteNames[3] = {"啟程", "穿雲", "摘星"};

Ui::Text& Made(Ui::Text& label, std::function<std::string()> make) {
    return UI::VexmoorText::Reformat(label, std::move(make));
}

void Decorate(Ui::Node& node, float delay, float spin, float breathe) {
    node.AddComponent<UI::StarCourtMotion>().Configure(delay, spin, breathe, 0);
}

} // namespace

std::function<void()> StarWishView::Step(std::function<void(StarWishView&)> step) {
    Ui::Ref<StarWishView> self = this;
    return [self, step = std::move(step)] {
        if (StarWishView* view = self.Get()) step(*view);
    };
}

std::string StarWishView::Today() const { return StarWishPuzzle::DateKey(clock_()); }

void StarWishView::Report(std::shared_ptr<StarWishPuzzle> puzzle) const {
    if (remember_ && focus_) remember_(focus_->Id(), std::move(puzzle));
}

UI::WishTileGraphic* StarWishView::Tile(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(tiles_.size())) return nullptr;
    return tiles_[static_cast<size_t>(i)].Get();
}

int32_t StarWishView::Level() const {
    if (!players_ || !focus_) return 0;
    const Core::Profile::StarWishRecord* record = players_->Profile().Journal.Wish(focus_->Id());
    return record ? record->Level() : 0;
}

bool StarWishView::Wearing() const {
    return players_ && focus_ &&
           players_->Profile().Journal.EquippedHalo ==
               std::string(Core::Profile::StarWishService::Prefix) + focus_->Id();
}

bool StarWishView::Collector() const {
    if (!players_ || !clock_) return false;
    const Core::Profile::BattlePassProgressData& pass = players_->Profile().BattlePass;
    return pass.PremiumOwned && pass.SeasonId == Core::Store::BillingIdentity::SeasonId(clock_());
}

void StarWishView::Open(Core::Profile::PlayerService* players, UnitList units, UnitVisual resolve, std::string previous,
                        std::shared_ptr<StarWishPuzzle> resume, Remember store, Clock now, std::function<void()> exit,
                        std::function<void()> showPass) {
    players_ = players;
    visual_ = std::move(resolve);
    remember_ = std::move(store);
    clock_ = now ? std::move(now) : Clock([] { return Platform::Time::Now(); });
    back_ = std::move(exit);
    pass_ = std::move(showPass);

    roster_.clear();
    for (auto& unit : units)
        if (unit && !unit->Id().empty()) roster_.push_back(std::move(unit));
    const auto unlocked = [players](const Core::Units::UnitDefinition& unit) {
        if (!players) return false;
        const std::vector<std::string>& owned = players->Profile().UnlockedUnits;
        return std::find(owned.begin(), owned.end(), unit.Id()) != owned.end();
    };
    std::stable_sort(roster_.begin(), roster_.end(), [&](const auto& a, const auto& b) {
        const bool ua = unlocked(*a), ub = unlocked(*b);
        if (ua != ub) return ua;
        if (a->Rarity() != b->Rarity()) return static_cast<int32_t>(a->Rarity()) > static_cast<int32_t>(b->Rarity());
        return a->Id() < b->Id();
    });
    if (players_) {
        service_ = std::make_unique<Core::Profile::StarWishService>(players_, [this](std::string_view id) {
            return std::any_of(roster_.begin(), roster_.end(), [id](const auto& unit) { return unit->Id() == id; });
        });
    }

    Ui::Node& root = GetNode();
    UI::CrystalUi::Background(root, "Observatory", Backdrop);
    safe_ = &UI::MetaCardUi::SafeArea(root);
    if (roster_.empty() || !players_) {
        StarCourtArt::Action(*safe_, "Return", "返回", back_, 0.25f, 0.45f, 0.75f, 0.55f, 32, true);
        return;
    }

    const auto find = [this](std::string_view id) -> std::shared_ptr<const Core::Units::UnitDefinition> {
        for (const auto& unit : roster_)
            if (unit->Id() == id) return unit;
        return nullptr;
    };
    const Core::Profile::PlayerProfile& profile = players_->Profile();
    const std::string_view halo = profile.Journal.EquippedHalo;
    const std::string_view prefix = Core::Profile::StarWishService::Prefix;
    focus_ = find(previous);
    if (!focus_ && halo.starts_with(prefix)) focus_ = find(halo.substr(prefix.size()));
    if (!focus_) focus_ = find(profile.AvatarUnitId);
    if (!focus_) focus_ = roster_.front();

    if (resume && resume->Owner() == profile.PlayerId && resume->Hero() == focus_->Id() && !resume->Complete() &&
        resume->Day() == Today())
        game_ = std::move(resume);
    Home();
}

Ui::Node& StarWishView::NewPage(std::string id, std::function<void()> returnTo, std::string_view title) {
    if (Ui::Node* old = page_.Get()) {
        old->SetActive(false);
        old->Destroy();
    }
    tiles_.clear();
    cells_.clear();
    result_ = nullptr;
    Ui::Node& page = StarCourtArt::Box(*safe_, std::move(id), 0, 0, 1, 1);
    page_ = &page;
    locked_ = false;
    StarCourtArt::Action(page, "WishBack", "返回", std::move(returnTo), 0.065f, 0.908f, 0.261f, 0.971f, 29, false);
    StarCourtArt::Label(page, "WishTitle", title, 52, 0.265f, 0.894f, 0.735f, 0.979f, Anchor::MiddleCenter,
                        std::nullopt, false);
    return page;
}

void StarWishView::Home() {
    if (game_ && (game_->Day() != Today() || game_->Complete())) game_.reset();
    Report(game_);
    Ui::Node& page = NewPage("WishHarbour", back_, "星願引航");
    const Core::Units::UnitDefinition& hero = *focus_;
    const Color tint = hero.DisplayColor();
    const int32_t level = Level();

    Ui::Node& medallion = StarCourtArt::Square(page, "WishMedallion", 0.28f, 0.635f, 0.72f, 0.881f);
    StarCourtArt::Medal(medallion, "SoftLight", StarCourtMedal::Cut::Horizon, tint, -0.3f, -0.3f, 1.3f, 1.3f, 1);
    Decorate(StarCourtArt::Medal(medallion, "Gimbal", StarCourtMedal::Cut::Atlas, tint, 0, 0, 1, 1, 1).GetNode(), 0, 5,
             0);
    StarHeroShelf::Portrait(medallion, "WishHero", &hero, visual_, 0.17f, 0.17f, 0.83f, 0.83f);
    if (level > 0)
        StarCourtArt::Medal(medallion, "Earned", StarCourtMedal::Cut::Halo, tint, 0.07f, 0.07f, 0.93f, 0.93f, level);
    StarCourtArt::Touch(medallion, Step([](StarWishView& v) { v.Gallery(0); }));
    StarCourtArt::Motions(medallion, 0.5f, 0.5f, 0.55f, StarCourtArt::Gilt, 7);

    StarCourtArt::Label(page, "HeroName", hero.DisplayName().empty() ? hero.Id() : hero.DisplayName(), 43, 0.22f,
                        0.585f, 0.78f, 0.648f, Anchor::MiddleCenter, std::nullopt, false);
    StarCourtArt::Action(page, "ChooseHero", "更換心願", Step([](StarWishView& v) { v.Gallery(0); }), 0.62f, 0.516f,
                         0.918f, 0.576f, 28, false);
    const int32_t collected = static_cast<int32_t>(players_->Profile().Journal.Wishes.size());
    const int32_t total = static_cast<int32_t>(roster_.size());
    Made(StarCourtArt::Label(page, "WishProgress", "", 30, 0.083f, 0.516f, 0.608f, 0.576f, Anchor::MiddleLeft,
                             std::nullopt, false),
         [level, collected, total] {
             return GameLanguage::Format("已點亮 {0} / 3　·　收藏 {1} / {2}", level, collected, total);
         });

    Ui::Node& routes =
        StarCourtArt::Card(page, "ChapterRoutes", StarCourtArt::Deep, 0.065f, 0.287f, 0.935f, 0.503f).GetNode();
    for (int32_t ch = 1; ch <= Chapters; ++ch) {
        const float f = static_cast<float>(ch - 1) / 3;
        Ui::Node& route =
            StarCourtArt::Box(routes, "Route" + std::to_string(ch), f + 0.012f, 0.048f, f + 0.321f, 0.958f);
        Ui::Node& round = StarCourtArt::Square(route, "Round", 0.2f, 0.32f, 0.8f, 0.97f);
        const bool cleared = level >= ch;
        const bool closed = level + 1 < ch;
        const Color frame = closed ? Greyed : tint;
        StarCourtArt::Medal(round, "VoyageFrame", StarCourtMedal::Cut::Halo, frame, 0, 0, 1, 1, ch);
        if (cleared) {
            StarHeroShelf::Portrait(round, "Icon", &hero, visual_, 0.16f, 0.16f, 0.84f, 0.84f);
        } else {
            const std::string n = std::to_string(ch + 2);
            UI::VexmoorText::Literal(StarCourtArt::Label(round, "BoardSide", n + "×" + n, 27, 0.14f, 0.23f, 0.86f,
                                                         0.77f, Anchor::MiddleCenter, std::nullopt, false));
        }
        StarCourtArt::Label(route, "Name", closed ? "未解鎖" : RouteNames[ch - 1], 28, 0.01f, 0.055f, 0.99f, 0.34f,
                            Anchor::MiddleCenter, std::nullopt, false);
        if (cleared)
            StarCourtArt::Medal(round, "Lit", StarCourtMedal::Cut::Jewel, StarCourtArt::Gilt, 0.71f, 0.01f, 1.04f,
                                0.34f, 1);
        if (!closed) StarCourtArt::Touch(route, Step([ch](StarWishView& v) { v.Sail(ch); }));
    }

    rule_ = &StarCourtArt::Label(page, "Rule", "每日換圖。接通全盤，解鎖這顆球的頭像星環。", 28, 0.075f, 0.223f, 0.925f,
                                 0.285f, Anchor::MiddleCenter, std::nullopt, true);

    const bool carry = game_ && game_->Steps() >= 1;
    const int32_t chapter = carry ? game_->Chapter() : std::min(Chapters, level + 1);
    const std::string_view sail = carry ? "繼續航行" : level >= Chapters ? "再玩一次" : "開始航行";
    StarCourtArt::Action(page, "Sail", sail, Step([chapter](StarWishView& v) { v.Sail(chapter); }), 0.075f, 0.143f,
                         0.538f, 0.218f, 36, true);
    StarCourtArt::Action(page, "WearHalo", Wearing() ? "卸下星環" : "套用星環",
                         Step([](StarWishView& v) { v.Equip(); }), 0.566f, 0.143f, 0.925f, 0.218f, 29, false)
        .SetInteractable(level > 0);

    if (Collector())
        StarCourtArt::Label(page, "VoyageSkin", "典藏星河已啟用　·　本季航線特效", 26, 0.07f, 0.048f, 0.93f, 0.117f,
                            Anchor::MiddleCenter, std::nullopt, false);
    else
        StarCourtArt::Action(page, "PassDetails", "預覽本季典藏獎勵", Step([](StarWishView& v) { v.Preview(); }),
                             0.198f, 0.052f, 0.802f, 0.119f, 28, false);
}

void StarWishView::Gallery(int32_t start) {
    Ui::Node& page = NewPage("WishGallery", Step([](StarWishView& v) { v.Home(); }), "選擇心願");
    StarCourtArt::Label(page, "NoGrant", "試玩所有英雄。心願獎勵是頭像星環。", 28, 0.07f, 0.79f, 0.93f, 0.88f,
                        Anchor::MiddleCenter, std::nullopt, true);
    Ui::Ref<StarWishView> self = this;
    const auto marks = [self](std::string_view id) {
        const StarWishView* v = self.Get();
        if (!v || !v->players_) return 0;
        const Core::Profile::StarWishRecord* record = v->players_->Profile().Journal.Wish(id);
        return record ? record->Level() : 0;
    };
    const auto pick = [self](const Core::Units::UnitDefinition& unit) {
        StarWishView* v = self.Get();
        if (!v) return;
        for (const auto& hero : v->roster_)
            if (hero.get() == &unit) {
                if (hero != v->focus_) v->game_.reset();
                v->focus_ = hero;
            }
        v->Home();
    };
    const auto move = [self](int32_t to) {
        if (StarWishView* v = self.Get()) v->Gallery(to);
    };
    StarHeroShelf::Fill(page, roster_, focus_.get(), visual_, start, ShelfBatch, marks, pick, move);
}

void StarWishView::Preview() {
    Ui::Node& page = NewPage("VoyagePreview", Step([](StarWishView& v) { v.Home(); }), "典藏星河");
    Ui::Node& key = StarCourtArt::Square(page, "StarKey", 0.36f, 0.698f, 0.64f, 0.87f);
    StarCourtArt::Medal(key, "Moonlight", StarCourtMedal::Cut::Horizon, StarCourtArt::Gilt, -0.3f, -0.3f, 1.3f, 1.3f,
                        1);
    Decorate(
        StarCourtArt::Medal(key, "SunClock", StarCourtMedal::Cut::Atlas, StarCourtArt::Gilt, 0, 0, 1, 1, 1).GetNode(),
        0, 7, 0);
    StarHeroShelf::Portrait(key, "Hero", focus_.get(), visual_, 0.169f, 0.169f, 0.831f, 0.831f);

    Ui::Node& routes = StarCourtArt::Card(page, "Routes", StarCourtArt::Deep, 0.066f, 0.327f, 0.934f, 0.662f).GetNode();
    const struct {
        const char* name;
        float y;
        std::string_view finish;
        bool gilded;
    } strips[] = {{"GildedPreview", 0.711f, "典藏星河", true}, {"FreePreview", 0.282f, "青玉航線", false}};
    for (const auto& s : strips) {
        Ui::Node& strip = StarCourtArt::Box(routes, s.name, 0.046f, s.y - 0.185f, 0.954f, s.y + 0.185f);
        StarCourtArt::Label(strip, "Finish", s.finish, 34, 0, 0.03f, 0.33f, 0.97f, Anchor::MiddleLeft, std::nullopt,
                            true);
        Ui::Node& inset = StarCourtArt::Box(strip, "Inset", 0.348f, 0.051f, 0.98f, 0.949f);
        Ui::Node& lamps = StarCourtArt::Fit(StarCourtArt::Box(inset, "Strip", 0, 0, 1, 1), 4);
        for (int32_t k = 0; k < 4; ++k) {
            const float x = 0.25f * static_cast<float>(k);
            auto& lamp = StarCourtArt::Box(lamps, "PreviewLamp" + std::to_string(k), x, 0, x + 0.25f, 1)
                             .AddComponent<UI::WishTileGraphic>();
            lamp.Bind(StarWishPuzzle::East | StarWishPuzzle::West, true, false, s.gilded);
            lamp.Preview(k);
        }
        if (s.gilded) StarCourtArt::Motions(strip, 0.5f, 0.5f, 0.416f, StarCourtArt::Gilt, 8);
    }
    StarCourtArt::Label(page, "WhatIsIncluded", "本季典藏通行證附贈金色航線與流星。賽季結束時到期，兩條航線獎勵相同。",
                        31, 0.096f, 0.205f, 0.904f, 0.313f, Anchor::MiddleCenter, std::nullopt, true);
    StarCourtArt::Action(page, "KeepPlaying", "返回", Step([](StarWishView& v) { v.Home(); }), 0.085f, 0.099f, 0.393f,
                         0.185f, 31, false);
    StarCourtArt::Action(page, "SeePass", "查看通行證", pass_, 0.421f, 0.099f, 0.915f, 0.185f, 34, true);
}

void StarWishView::Sail(int32_t chapter) {
    if (chapter < 1 || chapter > Chapters || chapter > Level() + 1) return;
    const std::string today = Today();
    if (!(game_ && game_->Hero() == focus_->Id() && !game_->Complete() && game_->Chapter() == chapter &&
          game_->Day() == today))
        game_ = std::make_shared<StarWishPuzzle>(players_->Profile().PlayerId, focus_->Id(), chapter, clock_());
    Report(game_);

    Ui::Node& page = NewPage("WishPuzzle", Step([](StarWishView& v) { v.Home(); }), "星願引航");
    highlighted_ = -1;
    UI::VexmoorText::Literal(StarCourtArt::Label(page, "Chapter", std::to_string(chapter) + " / 3", 34, 0.756f, 0.9f,
                                                 0.941f, 0.976f, Anchor::MiddleCenter, std::nullopt, false));
    caption_ = &StarCourtArt::Label(page, "Instructions", "", 32, 0.07f, 0.78f, 0.93f, 0.873f, Anchor::MiddleCenter,
                                    std::nullopt, true);

    const StarWishPuzzle& game = *game_;
    const int32_t side = game.Side();
    const float c = 1.0f / static_cast<float>(side);
    Ui::Node& board = StarCourtArt::Square(page, "WishBoard", 0.092f, 0.268f, 0.908f, 0.735f);
    const float d = c * (static_cast<float>(game.Entry() % side) + 0.5f);
    Decorate(StarCourtArt::Medal(board, "NorthernStar", StarCourtMedal::Cut::Jewel, StarCourtArt::Aqua, d - 0.064f,
                                 0.995f, d + 0.064f, 1.123f, 1)
                 .GetNode(),
             0, 12, 0.045f);
    const float e = c * (static_cast<float>(game.Exit() % side) + 0.5f);
    StarHeroShelf::Portrait(board, "Destination", focus_.get(), visual_, e - 0.069f, -0.128f, e + 0.069f, 0.003f);
    if (Collector()) {
        StarCourtArt::Motions(board, 0.5f, 0.5f, 0.59f, StarCourtArt::Gilt, 12);
        StarCourtArt::Label(page, "VoyageSkin", "典藏星河", 23, 0.28f, 0.744f, 0.72f, 0.779f, Anchor::MiddleCenter,
                            std::nullopt, false);
    }
    for (int32_t i = 0; i < game.Count(); ++i) {
        const float column = static_cast<float>(i % side), row = static_cast<float>(i / side);
        Ui::Node& cell = StarCourtArt::Box(board, "Prism_" + std::to_string(i), c * column, 1 - c * row - c,
                                           c * column + c, 1 - c * row);
        cells_.emplace_back(&StarCourtArt::Touch(cell, Step([i](StarWishView& v) { v.Turn(i); })));
        tiles_.emplace_back(&StarCourtArt::Box(cell, "Circuit", 0, 0, 1, 1).AddComponent<UI::WishTileGraphic>());
    }
    // The inlay goes behind the star, the destination and the cells.
    StarCourtArt::Card(board, "Marquetry", StarCourtArt::Deep, -0.018f, -0.018f, 1.018f, 1.018f)
        .GetNode()
        .SetAsFirstSibling();

    count_ = &StarCourtArt::Label(page, "Lit", "", 31, 0.055f, 0.157f, 0.495f, 0.219f, Anchor::MiddleCenter,
                                  std::nullopt, false);
    steps_ = &StarCourtArt::Label(page, "Steps", "", 30, 0.505f, 0.157f, 0.945f, 0.219f, Anchor::MiddleCenter,
                                  std::nullopt, false);
    undo_ = &StarCourtArt::Action(page, "WishUndo", "上一步", Step([](StarWishView& v) {
                                      if (v.locked_ || !v.game_ || !v.game_->Undo()) return;
                                      v.highlighted_ = -1;
                                      v.Sync();
                                  }),
                                  0.07f, 0.069f, 0.337f, 0.146f, 28, false);
    hint_ = &StarCourtArt::Action(page, "WishHint", "提示", Step([](StarWishView& v) {
                                      if (v.locked_ || !v.game_) return;
                                      v.highlighted_ = v.game_->NextHint();
                                      v.Sync();
                                  }),
                                  0.356f, 0.069f, 0.644f, 0.146f, 30, true);
    StarCourtArt::Action(page, "WishReset", "重來", Step([](StarWishView& v) {
                             if (v.locked_ || !v.game_) return;
                             v.game_->Reset();
                             v.highlighted_ = -1;
                             v.Sync();
                         }),
                         0.663f, 0.069f, 0.93f, 0.146f, 28, false);
    Sync();
}

void StarWishView::Turn(int32_t i) {
    if (locked_ || !game_ || !game_->Turn(i)) return;
    highlighted_ = -1;
    locked_ = game_->Complete();
    Sync();
    if (UI::WishTileGraphic* tile = Tile(i)) tile->Spin();
    if (locked_) Settle();
}

void StarWishView::Sync() {
    if (!game_) return;
    const StarWishPuzzle& game = *game_;
    const bool collector = Collector();
    for (int32_t i = 0; i < static_cast<int32_t>(tiles_.size()) && i < game.Count(); ++i)
        if (UI::WishTileGraphic* tile = Tile(i)) tile->Bind(game.Mask(i), game.Lit(i), i == highlighted_, collector);
    const int32_t reached = game.Reached(), count = game.Count(), steps = game.Steps();
    if (Ui::Text* label = count_.Get())
        Made(*label, [reached, count] { return GameLanguage::Format("點亮 {0} / {1}", reached, count); });
    if (Ui::Text* label = steps_.Get()) Made(*label, [steps] { return GameLanguage::Format("轉動 {0} 次", steps); });
    const std::string_view caption = highlighted_ >= 0                      ? "轉動金框中的星盤"
                                     : reached == count && !game.Complete() ? "再將出口對準球球"
                                                                            : "輕觸轉向，從上方星燈一路接到下方球球。";
    if (Ui::Text* label = caption_.Get()) Made(*label, [caption] { return GameLanguage::Translate(caption); });
    if (Ui::Button* undo = undo_.Get()) undo->SetInteractable(steps >= 1 && !locked_);
    if (Ui::Button* hint = hint_.Get()) hint->SetInteractable(!locked_);
}

void StarWishView::Settle() {
    Ui::Node* page = page_.Get();
    if (!game_ || !game_->Complete() || !page || !service_) return;
    const std::shared_ptr<StarWishPuzzle> game = game_;
    const bool changed = game->Day() != Today();
    const int32_t before = Level();
    const int32_t chapter = game->Chapter();
    bool saved = false;
    if (!changed) {
        saved = service_->Record(game.get(), clock_()).Success;
        if (saved) Report(nullptr);
    }
    for (const auto& cell : cells_)
        if (Ui::Button* button = cell.Get()) button->SetInteractable(false);

    if (Ui::Node* old = result_.Get()) old->DestroyImmediate();
    Ui::Node& panel = StarCourtArt::Box(*page, "WishResult", 0, 0, 1, 1);
    result_ = &panel;
    Ui::Image& veil = panel.AddComponent<Ui::Image>();
    veil.SetColor(Veil);
    veil.SetRaycastTarget(true);
    Ui::Node& card =
        StarCourtArt::Card(panel, "Treasure", StarCourtArt::Deep, 0.063f, 0.241f, 0.937f, 0.759f).GetNode();

    const bool fresh = saved && before < chapter;
    const std::string_view title = fresh ? "星環已點亮" : saved ? "航線已接通" : changed ? "航線已更新" : "儲存未完成";
    StarCourtArt::Label(card, "Completion", title, 45, 0.045f, 0.805f, 0.955f, 0.96f, Anchor::MiddleCenter,
                        std::nullopt, false);
    Ui::Node& treasure = StarCourtArt::Square(card, "TreasureHero", 0.215f, 0.384f, 0.785f, 0.794f);
    StarHeroShelf::Portrait(treasure, "Icon", focus_.get(), visual_, 0.151f, 0.151f, 0.849f, 0.849f);
    const int32_t level = Level();
    if (saved) {
        Decorate(
            StarCourtArt::Medal(treasure, "Prize", StarCourtMedal::Cut::Halo, focus_->DisplayColor(), 0, 0, 1, 1, level)
                .GetNode(),
            0, 0, 0.047f);
        StarCourtArt::Motions(treasure, 0.5f, 0.5f, 0.74f, StarCourtArt::Gilt, 10);
        Audio::GameAudioService::PlayRuntimeSound(fresh ? Audio::GameSfx::RewardClaim : Audio::GameSfx::UiConfirm);
    }
    Ui::Text& record = StarCourtArt::Label(card, "Record", "", 30, 0.05f, 0.264f, 0.95f, 0.377f, Anchor::MiddleCenter,
                                           std::nullopt, true);
    if (saved) {
        const Core::Profile::StarWishRecord* best = players_->Profile().Journal.Wish(focus_->Id());
        const int32_t steps = game->Steps(), fewest = best ? best->Best(chapter) : steps;
        Made(record, [steps, fewest] { return GameLanguage::Format("轉動 {0} 次　·　最佳 {1} 次", steps, fewest); });
    } else {
        const std::string_view note = changed ? "跨日後請挑戰新的航線" : SaveFailed;
        Made(record, [note] { return GameLanguage::Translate(note); });
    }

    StarCourtArt::Action(card, "WishReturn", "返回", Step([](StarWishView& v) { v.Home(); }), 0.065f, 0.078f, 0.395f,
                         0.225f, 29, false);
    std::string_view next;
    std::function<void()> action;
    if (saved && chapter < Chapters) {
        next = "下一關";
        action = Step([chapter](StarWishView& v) { v.Sail(chapter + 1); });
    } else if (saved && Wearing()) {
        next = "完成";
        action = Step([](StarWishView& v) { v.Home(); });
    } else if (saved) {
        next = "套用星環";
        action = Step([](StarWishView& v) {
            v.locked_ = false;
            v.Equip();
        });
    } else if (changed) {
        next = "今日航線";
        action = Step([](StarWishView& v) { v.Home(); });
    } else {
        next = "重新儲存";
        action = Step([](StarWishView& v) {
            if (Ui::Node* panel = v.result_.Get()) {
                panel->SetActive(false);
                panel->Destroy();
            }
            v.result_ = nullptr;
            v.Settle();
        });
    }
    StarCourtArt::Action(card, "WishContinue", next, std::move(action), 0.418f, 0.078f, 0.936f, 0.225f, 32, true);
}

void StarWishView::Equip() {
    if (Level() == 0 || locked_ || !service_) return;
    locked_ = true;
    const bool ok = service_->Wear(Wearing() ? std::string_view() : std::string_view(focus_->Id())).Success;
    if (ok) Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::UiConfirm);
    Home();
    if (!ok)
        if (Ui::Text* rule = rule_.Get()) Made(*rule, [] { return GameLanguage::Translate(SaveFailed); });
}

} // namespace Pelloran::Screens::Wish
