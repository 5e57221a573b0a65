/*
 * Stands in for the shell around a BattleRoadController. TestHost answers the controller from
 * plain fields a test can set, and writes its requests into vectors and counters the test reads
 * afterwards. RoadDriver builds the host first, hands it to the controller and then gives the host
 * a pointer back, so the two refer to each other and are taken down in a fixed order. Its Run
 * steps engine, road and canvas together, while Tap and Drag turn nodes into pointer positions.
 * RoadTest supplies the engine, scene and canvas, which have to outlive the driver.
 */
#pragma once

// The battle road over a small host: a memory profile with the shipped heroes, the challenge ladder,
// stored settings and the mission bus, on a canvas of its own (headless, or drawn on Mesa), with
// synthetic pointer input through the canvas's event system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/missions/game_event_hub.h"
#include "core/profile/player_service.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/png_codec.h"
#include "platform/storage/stored_settings.h"
#include "screens/battle/road/battle_road_controller.h"
#include "tests/core/progression/progression_test_support.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle::RoadTesting {

using Core::Records::MatchMode;
using Platform::Vector2;
using Platform::Canvas::Node;

// A throwaway asset root of battlefield looks, each a JSON record whose pictures are small PNGs written
// beside it (or left out, to stand for art that does not ship).
class BattlefieldAssetRoot {
public:
    // The directory carries the running test's name, so this must be built while a test is active:
    // current_test_info() is null otherwise. Keep one instance per test, as a second would clear
    // the first one's files.
    BattlefieldAssetRoot()
        : root_(std::filesystem::temp_directory_path() /
                ("pelloran-battlefields-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          db_(root_) {
        // Clears what an aborted run may have left under the same name, so that a picture a test
        // leaves out is really absent.
        std::filesystem::remove_all(root_);
    }
    ~BattlefieldAssetRoot() {
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A look at `key` with its background (and path and foreground, when named); `pictures` writes them.
    void Add(const std::string& key, const std::string& background, bool pictures = true, const std::string& path = {},
             const std::string& foreground = {}) {
        std::filesystem::create_directories((root_ / key).parent_path());
        // The id is the part of the key after its last slash: "fields/dusk" gives "dusk". Without
        // a slash, rfind returns npos and npos + 1 wraps to 0, so the whole key is the id. The
        // temporary stream closes at the end of the statement, which puts the record on disk
        // before anything reads it.
        std::ofstream(root_ / (key + ".json"))
            << R"({"$type":"BattlefieldVisualDefinition","id":")" << key.substr(key.rfind('/') + 1)
            << R"(","background":")" << background << R"(","pathVisual":")" << path << R"(","foreground":")"
            << foreground << R"("})";
        // The record still names its pictures here; just the files are missing.
        if (!pictures) return;
        for (const std::string* picture : {&background, &path, &foreground}) {
            if (picture->empty()) continue;
            // 4 by 4 pixels at four bytes each, 64 bytes of the same value.
            Platform::Render::PngImage image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
            std::string error;
            std::filesystem::create_directories((root_ / *picture).parent_path());
            EXPECT_TRUE(Platform::Render::PngCodec::EncodeFile(root_ / (*picture + ".png"), image, error)) << error;
        }
    }
    Platform::AssetDatabase& Database() { return db_; }

private:
    std::filesystem::path root_;
    Platform::AssetDatabase db_;
};

// Loaded on first use and then shared by every host in the process. The reference is const because
// a change made for one test would reach the others.
inline const BattleRoadDefinitions& SharedDefinitions() {
    static const BattleRoadDefinitions definitions = BattleRoadDefinitions::LoadDefault();
    return definitions;
}

// What the road asks of the shell, recorded.
class TestHost final : public IBattleRoadHost {
public:
    // The periodic service gets a clock that returns one fixed instant, so the current period does
    // not depend on the day the tests run.
    TestHost(Platform::Engine& engine, Node& canvas)
        : engine_(engine), canvas_(canvas), players(std::make_shared<Core::Profile::MemoryPlayerRepository>(),
                                                    SharedDefinitions().AllUnits, "road-player"),
          rewards(players), challenge(&players, &rewards),
          periodic(&players, &rewards, [] { return *Platform::Time::ParseRoundTrip("2026-12-15T08:00:00.0000000Z"); }) {
    }

