// The pass card's engraving: its stroke and medallion limits, and the one step that differs between
// the crowned and the padlocked emblem.
#include "screens/lobby/pass_engraving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::Screens::Lobby {
namespace {

using Platform::Canvas::Mesh;
using Platform::Canvas::UiVertex;

// A card size with the stroke width and medallion radius expected for it.
struct SizeCase {
    float width, height;
    float stroke, medallion;
};

TEST(PassEngravingSizes, KeepTheStrokeAtOnePixelAndWithinTheTitleOnAFlatCard) {
    for (const SizeCase& c : {
             SizeCase{400, 600, 1, 0.029f * 400},             // narrow: 0.0022 w is below 1
             SizeCase{454, 1000, 1, 0.029f * 454},            // just below the one-pixel edge
             SizeCase{1000, 1000, 2.2f, 0.029f * 1000},       // 0.0022 w
             SizeCase{2000, 100, 0.69f, 0.7f * 0.069f * 100}, // wide and flat: 0.1 k and 0.7 k
         }) {
        EXPECT_NEAR(PassEngraving::Stroke(c.width, c.height), c.stroke, 1e-4f) << c.width << " x " << c.height;
        EXPECT_NEAR(PassEngraving::MedallionRadius(c.width, c.height), c.medallion, 1e-4f)
            << c.width << " x " << c.height;
    }
}

class PassEngravingOnCanvas : public ::testing::Test {
protected:
    PassEngravingOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1026, 563});
    }
    // Places an engraving on a card of its own and updates the canvas so that its mesh is built.
    // The mesh belongs to the component, which stays in the scene, so the results of two calls can
    // be held and compared together.
    const Mesh& Drawn(bool owned, Platform::Vector2 size = {1026, 563}) {
        Platform::Canvas::Node& card = root.CreateChild(owned ? "Owned" : "Locked");
        card.Transform().Place({0, 0}, {0, 0}, {0, 0}, size);
        PassEngraving& engraving = PassEngraving::Place(card, owned);
        scene.UpdateCanvas();
        return engraving.GetMesh();
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

TEST_F(PassEngravingOnCanvas, IsAFullBoxThatTakesNoHits) {
    PassEngraving& engraving = PassEngraving::Place(root, true);
    EXPECT_EQ(engraving.GetNode().Name(), "PassEngraving");
    EXPECT_EQ(engraving.GetNode().Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(engraving.GetNode().Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_FALSE(engraving.RaycastTarget());
    EXPECT_TRUE(engraving.Premium());
}

// Finds the differing part by stripping what the two meshes share from the front and from the
// back. The vertices left in between must belong to the emblem.
TEST_F(PassEngravingOnCanvas, OnlyTheLowerEmblemDiffersBetweenCrownAndPadlock) {
    const Mesh& crown = Drawn(true);
    const Mesh& padlock = Drawn(false);
    ASSERT_GT(crown.VertexCount(), 0u);
    // Exact comparison is meant: parts drawn by the same steps give identical floats, and a
    // tolerance could hide a small shift.
    const auto same = [](const UiVertex& a, const UiVertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color;
    };
    size_t head = 0;
    while (head < crown.vertices.size() && head < padlock.vertices.size() &&
           same(crown.vertices[head], padlock.vertices[head]))
        ++head;
    size_t tail = 0;
    // Subtracting head keeps a vertex already counted at the front from being counted again at the
    // back.
    while (tail < crown.vertices.size() - head && tail < padlock.vertices.size() - head &&
           same(crown.vertices[crown.vertices.size() - 1 - tail], padlock.vertices[padlock.vertices.size() - 1 - tail]))
        ++tail;
    // Everything drawn before and after the emblem is shared, and what differs stays on the lower
    // emblem: within one emblem size S of E2, the spike gems reaching furthest.
    const float w = 1026, h = 563;
    // The smaller of 30.78 and about 27.59, so the height decides on this card. Coordinates run
    // from the card's centre, which puts e2 near (-426.8, -139.1).
    const float s = std::min(0.03f * w, 0.049f * h);
    const Platform::Vector2 e2{-w / 2 + 0.084f * w, -h / 2 + 0.253f * h};
    for (const Mesh* mesh : {&crown, &padlock}) {
        // Each mesh must have vertices of its own; this also keeps the subtraction of tail below
        // from wrapping around.
        ASSERT_GT(mesh->vertices.size(), head + tail);
        for (size_t i = head; i < mesh->vertices.size() - tail; ++i) {
            EXPECT_LE(std::abs(mesh->vertices[i].position.x - e2.x), 1.0f * s) << i;
            EXPECT_LE(std::abs(mesh->vertices[i].position.y - e2.y), 1.0f * s) << i;
        }
    }
    EXPECT_GT(tail, 0u);
    EXPECT_GT(head, 0u);
}

TEST_F(PassEngravingOnCanvas, AWideFlatCardKeepsTheWholeOrnamentInside) {
    const Mesh& mesh = Drawn(false, {2000, 100});
    ASSERT_GT(mesh.VertexCount(), 0u);
    // The card is 100 high and centred on 0, so its edges are at -50 and 50; half a unit is
    // allowed beyond them.
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_GE(v.position.y, -50.5f);
        EXPECT_LE(v.position.y, 50.5f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Lobby
