/*
 * Checks what the overclock client sends over HTTP and how a pending operation is kept as text. A
 * recording transport takes the place of the network: it stores each request and answers at once
 * with a fixed success body, so the tests read route, method, headers and body back from its list.
 * The pending operation tests need no client; they make a record from a profile, write it to JSON
 * text and parse it again. Parsing is strict because the text is what gets run after an
 * interruption, when nothing else of the operation is left.
 */
#include "core/overclock/remote/overclock_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/overclock/remote/pending_overclock_operation.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/guid.h"
#include "tests/support/await_task.h"

using namespace Pelloran::Core::Overclock;
using namespace Pelloran::Core::Records;
using Pelloran::Core::Online::IRemoteHttpTransport;
using Pelloran::Core::Online::RemoteBackendConfiguration;
using Pelloran::Core::Online::RemoteHttpMethod;
using Pelloran::Core::Online::RemoteHttpRequest;
using Pelloran::Core::Online::RemoteHttpResponse;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Testing::Await;

namespace {

class RecordingTransport : public IRemoteHttpTransport {
public:
    std::vector<RemoteHttpRequest> Sent;
    // One body serves every route. The 7 appears in none of the requests, so finding it in a
    // result shows that the reply was parsed.
    std::string ReplyBody = R"({"Success":true,"Revision":7})";

    Pelloran::Platform::Task<RemoteHttpResponse> SendAsync(RemoteHttpRequest request,
                                                           Pelloran::Platform::CancellationToken) override {
        Sent.push_back(std::move(request));
        RemoteHttpResponse response;
        response.StatusCode = 200;
        response.Body = ReplyBody;
        // The task is already complete when it is returned, so awaiting a client call involves no
        // network and no timing.
        return Pelloran::Platform::FromResult(std::move(response));
    }
};

RemoteBackendConfiguration At(std::string base) {
    RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = std::move(base);
    return configuration;
}

// The transport must stay declared above the client: members are initialised in declaration order,
// and the client's initialiser reads the transport. Both share it, which lets a test look at Sent
// after a call.
struct ClientFixture {
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    OverclockClient client{At("https://game.example"), transport};
};

// Returns the first header with exactly this name, upper and lower case included. A missing header
// gives an empty string, so the comparison in the test fails with a readable message.
std::string HeaderOf(const RemoteHttpRequest& request, const std::string& name) {
    for (const auto& header : request.Headers)
        if (header.Name == name) return header.Value;
    return {};
}

// Fills the fields a checkpoint is judged by: the owner, the server revision the profile was last
// level with, and the balance.
PlayerProfile ProfileOf(const std::string& playerId, int64_t revision, int32_t diamonds) {
    PlayerProfile profile;
    profile.PlayerId = playerId;
    profile.AppliedServerProfileRevision = revision;
    profile.Currencies.Diamonds = diamonds;
    return profile;
}

} // namespace

TEST(OverclockClient, EachCallGoesToItsRouteWithItsBody) {
    ClientFixture f;
    OverclockLoadout loadout;
    loadout.UnitId = "flare";
    loadout.AttackModuleId = "fork";
    loadout.AmplifierModuleIds = {"revolver"};

    // The id contains a slash on purpose. It has to reach the URL as %2F, since a bare slash would
    // split the id into two path segments and address another route.
    const auto state = Await(f.client.State("token-1", "player/1"));
    const auto drawn = Await(f.client.Draw("token-1", "player/1", "overclock-amplifiers", 10, "module-a", 4));
    const auto equipped = Await(f.client.Equip("token-1", "player/1", loadout, 5, "module-b"));
    // Has to hold before state.Value is dereferenced on the next line.
    ASSERT_TRUE(state.Success && drawn.Success && equipped.Success);
    EXPECT_EQ(state.Value->Revision, 7) << "the reply is read as the operation's result";

    // An assertion rather than an expectation, because the lines below index Sent and would read
    // past its end if a call had sent nothing.
    ASSERT_EQ(f.transport->Sent.size(), 3u);
    const auto& get = f.transport->Sent[0];
    EXPECT_EQ(get.Method, RemoteHttpMethod::Get);
    EXPECT_EQ(get.Url, "https://game.example/overclock/player%2F1");
    EXPECT_EQ(HeaderOf(get, "Authorization"), "Bearer token-1");

    const auto& draw = f.transport->Sent[1];
    EXPECT_EQ(draw.Method, RemoteHttpMethod::Post);
    EXPECT_EQ(draw.Url, "https://game.example/overclock/player%2F1/draw");
    // Compared as raw text, so the names, the order of the fields and the lack of spaces are all
    // fixed by this test. The request id and the expected revision are the last two arguments of
    // the call, module-a and 4.
    EXPECT_EQ(draw.Body, R"({"TacticalGear":true,"PoolId":"overclock-amplifiers","Count":10,)"
                         R"("RequestId":"module-a","ExpectedRevision":4})");

    const auto& equip = f.transport->Sent[2];
    EXPECT_EQ(equip.Url, "https://game.example/overclock/player%2F1/equip");
    // Slots the loadout leaves unset are written as empty strings instead of being left out.
    EXPECT_EQ(equip.Body, R"({"Loadout":{"UnitId":"flare","AttackModuleId":"fork","BreachModuleId":"",)"
                          R"("UniversalModuleId":"","AmplifierModuleIds":["revolver"]},"ExpectedRevision":5,)"
                          R"("RequestId":"module-b"})");
}

