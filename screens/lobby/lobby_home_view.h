#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"
#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Platform::Ui {
class Button;
class Image;
class RawImage;
} // namespace Pelloran::Platform::Ui

namespace Pelloran::Screens::Lobby {

// What the lobby's home page shows and may ask for; every action may be absent and its control is
// then inert.
struct LobbyHomeContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    std::function<void()> StartChallenge;
    std::function<void()> StartVersus;
    std::function<void()> StartCoop;
    // The league view; without it the versus description has no league link.
    std::function<void()> ShowLeague;
};

// The battle controls of the home page: the three mode tabs, the description plate above them (the
// league link in versus) and the large start button, which starts the selected mode.
class LobbyBattleControls final : public Platform::Ui::Component {
public:
    static constexpr int32_t ModeCount = 3;
    static constexpr Platform::Color GoldInk{1, 0.88f, 0.52f, 1};
    static constexpr Platform::Color QuietTint{0.84f, 0.87f, 0.88f, 1};
    static constexpr Platform::Color PlateColor{0.045f, 0.14f, 0.27f, 0.92f};
    static constexpr Platform::Color StartInk{0.24f, 0.13f, 0.07f, 1};
    static constexpr std::string_view LeagueLine = "賽季殿堂 · 鏡像與巔峰";

    struct Mode {
        std::string_view Name;
        std::string_view Description;
        std::string_view TabObject;
    };
    static constexpr std::array<Mode, ModeCount> Modes{{
        {"試煉", "雙棋盤部署 · 挑戰試煉關卡", "ModeChallenge"},
        {"對戰", "競技對決 · 爭取更高獎盃", "VersusMode"},
        {"合作", "攜手隊友 · 一同守住防線", "ModeCoop"},
    }};

    // Builds "ModeDescriptionPlate", "ModeStrip" and "BattleSandbox" into the page's safe area, with
    // mode 0 selected; answers the controls (a component on the safe area).
    static LobbyBattleControls& Build(Platform::Ui::Node& safeArea, LobbyHomeContext context);

    void Select(int32_t mode);
    int32_t Selected() const { return selected_; }
    // Runs the selected mode's start action.
    void Start();
    // The plate's link to the league: only in versus with a league to show.
    void OpenLeague();
    bool LeagueLinkOn() const { return leagueLink_; }

    Platform::Ui::Text* Description() const { return description_.Get(); }
    Platform::Ui::Text* StartLabel() const { return startLabel_.Get(); }
    Platform::Ui::Button* StartButton() const { return start_.Get(); }
    Platform::Ui::Node* Tab(int32_t mode) const;

private:
    struct TabParts {
        Platform::Ui::Ref<Platform::Ui::Node> Root;
        Platform::Ui::Ref<Platform::Ui::RawImage> Artwork;
        Platform::Ui::Ref<Platform::Ui::Text> Label;
        Platform::Ui::Ref<Platform::Ui::Node> Mark;
    };

    LobbyHomeContext context_;
    int32_t selected_ = 0;
    bool leagueLink_ = false;
    std::array<TabParts, ModeCount> tabs_;
    Platform::Ui::Ref<Platform::Ui::Text> description_;
    Platform::Ui::Ref<Platform::Ui::Text> startLabel_;
    Platform::Ui::Ref<Platform::Ui::Button> start_;
    Platform::Ui::Ref<Platform::Ui::Button> plateLink_;
    Platform::Ui::Ref<Platform::Ui::Image> plate_;
    Platform::Ui::Ref<Platform::Ui::Node> rankSymbol_;
    Platform::Ui::Ref<Platform::Ui::Node> seasonArrow_;
};

// The lobby's home page (the Battle page, "LobbyScreen").
struct LobbyHomeView {
    static constexpr std::string_view SafeAreaName = "LobbySafeArea";
    // Builds the page into the screen; nothing without a profile. Answers the battle controls, if built.
    static LobbyBattleControls* Build(Platform::Ui::Node& screen, LobbyHomeContext context);
};

} // namespace Pelloran::Screens::Lobby