    Core::Profile::PlayerService& Players() override { return players; }
    const BattleRoadDefinitions& Definitions() override { return SharedDefinitions(); }
    Platform::AssetDatabase& Assets() override { return assets ? *assets : Platform::AssetDatabase::Default(); }
    Core::Bridges::ChallengeProgressionService* ChallengeProgression() override { return &challenge; }
    Core::Bridges::PeriodicTrialProgressionService* PeriodicProgression() override { return &periodic; }
    Core::Missions::GameEventHub* GameEvents() override { return &events; }
    Platform::Storage::IStoredSettings* StoredSettings() override { return &settings; }
    bool GrantsDoubleSpeed(MatchMode) override { return doubleSpeed; }
    std::string_view PreviewPvpEvidenceState() const override { return evidenceState; }
    Node& CanvasRoot() override { return canvas_; }
    // One screen exists at a time. The old one is destroyed at once, so node pointers taken from
    // it are dead after this call. The names stay in `screens`, which gives tests the order of
    // visits.
    Node& BeginScreen(std::string_view name) override {
        if (screen) screen->DestroyImmediate();
        screen = &canvas_.CreateChild(std::string(name));
        screen->Transform().Stretch();
        screens.emplace_back(name);
        return *screen;
    }
    std::string ModeTitle(MatchMode) override { return "模式"; }
    void AddHeader(Node& parent, std::string_view, std::function<void()>) override { parent.CreateChild("Header"); }
    // Keeps the title and drops the callback, so whatever should follow the message does not run.
    void ShowMessage(std::string_view title, std::string_view, std::function<void()>) override {
        messages.emplace_back(title);
    }
    void ShowConfirmation(std::string_view title, std::string_view, std::function<void()> confirm,
                          std::function<void()> cancel) override {
        // Nothing is decided here: the test answers by calling pendingConfirm or pendingCancel. A
        // later confirmation overwrites both, so answer one before provoking the next.
        confirmations.emplace_back(title);
        pendingConfirm = std::move(confirm);
        pendingCancel = std::move(cancel);
    }
    void ShowLobby() override {
        ++lobbyShown;
        // The road lets go of its battle while the old screen still exists; BeginScreen destroys
        // that screen next. `road` is null until RoadDriver has built the controller.
        if (road) road->DropBattle();
        BeginScreen("LobbyScreen");
    }
    void ShowChallengeLanding() override {
        ++landingShown;
        if (road) road->DropBattle();
        BeginScreen("ChallengeLanding");
    }
    // Records the request and starts nothing; a test that wants the match has to start it on the
    // road itself.
    void RequestMatchStart(MatchMode mode) override { starts.push_back(mode); }
    EquippedCosmetic EquippedCosmeticFor(Core::Cosmetics::CosmeticType type, std::string_view) override {
        // A type the test has not set yields a default EquippedCosmetic. The second argument is
        // ignored, so the answer is the same for whichever value is passed.
        auto it = cosmetics.find(type);
        return it == cosmetics.end() ? EquippedCosmetic{} : it->second;
    }
    int32_t CurrentStyle() override { return style; }
    const Core::Match::DraftTrainingSession* ActiveDraftTraining() override { return draft.get(); }
    void StartDraftTraining() override { ++draftStarts; }
    void ShowDraftTraining(bool restart) override { draftsShown.push_back(restart); }
    bool RemoteSessionHoldsMatch() override { return remoteSessionHoldsMatch; }
    void QueueOnlineResult(std::string_view winner) override { queuedResults.emplace_back(winner); }
    std::shared_ptr<Core::Match::IBattleAuthority>
    CreateLocalAuthority(const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> match) override {
        // The qualified call runs the base class version; an unqualified one would dispatch back
        // to this override and recurse without end. `match` is moved in just the branch that is
        // taken.
        return localAuthority ? localAuthority(playerId, std::move(match))
                              : IBattleRoadHost::CreateLocalAuthority(playerId, std::move(match));
    }
    // Both clocks come from the engine, so the road's time advances with the frames a test runs.
    float UnscaledTime() override { return engine_.UnscaledTime(); }
    double RealtimeSinceStartup() override { return engine_.RealtimeSinceStartupAsDouble(); }