TEST(OverclockClient, TheCheckpointSavesTheProfileAtItsOwnRevisionUnderItsOwnRequestId) {
    ClientFixture f;
    const PlayerProfile profile = ProfileOf("p1", 12, 800);
    // No revision is passed in: the 12 expected in the body comes from the profile's own
    // AppliedServerProfileRevision.
    const auto saved = Await(f.client.Checkpoint("token-1", "p1", &profile, "module-abc"));
    ASSERT_TRUE(saved.Success);
    ASSERT_EQ(f.transport->Sent.size(), 1u);
    const auto& put = f.transport->Sent[0];
    EXPECT_EQ(put.Method, RemoteHttpMethod::Put);
    EXPECT_EQ(put.Url, "https://game.example/profiles/p1");
    // Parsed instead of compared as text, because the body carries a whole profile and only a few
    // of its fields matter here.
    const auto body = nlohmann::json::parse(put.Body);
    // The prefix keeps the save's id apart from the id of the operation it precedes. Being derived
    // from that id, it is the same again when the operation is rerun, so a repeated save carries
    // the same request id.
    EXPECT_EQ(body["RequestId"], "overclock-checkpoint-module-abc");
    EXPECT_EQ(body["ExpectedRevision"], 12);
    EXPECT_EQ(body["Profile"]["Currencies"]["Diamonds"], 800);
}

TEST(OverclockClient, ACheckpointThatCannotBeRightIsRefusedWithoutACall) {
    const PlayerProfile mine = ProfileOf("p1", 1, 0);
    const PlayerProfile theirs = ProfileOf("p2", 1, 0);
    struct Case {
        const char* name;
        const PlayerProfile* profile;
        std::string requestId;
    };
    // Each row spoils one argument and leaves the other valid. The blank id consists of spaces, so
    // a test for an empty string would let it through.
    const Case cases[] = {
        {"no profile", nullptr, "module-a"},
        {"another player's profile", &theirs, "module-a"},
        {"a blank request id", &mine, "  "},
    };
    for (const Case& c : cases) {
        ClientFixture f;
        // The refusal comes back as a failed result with its own error code, not as an exception,
        // and the empty Sent list shows that it was decided before the transport was reached.
        const auto refused = Await(f.client.Checkpoint("token-1", "p1", c.profile, c.requestId));
        EXPECT_FALSE(refused.Success) << c.name;
        EXPECT_EQ(refused.ErrorCode, "invalid-checkpoint") << c.name;
        EXPECT_EQ(refused.Message, "無法同步帳號資料。") << c.name;
        EXPECT_TRUE(f.transport->Sent.empty()) << c.name;
    }
}

