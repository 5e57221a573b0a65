#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/festival/festival_records.h"
#include "core/records/match_mode.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Platform::Canvas {
class Text;
class CanvasGroup;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Festival {

using Core::Festival::FestivalBook;
using Core::Festival::FestivalRequest;
using Core::Festival::FestivalSnapshot;
using Wish::UnitList;
using Wish::UnitVisual;

// The weekly harbor festival page: nine activities in three groups of painted banners, each opened as
// a detail card. It calls no service: every action goes out through the submit callback and the shell
// feeds the answers back in.
class HarborFestivalView final : public Platform::Canvas::Component {
public:
    static constexpr std::array<const char*, 9> Names = {"七星簽到祭", "英雄心願祭", "星空探險",
                                                         "首勝寶箱",   "本週客將",   "星際賓果",
                                                         "週末首領戰", "歸航之禮",   "冬夜星燈祭"};
    static constexpr std::array<const char*, 9> Stories = {
        "連續簽到七天，點亮金色航跡。",       "指定一名英雄，完成戰鬥收集碎片。",
        "選擇今日航線，駛往不同的目的地。",   "贏得今天的第一場勝利。",
        "借用一名滿星命英雄，免費實戰。",     "完成九格任務，連線領取獎勵。",
        "週六、日與全服夥伴合力挑戰巡天鯨。", "離線滿七天再回來，展開歸航任務。",
        "收集雪晶，換取限定棋盤與傳送門。"};
    static constexpr std::array<const char*, 3> Groups = {"每日啟航", "本週挑戰", "星港特典"};
    static constexpr std::array<int32_t, 9> Order = {0, 2, 3, 1, 4, 5, 6, 7, 8};
    static constexpr Platform::Color Copper{129 / 255.0f, 70 / 255.0f, 28 / 255.0f, 1};
    static constexpr Platform::Color LightGold{1, 226 / 255.0f, 137 / 255.0f, 1};
    static constexpr int32_t ShelfBatch = 16;
    static constexpr int32_t RefreshSeconds = 120;
    static constexpr int32_t WhaleRefreshSeconds = 30;

    using Submit = std::function<void(const FestivalRequest&)>;
    using Practice = std::function<void(const std::string& unitId)>;
    using Play = std::function<void(Core::Records::MatchMode)>;

    // Binds and builds the page; saved may be none (a page without progress).
    void Open(const FestivalSnapshot* saved, int32_t tab, int32_t selected, const UnitList& units, UnitVisual resolve,
              std::function<void()> back, Submit submit, Practice exhibition, Play battle);
    void SetWaiting(bool on);
    void Unavailable();
    // A new snapshot; approved only for an applied action raised from this page.
    void UpdateBook(const FestivalSnapshot& data, bool approved);
    void Note(std::string_view text);
    void SuggestWish(std::string_view unitId);
    // The display name of a keepsake bit set.
    static const char* Keepsake(int32_t bits);
    // Paints activity a's picture with its festival light into host.
    static void Paint(Platform::Canvas::Node& host, int32_t activity);

    // What the cards and tests read.
    const FestivalBook* Book() const { return state_ && state_->Book ? &*state_->Book : nullptr; }
    const std::optional<FestivalSnapshot>& State() const { return state_; }
    int32_t Group() const { return group_; }
    int32_t Selected() const { return selected_; }
    int32_t HeroPage() const { return heroPage_; }
    int32_t Confirmation() const { return confirmation_; }
    const std::string& Suggested() const { return suggested_; }
    bool Pending() const { return pending_; }
    bool Offline() const { return offline_; }
    const UnitList& Heroes() const { return heroes_; }
    bool Ready(int32_t activity) const;
    bool Available(int32_t activity) const;
    void Send(const std::string& action, int32_t option, const std::string& hero);
    void Back();

    void Update(float unscaledDeltaTime) override;

    // The card kit (p is the activity card's "Entries" box).
    static void Lead(Platform::Canvas::Node& p, std::string_view text);
    static void Tip(Platform::Canvas::Node& p, std::string_view text);
    static void Footer(Platform::Canvas::Node& p, std::string_view text, std::function<void()> action);
    static Platform::Canvas::Node& Strip(Platform::Canvas::Node& p, const std::string& id, int32_t index,
                                         std::string_view line, std::string_view summary, std::string_view caption,
                                         std::function<void()> action, bool good);
    static void Meter(Platform::Canvas::Node& p, int32_t count, int32_t goal, float y);
    static std::string Gold(int32_t n);
    static std::string Fraction(int32_t value, int32_t goal);
    std::string Spoils(int32_t gold, int32_t crystals) const;
    static std::string LocalDate(int64_t seconds);

private:
    void Build();
    void Index(Platform::Canvas::Node& actions);
    void Detail(Platform::Canvas::Node& actions);
    void OpenActivity(int32_t activity);
    // Asks the shell for a fresh snapshot (the "visit" action), outside Send's guards.
    void Visit();
    double Now() const;

    // Daily cards.
    void CheckIn(Platform::Canvas::Node& p);
    void Voyage(Platform::Canvas::Node& p);
    void FirstWin(Platform::Canvas::Node& p);
    // Weekly cards and the wish hero shelf.
    void Wish(Platform::Canvas::Node& p);
    void Guest(Platform::Canvas::Node& p);
    void Bingo(Platform::Canvas::Node& p);
    void DrawShelf();
    void Shelf();
    const Core::Units::UnitDefinition* Unit(std::string_view id) const;
    void Picture(Platform::Canvas::Node& p, const Core::Units::UnitDefinition* unit, float l, float b, float r,
                 float t) const;
    // Special cards.
    void Whale(Platform::Canvas::Node& p);
    void Return(Platform::Canvas::Node& p);
    void Shop(Platform::Canvas::Node& p);

    std::optional<FestivalSnapshot> state_;
    Platform::Canvas::Ref<Platform::Canvas::Node> safe_, page_, controls_;
    Platform::Canvas::Ref<Platform::Canvas::Text> notice_;
    UnitList heroes_;
    UnitVisual art_;
    std::function<void()> exit_;
    Submit request_;
    Practice practice_;
    Play play_;
    int32_t group_ = 0, selected_ = -1, heroPage_ = -1, confirmation_ = -1;
    std::string suggested_;
    bool pending_ = false, offline_ = false;
    double refreshed_ = 0;
    int64_t tick_ = 0;
};

} // namespace Pelloran::Screens::Festival