    Platform::Engine& engine_;
    Node& canvas_;
    // Keep this order: members are initialised as declared, and rewards, challenge and periodic
    // are constructed from the ones above them.
    Core::Profile::PlayerService players;
    Tests::TestRewards rewards;
    Core::Bridges::ChallengeProgressionService challenge;
    Core::Bridges::PeriodicTrialProgressionService periodic;
    Core::Missions::GameEventHub events;
    Platform::Storage::MemoryStoredSettings settings;
    // Not owned. RoadDriver sets it after the controller's constructor has returned, so it is null
    // during that constructor.
    BattleRoadController* road = nullptr;
    Node* screen = nullptr;
    bool doubleSpeed = false;
    std::string evidenceState;
    std::map<Core::Cosmetics::CosmeticType, EquippedCosmetic> cosmetics;
    // The wardrobe's visible style code the battles wear.
    int32_t style = 0;
    // Set: battlefield looks are read from here instead of the shipped assets.
    Platform::AssetDatabase* assets = nullptr;
    bool remoteSessionHoldsMatch = false;
    // Set: the battles built are draft practices of this draft.
    std::unique_ptr<Core::Match::DraftTrainingSession> draft;
    int32_t draftStarts = 0;
    std::vector<bool> draftsShown;
    // The battle service's authority for the matches off the trial ladder; the default one when unset.
    std::function<std::shared_ptr<Core::Match::IBattleAuthority>(const std::string&,
                                                                 std::shared_ptr<Core::Match::MatchSession>)>
        localAuthority;
    std::vector<std::string> queuedResults;
    std::vector<std::string> screens;
    std::vector<std::string> messages;
    std::vector<std::string> confirmations;
    std::function<void()> pendingConfirm;
    std::function<void()> pendingCancel;
    std::vector<MatchMode> starts;
    int32_t lobbyShown = 0;
    int32_t landingShown = 0;
};

// The host, the road and pointer helpers on a scene the derived fixture provides.
struct RoadDriver {
    // The subscription captures `this`, so a driver has to stay where it was built; RoadTest holds
    // it through a unique_ptr.
    RoadDriver(Platform::Engine& e, Platform::Canvas::Scene& s, Node& canvas) : engine(e), scene(s), host(e, canvas) {
        road = std::make_unique<BattleRoadController>(host);
        host.road = road.get();
        missions =
            host.events.Subscribe([this](const Core::Missions::GameEvent& event) { published.push_back(event); });
    }
    ~RoadDriver() {
        // The controller goes first, while the host and its screen are still there for it. The
        // screen hangs on a canvas the driver merely borrows, so it is removed by hand.
        road.reset();
        if (host.screen) host.screen->DestroyImmediate();
    }