TEST(PendingOverclockOperation, CreateCopiesTheIntentAndTheProfileAsItStands) {
    const PlayerProfile profile = ProfileOf("p1", 9, 3200);
    const auto draw = PendingOverclockOperation::Create(profile, "overclock-modules", 10);
    // rfind with position 0 can match only at the start, which makes this a prefix test. It is
    // asserted because substr(7) below skips the seven characters of the prefix and throws on a
    // shorter text.
    ASSERT_EQ(draw.RequestId.rfind("module-", 0), 0u);
    EXPECT_TRUE(Pelloran::Platform::Guid::IsGuidText(draw.RequestId.substr(7)));
    EXPECT_FALSE(draw.IsEquipment);
    EXPECT_FALSE(draw.CheckpointAcknowledged);
    // Revision and balance are held beside the profile text as well as inside it. The journal
    // compares the two and refuses an unacknowledged record in which they differ.
    EXPECT_EQ(draw.Revision, 9);
    EXPECT_EQ(draw.Diamonds, 3200);
    const auto copy = Pelloran::Core::Profile::PlayerProfileJson::Parse(draw.CheckpointProfileJson);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->PlayerId, "p1");

    OverclockLoadout loadout;
    loadout.UnitId = "flare";
    // Passing a loadout is what makes the record an equip; the pool is empty and the count 0. The
    // profile is the same as for the draw, yet the ids must differ, or two operations would look
    // like one being repeated.
    const auto equip = PendingOverclockOperation::Create(profile, "", 0, loadout);
    EXPECT_TRUE(equip.IsEquipment);
    EXPECT_NE(equip.RequestId, draw.RequestId);

    const auto back = PendingOverclockOperation::Parse(equip.ToJsonText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Loadout->UnitId, "flare");
    EXPECT_EQ(back->RequestId, equip.RequestId);
    EXPECT_EQ(back->CheckpointProfileJson, equip.CheckpointProfileJson);
}

TEST(PendingOverclockOperation, ReadsBackOnlyARecordThatCanBeRun) {
    // Lays the changes over a complete single draw, so each row names just what it alters. An
    // argument of {} arrives as a JSON null, not an empty object, and update throws on anything
    // but an object, hence the check.
    const auto text = [](nlohmann::json changes) {
        nlohmann::json record = {{"RequestId", "module-1"},
                                 {"PoolId", "overclock-modules"},
                                 {"Count", 1},
                                 {"IsEquipment", false},
                                 {"Loadout", nullptr},
                                 {"CheckpointAcknowledged", false},
                                 {"CheckpointProfileJson", "{}"},
                                 {"Revision", 3},
                                 {"Diamonds", 400}};
        if (changes.is_object()) record.update(changes);
        return record.dump();
    };
    const nlohmann::json loadout = {{"UnitId", "flare"}, {"AttackModuleId", "fork"}};
    // A loadout that is present but names no unit, to show that an equip needs more than a
    // non-null field.
    const nlohmann::json blankLoadout = {{"UnitId", ""}, {"AmplifierModuleIds", nlohmann::json::array()}};
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // A draw needs a known pool and a count the pools sell: 1 and 10 pass, 0 and 3 do not. An
    // equip is exempt from both rules, as its row with no pool and a count of 0 shows, but must
    // bring a usable loadout.
    const Case cases[] = {
        {"a single module draw", text({}), true},
        {"a ten amplifier draw", text({{"PoolId", "overclock-amplifiers"}, {"Count", 10}}), true},
        {"an equip with its loadout", text({{"IsEquipment", true}, {"PoolId", ""}, {"Count", 0}, {"Loadout", loadout}}),
         true},
        {"a draw carrying a stray loadout", text({{"Loadout", loadout}}), true},
        {"empty text", "", false},
        {"text that is not JSON", "{\"RequestId\":", false},
        {"a JSON list", "[1,2]", false},
        {"no request id", text({{"RequestId", ""}}), false},
        {"no checkpoint profile", text({{"CheckpointProfileJson", ""}}), false},
        {"a draw of three", text({{"Count", 3}}), false},
        {"a draw of no count", text({{"Count", 0}}), false},
        {"an unknown pool", text({{"PoolId", "hero-summon"}}), false},
        {"no pool", text({{"PoolId", ""}}), false},
        {"an equip without a loadout", text({{"IsEquipment", true}}), false},
        {"an equip whose loadout is blank", text({{"IsEquipment", true}, {"Loadout", blankLoadout}}), false},
    };
    for (const Case& c : cases) {
        // Bad input of each kind gives an empty optional. Text that is not JSON does so too, so
        // the parser's exception does not reach the caller.
        const auto record = PendingOverclockOperation::Parse(c.text);
        EXPECT_EQ(record.has_value(), c.valid) << c.name;
    }
    const auto stray = PendingOverclockOperation::Parse(text({{"Loadout", loadout}}));
    ASSERT_TRUE(stray);
    EXPECT_FALSE(stray->Loadout) << "a draw's loadout is ignored";
}
