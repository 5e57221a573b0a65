// The board's star-rank badges drawn at their board size: below seven the pips alone tell the rank, at
// seven the number alone stands on the crown; the pips never sit on one another.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/kit/kit_frame_capture.h"
#include "ui/kit/star_rank_badge.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Canvas::Node;

class StarRankDraw : public Testing::ReferenceDrawTest {
protected:
    StarRankDraw() : ReferenceDrawTest("StarRankDraw") {}
};

TEST_F(StarRankDraw, PipsAndTheNumberNeverShareTheBadge) {
    if (!Ready()) return;
    constexpr Color Purple{0.55f, 0.3f, 0.9f, 1};
    constexpr Color Gold{1, 0.78f, 0.22f, 1};
    std::vector<Node*> badges;
    for (int32_t rank = 1; rank <= 7; ++rank) {
        // A board cell of the arena's size in a row across the screen.
        const float x = 20.0f + 150.0f * static_cast<float>(rank - 1);
        Node& cell = UiFactory::Rect("Cell" + std::to_string(rank), *root, {0, 0}, {0, 0}, {x, 900}, {x + 130, 1030});
        Node& badge = UiFactory::CenteredStarRankBadge("StarRank", cell, 1, Purple, {1, 1, 1, 1}, 22);
        UiFactory::StyleCenteredStarRankBadge(badge, rank, rank >= 7 ? Gold : Purple, {1, 1, 1, 1}, 25);
        badges.push_back(&badge);
    }
    DrawAndSave("star-rank-badges");
    for (int32_t rank = 1; rank <= 7; ++rank) {
        SCOPED_TRACE(rank);
        Node& badge = *badges[static_cast<size_t>(rank - 1)];
        const auto* label = badge.FindChild("Label")->GetComponent<Platform::Canvas::Text>();
        EXPECT_EQ(label->IsActiveAndEnabled(), rank == 7);
        EXPECT_EQ(label->GetText(), std::to_string(rank));
        Node& pips = *badge.FindChild("DicePips");
        std::vector<Platform::Rect> shown;
        for (size_t i = 0; i < pips.ChildCount(); ++i)
            if (pips.Child(i).ActiveInHierarchy()) shown.push_back(pips.Child(i).Transform().WorldBounds());
        EXPECT_EQ(static_cast<int32_t>(shown.size()), rank < 7 ? rank : 0);
        const Platform::Rect face = badge.Transform().WorldBounds();
        for (size_t i = 0; i < shown.size(); ++i) {
            const Platform::Rect& a = shown[i];
            // Inside the badge's face, give or take the pip's own glow.
            EXPECT_GE(a.x, face.x - 2);
            EXPECT_LE(a.x + a.width, face.x + face.width + 2);
            EXPECT_GE(a.y, face.y - 2);
            EXPECT_LE(a.y + a.height, face.y + face.height + 2);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Platform::Rect& b = shown[j];
                const float dx = (a.x + a.width / 2) - (b.x + b.width / 2);
                const float dy = (a.y + a.height / 2) - (b.y + b.height / 2);
                EXPECT_GE(std::sqrt(dx * dx + dy * dy), a.width * 0.95f) << i << " on " << j;
            }
        }
    }
}

} // namespace
} // namespace Pelloran::UI