    // Frames of the engine and of the road's frame loop, on unscaled time.
    void Run(float seconds, float step = 1.0f / 30.0f) {
        // Counts whole steps and rounds up: 0.05 seconds at the default step runs two frames, at t
        // = 0 and t = 0.033. Zero seconds runs none.
        for (float t = 0; t < seconds; t += step) {
            // The engine goes first so that the clocks the host reports have moved before the road
            // reads them; the canvas comes last to take up what the road changed.
            engine.Frame(step);
            road->Frame(step);
            scene.UpdateCanvas();
        }
    }
    // Past the entry presentation and the opening module choice, picked with the mouse.
    void RunUntilPlayable() {
        // At most 200 frames, about 6.7 seconds, so a transition that does not end cannot hang the
        // test.
        for (int i = 0; i < 200 && road->BattleEntryTransitionActive(); ++i) Run(1.0f / 30.0f);
        if (!road->Battle() || !road->Battle()->OverclockSelectionPending()) return;
        Run(1.2f);
        if (Node* card = FindOnCanvas("ChoicePivot_0")) Tap(*card);
        // Waits up to 12 seconds of engine time. If the card was not found, the loop runs out and
        // the method returns with the choice still pending, so a test that depends on it should
        // check.
        for (int i = 0; i < 120 && road->Battle()->OverclockSelectionPending(); ++i) Run(0.1f);
        Run(1.0f); // the overlay closes
    }
    static Vector2 Centre(const Node& node) { return node.Transform().WorldBounds().center(); }
    void Tap(const Node& node) {
        // Brings the layout up to date before the centre is read. The press then goes by position
        // through the event system; the node itself is not called.
        scene.UpdateCanvas();
        const Vector2 at = Centre(node);
        scene.Events().PointerDown(Platform::Canvas::MouseLeftPointerId, at);
        scene.Events().PointerUp(Platform::Canvas::MouseLeftPointerId, at);
    }
    void Drag(const Node& from, const Node& to) {
        scene.UpdateCanvas();
        // Both ends are read once, before the press, so a target that shifts during the drag is
        // still released on at its old centre.
        const Vector2 a = Centre(from);
        const Vector2 b = Centre(to);
        auto& events = scene.Events();
        events.PointerDown(Platform::Canvas::MouseLeftPointerId, a);
        for (int i = 1; i <= 6; ++i) {
            // Six even moves, the last exactly on `b`: from x = 100 to x = 400 they fall on 150,
            // 200 and so on to 400. No engine frame runs in between, so the drag takes no engine
            // time.
            events.PointerMove(Platform::Canvas::MouseLeftPointerId, a + (b - a) * (static_cast<float>(i) / 6.0f));
            scene.UpdateCanvas();
        }
        events.PointerUp(Platform::Canvas::MouseLeftPointerId, b);
    }
    Node* Find(std::string_view name) const { return host.screen ? host.screen->FindDescendant(name, false) : nullptr; }
    // The battle's overlays sit over the screen, on the canvas.
    Node* FindOnCanvas(std::string_view name) const { return host.canvas_.FindDescendant(name, false); }
    // The first two board slots whose heroes can merge, or (-1, -1).
    std::pair<int32_t, int32_t> MergeablePair() const {
        auto* battle = road->Battle();
        if (!battle) return {-1, -1};
        const int32_t n = static_cast<int32_t>(battle->Board().size());
        for (int32_t a = 0; a < n; ++a)
            for (int32_t b = 0; b < n; ++b)
                if (a != b && battle->Board()[static_cast<size_t>(a)] && battle->Board()[static_cast<size_t>(b)] &&
                    battle->ValidateMerge(a, b) == Core::Battle::MergeFailure::None)
                    return {a, b};
        return {-1, -1};
    }
    // Needs a battle: unlike MergeablePair, it dereferences Battle() without testing for null.
    int32_t Occupied() const {
        int32_t n = 0;
        for (const auto& unit : road->Battle()->Board()) n += unit ? 1 : 0;
        return n;
    }

    Platform::Engine& engine;
    Platform::Canvas::Scene& scene;
    TestHost host;
    std::unique_ptr<BattleRoadController> road;
    std::vector<Core::Missions::GameEvent> published;
    // Declared last and so destroyed first, while `published` and the host's event hub, which its
    // handler and subscription refer to, still exist.
    Platform::Subscription missions;
};

// A headless canvas with a raycaster, for the tests that need no pixels.
class RoadTest : public ::testing::Test {
protected:
    RoadTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        canvas.AddComponent<Platform::Canvas::GraphicRaycaster>();
        // The kit is attached for the whole process, not per object, so this comes before the
        // driver builds the controller.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        driver = std::make_unique<RoadDriver>(engine, scene, canvas);
    }
    ~RoadTest() override {
        // Reset by hand because members are destroyed after this body, which would leave the
        // driver alive past Detach.
        driver.reset();
        UI::UiKit::Detach();
    }
    BattleRoadController& Road() { return *driver->road; }
    TestHost& Host() { return driver->host; }

    // The scene is built on the engine and `canvas` refers to a root of the scene, so these three
    // have to stay in this order.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& canvas;
    std::unique_ptr<RoadDriver> driver;
};

} // namespace Pelloran::Screens::Battle::RoadTesting
