/*
 * Checks how overclock profile data and operation results are turned into JSON and back. The first
 * test fixes the exact serialized text, the second feeds in nulls and absent keys, and the third
 * reads a server answer with a nested profile state. Round trips are judged by serializing again
 * and comparing the JSON.
 */
#include <gtest/gtest.h>

#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/overclock_profile_data.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Overclock;
using namespace Pelloran::Core::Records;
using Pelloran::Platform::Json::json;

TEST(OverclockProfileJson, RoundTripsWithFieldNamesInOrder) {
    OverclockProfileData data;
    data.Inventory.push_back({"oc-fury-c", 2});
    OverclockLoadout loadout;
    loadout.UnitId = "starfall";
    loadout.AttackModuleId = "oc-fury-c";
    loadout.AmplifierModuleIds = {"oc-luck-c"};
    data.Loadouts.push_back(loadout);
    OverclockDrawReceipt draw;
    draw.RequestId = "d1";
    draw.PoolId = "overclock-modules";
    draw.Count = 1;
    draw.Cost = 300;
    // Larger than a 32-bit integer can hold, so a narrower revision field would change the number
    // and fail the text comparison.
    draw.CommittedRevision = 9000000000LL;
    draw.DiamondsAfter = 12;
    draw.ModuleIds = {"oc-fury-c"};
    data.DrawReceipts.push_back(draw);
    // Positional initialization: request id, loadout, committed revision 3, diamonds after 4.
    // Reordering the struct's fields would swap values here.
    data.EquipmentReceipts.push_back({"e1", loadout, 3, 4});

    const json j = ToJson(data);
    // Comparing the dumped text also fixes the key order. The keys are not alphabetical, so the
    // json type has to keep insertion order. Empty slots are written as empty strings, not left
    // out.
    EXPECT_EQ(j.dump(), R"({"Inventory":[{"ModuleId":"oc-fury-c","Count":2}],)"
                        R"("Loadouts":[{"UnitId":"starfall","AttackModuleId":"oc-fury-c","BreachModuleId":"",)"
                        R"("UniversalModuleId":"","AmplifierModuleIds":["oc-luck-c"]}],)"
                        R"("DrawReceipts":[{"RequestId":"d1","PoolId":"overclock-modules","Count":1,"Cost":300,)"
                        R"("CommittedRevision":9000000000,"DiamondsAfter":12,"ModuleIds":["oc-fury-c"]}],)"
                        R"("EquipmentReceipts":[{"RequestId":"e1","Loadout":{"UnitId":"starfall",)"
                        R"("AttackModuleId":"oc-fury-c","BreachModuleId":"","UniversalModuleId":"",)"
                        R"("AmplifierModuleIds":["oc-luck-c"]},"CommittedRevision":3,"DiamondsAfter":4}]})");

    OverclockProfileData back;
    FromJson(json::parse(j.dump()), back);
    EXPECT_EQ(ToJson(back), j);
}

TEST(OverclockProfileJson, MissingOrNullValuesReadAsEmpty) {
    OverclockProfileData data;
    // Covers four kinds of gap at once: a null list, a null element inside a list, a null string
    // and a key that is absent. The null loadout is skipped, which leaves one entry, not two.
    FromJson(json::parse(R"({"Inventory":null,"Loadouts":[null,{"UnitId":"a","AttackModuleId":null}]})"), data);
    EXPECT_TRUE(data.Inventory.empty());
    ASSERT_EQ(data.Loadouts.size(), 1u);
    EXPECT_EQ(data.Loadouts[0].UnitId, "a");
    EXPECT_EQ(data.Loadouts[0].AttackModuleId, "");
    EXPECT_TRUE(data.DrawReceipts.empty());
}

TEST(OverclockProfileJson, ServerAnswerCarriesItsState) {
    const auto j = json::parse(R"({"Success":true,"Duplicate":false,"ErrorCode":null,"Message":"ok",)"
                               R"("RequestId":"r","Diamonds":5,"Revision":7,"CommittedRevision":7,)"
                               R"("CommittedDiamonds":5,"State":{"Inventory":[{"ModuleId":"oc-fury-c","Count":1}]},)"
                               R"("ModuleIds":["oc-fury-c"]})");
    OverclockOperationResult result;
    FromJson(j, result);
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.CommittedRevision, 7);
    ASSERT_TRUE(result.State.has_value());
    // The nested state gives just an inventory, yet it is read into a full profile that can answer
    // Owned.
    EXPECT_EQ(result.State->Owned("oc-fury-c"), 1);
    OverclockOperationResult back;
    FromJson(ToJson(result), back);
    EXPECT_EQ(ToJson(back), ToJson(result));
    // A null error code must be written back as null and not turn into an empty string.
    EXPECT_TRUE(ToJson(result)["ErrorCode"].is_null());

    OverclockOperationResult none;
    // A null State leaves the optional unset, which callers can tell apart from a profile that is
    // present but empty. The other keys are absent here and must not make reading fail.
    FromJson(json::parse(R"({"State":null})"), none);
    EXPECT_FALSE(none.State.has_value());
}
