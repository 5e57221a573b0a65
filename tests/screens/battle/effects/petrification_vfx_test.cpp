// The stone shell over a petrified hero: its faceted mesh as it forms, and binding it to units.
#include <gtest/gtest.h>

#include "screens/battle/effects/petrification_vfx.h"
#include "tests/screens/battle/effects/effects_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;

class PetrificationTest : public Testing::BoardCellTest {
protected:
    PetrificationTest() { unit = &cell->CreateChild("Unit"), unit->Transform().Stretch(); }
    PetrificationVfx& Shell() { return *shell.Get(); }
    Node* unit = nullptr;
    Ref<PetrificationVfx> shell;
};

TEST_F(PetrificationTest, ShellFormsOverItsFormTimeAndHolds) {
    PetrificationVfx::Bind(shell, unit, 12);
    ASSERT_TRUE(shell);
    EXPECT_EQ(Shell().GetNode().Name(), "PetrificationVfx");
    EXPECT_EQ(Shell().GetNode().Parent(), unit);
    EXPECT_FALSE(Shell().RaycastTarget());
    Shell().Rebuild();
    const Mesh& mesh = Shell().GetMesh();
    // Eleven facets of four triangles, and two crack triangles on facets 0, 3, 6 and 9.
    EXPECT_EQ(mesh.TriangleCount(), 52u);
    EXPECT_EQ(mesh.VertexCount(), 156u);
    // Stone tints by facet, one colour a triangle.
    EXPECT_EQ(mesh.vertices[0].color, (Color32{74, 82, 104, 242}));
    EXPECT_EQ(mesh.vertices[18].color, (Color32{113, 119, 139, 248}));
    EXPECT_EQ(CountColour(mesh, Color32{185, 190, 192, 225}), 33u);
    EXPECT_EQ(CountColour(mesh, Color32{54, 58, 74, 228}), 33u);
    EXPECT_EQ(CountColour(mesh, Color32{41, 43, 58, 245}), 12u);
    // Not yet formed: the core is clear.
    EXPECT_EQ(mesh.vertices[9].color, (Color32{99, 105, 118, 0}));
    // The first main facet's outer corner: 0.98 R at 0.19 rad, R = 0.475 x 80.
    EXPECT_NEAR(mesh.vertices[0].position.x, 0.98f * 38.0f * std::cos(0.19f), 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.y, 0.98f * 38.0f * std::sin(0.19f), 1e-3f);
    // Its inner point starts at 0.97 R and sinks to 0.5 R on a cracked facet.
    const float before = std::hypot(mesh.vertices[2].position.x, mesh.vertices[2].position.y);
    EXPECT_NEAR(before, 0.97f * 38.0f, 1e-3f);

    Run(0.17f);
    EXPECT_NEAR(Shell().Age(), 0.17f, 1e-5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(Shell().Age(), PetrificationVfx::FormTime);
    Shell().Rebuild();
    EXPECT_EQ(Shell().GetMesh().vertices[9].color, (Color32{99, 105, 118, 83}));
    EXPECT_NEAR(std::hypot(Shell().GetMesh().vertices[2].position.x, Shell().GetMesh().vertices[2].position.y),
                0.5f * 38.0f, 1e-3f);
    // Formed: no more rebuilds.
    const int64_t rebuilds = Shell().RebuildCount();
    Run(0.2f);
    scene.UpdateCanvas();
    EXPECT_EQ(Shell().RebuildCount(), rebuilds);
}

TEST_F(PetrificationTest, SameUnitKeepsFormingAnotherRestarts) {
    PetrificationVfx::Bind(shell, unit, 12);
    Run(0.2f);
    PetrificationVfx::Bind(shell, unit, 12);
    EXPECT_NEAR(Shell().Age(), 0.2f, 1e-5f);
    PetrificationVfx::Bind(shell, unit, 13);
    EXPECT_EQ(Shell().TargetId(), 13);
    EXPECT_EQ(Shell().Age(), 0.0f);
}

TEST_F(PetrificationTest, TargetZeroOrNoRootHides) {
    PetrificationVfx::Bind(shell, unit, 12);
    PetrificationVfx::Bind(shell, unit, 0);
    EXPECT_FALSE(Shell().GetNode().ActiveSelf());
    PetrificationVfx::Bind(shell, unit, 12);
    EXPECT_TRUE(Shell().GetNode().ActiveSelf());
    EXPECT_EQ(Shell().Age(), 0.0f);
    PetrificationVfx::Bind(shell, nullptr, 12);
    EXPECT_FALSE(Shell().GetNode().ActiveSelf());
}

TEST_F(PetrificationTest, AnotherRootGetsItsOwnShellAndMovingBackAddsNothing) {
    Node& other = cell->CreateChild("Other");
    PetrificationVfx::Bind(shell, unit, 12);
    PetrificationVfx* first = shell.Get();
    PetrificationVfx::Bind(shell, &other, 12);
    EXPECT_NE(shell.Get(), first);
    EXPECT_EQ(Shell().GetNode().Parent(), &other);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_TRUE(Shell().GetNode().ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        PetrificationVfx::Bind(shell, unit, 12);
        PetrificationVfx::Bind(shell, &other, 12);
    }
    EXPECT_EQ(unit->ChildCount(), 1u);
    EXPECT_EQ(other.ChildCount(), 1u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
