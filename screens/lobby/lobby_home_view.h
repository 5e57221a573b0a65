#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/profile/player_profile.h"
#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Platform::Canvas {
class Button;
class Image;
class RawImage;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Core::BattlePass {
class BattlePassService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
}
namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Lobby {

// What the lobby's home page shows and may ask for; every action may be absent and its control is
// then inert. The page never changes the profile itself.
struct LobbyHomeContext {
    using Action = std::function<void()>;

    const Core::Profile::PlayerProfile* Profile = nullptr;
    // Every hero by id (none when unknown), and the look the player chose for one.
    std::function<const Core::Units::UnitDefinition*(std::string_view)> FindUnit;
    std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)> ResolveVisual;
    Core::Missions::MissionSummary DailyMissions;
    Core::Missions::MissionSummary NewPlayerMissions;
    Action StartChallenge;
    Action StartVersus;
    Action StartCoop;
    // The league view; without it the versus description has no league link.
    Action ShowLeague;
    // The draft practice, offered beside the star chart while versus is selected; none: not offered.
    Action OpenDraftPractice;
    Action OpenTeam, OpenCollection, OpenStore, OpenDailyMissions, OpenNewPlayerMissions, OpenTrophyRoad,
        OpenLeaderboard, OpenEvents, OpenTimedMissions, OpenBattlePass, OpenMonthlyAgreement, OpenGrowthJourney,
        OpenAncientChest;
    // Carried for the host; the page builds no control for them.
    Action OpenCosmetics, OpenGoldExchange, OpenDiamondStore;
    Action OpenProfile, OpenSettings;
    Action OpenChart;
    // Builds the star chart's own lobby tile into the safe area; the chart owns its look. None: no tile.
    std::function<void(Platform::Canvas::Node& safe)> BuildChartEntry;
    // False while the lobby is locked for a match start.
    std::function<bool()> CanNavigate;
    Core::BattlePass::BattlePassService* PassService = nullptr;
    const Core::Rewards::RewardService* Rewards = nullptr;
    Action ClaimHomePass;
    // Whether a claimed tier's seal is stamped in (claimed just now).
    std::function<bool(int32_t level, bool premium)> StampNewClaim;
    bool GrowthClaimable = false;
};

// The battle controls of the home page: the three mode tabs, the description plate above them (the
// league link in versus) and the large start button, which starts the selected mode.
class LobbyBattleControls final : public Platform::Canvas::Component {
public:
    static constexpr int32_t ModeCount = 3;
    static constexpr Platform::Color GoldInk{1, 0.88f, 0.52f, 1};
    static constexpr Platform::Color QuietTint{0.84f, 0.87f, 0.88f, 1};
    static constexpr Platform::Color PlateColor{0.045f, 0.14f, 0.27f, 0.92f};
    // The start plate is a deep enamel blue: a white label with a navy rim reads on it.
    static constexpr Platform::Color StartInk{1, 1, 1, 1};
    static constexpr Platform::Color StartRim{0.04f, 0.05f, 0.22f, 0.9f};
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
    static LobbyBattleControls& Build(Platform::Canvas::Node& safeArea, LobbyHomeContext context);

    void Select(int32_t mode);
    int32_t Selected() const { return selected_; }
    // Runs the selected mode's start action.
    void Start();
    // The plate's link to the league: only in versus with a league to show.
    void OpenLeague();
    // "DraftPractice": shown only in versus.
    Platform::Canvas::Node* DraftPractice() const { return draftPractice_.Get(); }
    bool LeagueLinkOn() const { return leagueLink_; }

    Platform::Canvas::Text* Description() const { return description_.Get(); }
    Platform::Canvas::Text* StartLabel() const { return startLabel_.Get(); }
    Platform::Canvas::Button* StartButton() const { return start_.Get(); }
    Platform::Canvas::Node* Tab(int32_t mode) const;

private:
    struct TabParts {
        Platform::Canvas::Ref<Platform::Canvas::Node> Root;
        Platform::Canvas::Ref<Platform::Canvas::RawImage> Artwork;
        Platform::Canvas::Ref<Platform::Canvas::Text> Label;
        Platform::Canvas::Ref<Platform::Canvas::Node> Mark;
    };

    LobbyHomeContext context_;
    int32_t selected_ = 0;
    bool leagueLink_ = false;
    std::array<TabParts, ModeCount> tabs_;
    Platform::Canvas::Ref<Platform::Canvas::Text> description_;
    Platform::Canvas::Ref<Platform::Canvas::Text> startLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Button> start_;
    Platform::Canvas::Ref<Platform::Canvas::Button> plateLink_;
    Platform::Canvas::Ref<Platform::Canvas::Image> plate_;
    Platform::Canvas::Ref<Platform::Canvas::Node> rankSymbol_;
    Platform::Canvas::Ref<Platform::Canvas::Node> seasonArrow_;
    Platform::Canvas::Ref<Platform::Canvas::Node> draftPractice_;
};

// The home page's build, three steps the host may run one per frame.
class LobbyHomeSteps {
public:
    // Runs the next step; false once none is left (at once without a screen or a profile).
    bool Next();
    bool Done() const { return next_ >= steps_.size(); }

private:
    friend struct LobbyHomeView;
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
};

// The lobby's home page (the Battle page, "LobbyScreen").
struct LobbyHomeView {
    static constexpr std::string_view SafeAreaName = "LobbySafeArea";
    static constexpr std::string_view ArenaResource = "UI/LobbyBackgrounds/CelestialPlaza";
    static constexpr std::string_view ShortcutAtlas = "UI/LobbyRefresh/ShortcutAtlas";
    // Deep bronze inks: the trophy card wears the gold surface.
    static constexpr Platform::Color TrophyTitleInk{0.26f, 0.12f, 0.02f, 1};
    static constexpr Platform::Color TrophyRatingInk{0.2f, 0.1f, 0.05f, 1};
    static constexpr Platform::Color TrophyFill{1, 0.76f, 0.12f, 1};

    // Builds the whole page into the screen; nothing without a profile. Answers the battle controls.
    static LobbyBattleControls* Build(Platform::Canvas::Node& screen, LobbyHomeContext context);
    // Step 1: backdrop, safe area and the progression cards; 2: the pass strip; 3: the battle
    // controls, the star chart entry, the remote layout, the harbor layout and the live entries.
    static LobbyHomeSteps BuildInSteps(Platform::Canvas::Node& screen, LobbyHomeContext context);

    static void RefreshTrophies(Platform::Canvas::Node& screen, int32_t trophies);
    // Builds the avatar of the account chip under "LobbySafeArea/LobbyTopBar/AccountChip" again.
    static void RefreshAvatar(Platform::Canvas::Node& screen, const Core::Profile::PlayerProfile& profile);
    static void RefreshMissionShortcuts(Platform::Canvas::Node& screen, const Core::Missions::MissionSummary& daily,
                                        const Core::Missions::MissionSummary& newPlayer);
    // One illustrated quick-entry button from the shortcut atlas (row artworkIndex, 0 the top one).
    static Platform::Canvas::Button& Shortcut(Platform::Canvas::Node& root, std::string name, std::string_view title,
                                              int32_t artworkIndex, float y, float yy, int32_t claimable,
                                              std::function<void()> action, float x, float xx);
    // The chest card's line for the profile's co-op record, in the selected language.
    static std::string ChestText(const Core::Profile::PlayerProfile& profile);
    // The chest card's line in the source language, over the profile's figures of now.
    static std::function<std::string()> ChestFigures(const Core::Profile::PlayerProfile& profile);
};

} // namespace Pelloran::Screens::Lobby
