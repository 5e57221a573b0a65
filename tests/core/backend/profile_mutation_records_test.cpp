/*
 * Checks that Create fills a mutation request and gives it an id of its own, and that Rejected
 * carries that id into the refusal.
 */
#include "core/backend/profile_mutation_records.h"

#include <gtest/gtest.h>

#include "platform/base/guid.h"

using namespace Pelloran::Core::Backend;

TEST(ProfileMutationRequest, CreateGivesEachRequestANewLowerCaseGuid) {
    const auto a = ProfileMutationRequest::Create("player-1", ProfileMutationType::UnlockConstellation, "frost", 2);
    const auto b = ProfileMutationRequest::Create("player-1", ProfileMutationType::UnlockConstellation, "frost");
    for (const auto* r : {&a, &b}) {
        EXPECT_EQ(r->RequestId.size(), 32u);
        EXPECT_TRUE(Pelloran::Platform::Guid::IsGuidText(r->RequestId));
        // Together with the length of 32 this rules out hyphens, braces and upper-case digits.
        EXPECT_EQ(r->RequestId.find_first_not_of("0123456789abcdef"), std::string::npos) << r->RequestId;
        EXPECT_EQ(r->PlayerId, "player-1");
        EXPECT_EQ(r->Type, ProfileMutationType::UnlockConstellation);
        EXPECT_EQ(r->TargetId, "frost");
    }
    EXPECT_NE(a.RequestId, b.RequestId);
    EXPECT_EQ(a.Amount, 2);
    // Amount is 1 both when Create is called without it and in a default request.
    EXPECT_EQ(b.Amount, 1);
    EXPECT_EQ(ProfileMutationRequest{}.Amount, 1);

    const auto refused = ProfileMutationResult::Rejected(a.RequestId, "unit-missing", "英雄不存在。 ");
    EXPECT_FALSE(refused.Success);
    EXPECT_FALSE(refused.Duplicate);
    EXPECT_EQ(refused.RequestId, a.RequestId);
    EXPECT_EQ(refused.ErrorCode, "unit-missing");
    // The message is passed on exactly, including its trailing space.
    EXPECT_EQ(refused.Message, "英雄不存在。 ");
}
