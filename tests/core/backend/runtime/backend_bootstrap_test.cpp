/*
 * Checks the backend that runs on the device alone: which catalogue events are open at a given
 * time, whether the authored catalogue can be read, and whether the bootstrap joins events,
 * session and profile into one player's runtime. The clock is passed in as a function and the
 * files go into a temporary folder, so the results depend on neither the current time nor earlier
 * runs.
 */
#include "core/backend/runtime/backend_bootstrap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/accounts/local_authentication_service.h"
#include "core/profile/json_player_repository.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "tests/core/backend/runtime/runtime_test_support.h"

using namespace Pelloran::Core::Backend;
using Pelloran::Core::Online::EventDefinition;
using Pelloran::Core::Online::LiveOpsEventType;
using Pelloran::Platform::Time::ParseRoundTrip;
using Pelloran::Platform::Time::TimePoint;
using Pelloran::Tests::TempFolder;

namespace {
// The text must parse, because the optional is dereferenced directly.
TimePoint At(const char* text) { return *ParseRoundTrip(text); }

// Takes the times as text, so a test can also pass an empty or unreadable one.
EventDefinition Event(const char* id, const char* start, const char* end) {
    EventDefinition event;
    event.EventId = id;
    event.StartAtUtc = start;
    event.EndAtUtc = end;
    return event;
}
} // namespace

TEST(LocalLiveOpsService, ServesTheEventsOpenAtTheClocksTime) {
    auto catalogue = std::make_shared<LiveOpsCatalog>();
    // The start belongs to the window and the end does not: with the clock at 08:00, the event
    // ending at that moment is closed and the one starting then is open. An empty end does not
    // mean endless; like the unreadable start, it keeps the event out.
    catalogue->Configure({
        Event("open", "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z"),
        Event("ended", "2026-11-01T00:00:00Z", "2026-12-31T08:00:00Z"),
        Event("later", "2027-01-01T00:00:00Z", "2027-02-01T00:00:00Z"),
        Event("starts-now", "2026-12-31T08:00:00Z", "2027-02-01T00:00:00Z"),
        Event("no-end", "2026-12-01T00:00:00Z", ""),
        Event("bad-start", "soon", "2027-02-01T00:00:00Z"),
    });
    const TimePoint now = At("2026-12-31T08:00:00Z");
    LocalLiveOpsService liveOps(catalogue, [now] { return now; });
    EXPECT_EQ(liveOps.ServerUtcNow(), now);
    std::vector<std::string> ids;
    for (const EventDefinition& event : liveOps.FetchActiveEvents()) ids.push_back(event.EventId);
    EXPECT_EQ(ids, (std::vector<std::string>{"open", "starts-now"}));

    EXPECT_TRUE(LocalLiveOpsService(nullptr).FetchActiveEvents().empty());
}

TEST(LocalLiveOpsService, ReadsTheAuthoredCatalogue) {
    const auto catalogue =
        Pelloran::Platform::AssetDatabase::Default().Load<LiveOpsCatalog>(LiveOpsCatalog::ResourcePath);
    ASSERT_TRUE(catalogue);
    // Also guards the access to the first event below.
    ASSERT_FALSE(catalogue->Events().empty());
    // An event whose times cannot be read would be left out without any error, as the test above
    // shows, so the authored ones are checked here.
    for (const EventDefinition& event : catalogue->Events()) {
        EXPECT_FALSE(event.EventId.empty());
        EXPECT_TRUE(ParseRoundTrip(event.StartAtUtc).has_value()) << event.EventId;
        EXPECT_TRUE(ParseRoundTrip(event.EndAtUtc).has_value()) << event.EventId;
    }
    EXPECT_EQ(catalogue->Events()[0].EventType, LiveOpsEventType::Announcement);
}

TEST(BackendBootstrap, BuildsTheLocalRuntimeOfAPlayerInTheRootFolder) {
    TempFolder folder;
    const TimePoint now = At("2026-12-31T08:00:00Z");
    auto catalogue = std::make_shared<LiveOpsCatalog>();
    catalogue->Configure({Event("open", "2026-12-01T00:00:00Z", "2027-01-01T00:00:00Z")});
    DevelopmentBackend runtime =
        BackendBootstrap::CreateDevelopment({}, folder.Path(), catalogue, "device-b", true, [now] { return now; });

    ASSERT_TRUE(runtime.Backend);
    ASSERT_TRUE(runtime.PlayerService);
    EXPECT_EQ(runtime.PlayerService->Profile().PlayerId, "device-b");
    // A repository for the same folder and id is built only to learn the path of the save file.
    EXPECT_TRUE(
        std::filesystem::exists(Pelloran::Core::Profile::JsonPlayerRepository(folder.Path(), "device-b").SavePath()))
        << "the new profile is saved at once";
    EXPECT_EQ(runtime.Backend->Authentication().CurrentSession().PlayerId, "device-b");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() /
                                        std::string(Pelloran::Core::Accounts::LocalAuthenticationService::FileName)));
    ASSERT_NE(runtime.Backend->LiveOps(), nullptr);
    EXPECT_EQ(runtime.Backend->LiveOps()->ServerUtcNow(), now);
    EXPECT_EQ(runtime.Backend->LiveOps()->FetchActiveEvents().size(), 1u);
    // A null second argument is refused with an exception at the call.
    EXPECT_THROW(runtime.Backend->Battles().CreateLocalAuthority("device-b", nullptr),
                 Pelloran::Platform::ArgumentNullError);
}
