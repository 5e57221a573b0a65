// The enemies' health numbers: their style and font size, where each omen band fits among the numbers
// of a pass, and the short lift of the number layer above crowding damage numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/damage_applied_event.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_health_rows.h"
#include "screens/battle/enemies/enemy_omen_band.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::DamageAppliedEvent;
using Core::Records::DamageSourceKind;
using Platform::Vector2;
using Platform::Canvas::Canvas;
using Platform::Canvas::Node;
using Platform::Canvas::Text;

void ExpectRect(const Platform::Rect& actual, const Platform::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST(EnemyHealthRowsStyle, FontSizeFollowsTheEnemyDiameter) {
    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    Text& text = root.CreateChild("Hp").AddComponent<Text>();
    struct Case {
        float diameter, size;
    };
    for (const Case c :
         {Case{100, 20}, Case{132, 28}, Case{200, 28}, Case{60, 12}, Case{15, 2}, Case{14.9f, 1}, Case{5, 1}}) {
        EnemyHealthRows::FitArena(text, c.diameter);
        EXPECT_FLOAT_EQ(text.FontSize(), c.size) << c.diameter;
    }
    EXPECT_FLOAT_EQ(EnemyHealthRows::LabelSize(100).x, 100.0f);
    EXPECT_FLOAT_EQ(EnemyHealthRows::LabelSize(100).y, 30.0f);
}

TEST(EnemyHealthRowsStyle, NumbersUseTheArcadeFontCentredAndOverflowing) {
    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    Node& root = scene.CreateRoot("Canvas");
    Node& node = root.CreateChild("Hp");
    node.Transform().SetLocalScale({2, 2, 1});
    Text& text = node.AddComponent<Text>();
    text.SetBestFit(true, 4, 40);
    text.SetRichText(true);
    text.SetFontStyle(Platform::Canvas::FontStyle::Bold);
    EnemyHealthRows::Configure(text);
    EXPECT_EQ(text.Font(), Visuals::DamageNumberSystem::ArcadeFont());
    EXPECT_EQ(text.Style(), Platform::Canvas::FontStyle::Normal);
    EXPECT_EQ(text.Alignment(), Platform::Canvas::TextAnchor::MiddleCenter);
    EXPECT_EQ(text.HorizontalOverflow(), Platform::Canvas::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.VerticalOverflow(), Platform::Canvas::VerticalWrapMode::Overflow);
    EXPECT_FALSE(text.BestFit());
    EXPECT_FALSE(text.RichText());
    EXPECT_FALSE(text.RaycastTarget());
    EXPECT_EQ(node.Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(node.Transform().LocalScale().y, 1.0f);
}

// A battle area of 800 x 1200 with the damage numbers and the health numbers over it; every number is
// 100 x 30, centred on its anchored position.
class EnemyHealthRowsTest : public ::testing::Test {
protected:
    EnemyHealthRowsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().SetSizeDelta({800, 1200});
        damage = &Visuals::DamageNumberSystem::Create(battle);
        health = &battle->CreateChild("Health");
        health->Transform().Stretch();
    }

    Text& Number(const std::string& name) {
        Node& node = health->CreateChild(name);
        node.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f});
        node.Transform().SetSizeDelta(EnemyHealthRows::LabelSize(100));
        return node.AddComponent<Text>();
    }
    EnemyOmenBand* Boss(Text& number) {
        EnemyOmenBand* band = nullptr;
        EnemyOmenBand::Bind(band, number, true, 50, 100, 0, 1, false, nullptr);
        return band;
    }
    void ShowDamage(int32_t count, Vector2 at) {
        for (int32_t i = 0; i < count; ++i) {
            DamageAppliedEvent hit;
            hit.Sequence = ++sequence;
            hit.TargetRuntimeId = static_cast<int32_t>(sequence);
            hit.AppliedAmount = 10;
            hit.SourceKind = DamageSourceKind::Skill;
            hit.SourceUnitId = "arc";
            hit.LanePlayerId = "p1";
            ASSERT_TRUE(damage->Show(hit, at, Visuals::DamageNumberSystem::DamageNumberDisplayMode::Stationary, false));
        }
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* battle = nullptr;
    Node* health = nullptr;
    Visuals::DamageNumberSystem* damage = nullptr;
    int64_t sequence = 0;
};

TEST_F(EnemyHealthRowsTest, TheLayerSortsAtTheHealthOrderWithoutBlockingInput) {
    EnemyHealthRows rows(256, *health);
    ASSERT_NE(rows.Surface(), nullptr);
    EXPECT_EQ(rows.Surface(), health->GetComponent<Canvas>());
    EXPECT_TRUE(rows.Surface()->OverrideSorting());
    EXPECT_EQ(rows.Surface()->SortingOrder(), 122);
    auto* group = health->GetComponent<Platform::Canvas::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());

    Platform::Engine bare;
    Platform::Canvas::Scene loose(bare);
    Node& orphan = loose.CreateRoot("Loose");
    EnemyHealthRows unsorted(8, orphan);
    EXPECT_EQ(unsorted.Surface(), nullptr);
    EXPECT_EQ(orphan.GetComponent<Canvas>(), nullptr);
}

TEST_F(EnemyHealthRowsTest, PlacingRecordsEachRowAndMarksOnlyShownBands) {
    EnemyHealthRows rows(4, *health);
    Text& boss = Number("Boss");
    Text& plain = Number("Plain");
    EnemyOmenBand* band = Boss(boss);
    rows.Clear();
    rows.Place(boss, {10, 20}, band, damage);
    rows.Place(plain, {-200, 300}, nullptr, damage);
    EXPECT_EQ(boss.Transform().AnchoredPosition(), Vector2(10, 20));
    ASSERT_EQ(rows.Used(), 2);
    EXPECT_EQ(rows.Marked(), 1);
    ExpectRect(rows.Row(0), {-40, 5, 100, 30});
    ExpectRect(rows.Row(1), {-250, 285, 100, 30});
    // A hidden band claims no room.
    EnemyOmenBand::Bind(band, boss, false, 0, 0, 0, 0, false, nullptr);
    rows.Clear();
    rows.Place(boss, {10, 20}, band, damage);
    EXPECT_EQ(rows.Marked(), 0);
    // Numbers past the capacity claim no room and the pass stays within its arrays.
    rows.Clear();
    for (int32_t i = 0; i < 6; ++i) rows.Place(plain, {0, 100.0f * static_cast<float>(i)}, nullptr, nullptr);
    EXPECT_EQ(rows.Used(), 4);
}

TEST_F(EnemyHealthRowsTest, BandGoesBelowThenBesideThenHides) {
    EnemyHealthRows rows(8, *health);
    Text& boss = Number("Boss");
    EnemyOmenBand* band = Boss(boss);
    Text& under = Number("Under");
    Text& left = Number("Left");
    Text& right = Number("Right");

    rows.Clear();
    rows.Place(boss, {0, 0}, band, damage);
    rows.Decorate();
    EXPECT_EQ(band->GetLayout(), EnemyOmenBand::Below);
    ExpectRect(rows.Row(0), {-50, -58, 100, 73});

    rows.Clear();
    rows.Place(boss, {0, 0}, band, damage);
    rows.Place(under, {0, -45}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(band->GetLayout(), EnemyOmenBand::Beside);
    EXPECT_NEAR(rows.Row(0).x, -61.5f, 1e-4f);
    EXPECT_NEAR(rows.Row(0).width, 123.0f, 1e-4f);
    EXPECT_NEAR(rows.Row(0).y, -15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(band->RendererAlpha(), 1.0f);

    rows.Clear();
    rows.Place(boss, {0, 0}, band, damage);
    rows.Place(under, {0, -45}, nullptr, damage);
    rows.Place(left, {-105, 0}, nullptr, damage);
    rows.Place(right, {105, 0}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(band->GetLayout(), EnemyOmenBand::Hidden);
    ExpectRect(rows.Row(0), {-50, -15, 100, 30});
    EXPECT_EQ(boss.Transform().AnchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(band->RendererAlpha(), 0.0f);
    band->Rebuild();
    EXPECT_EQ(band->GetMesh().VertexCount(), 0u);

    // Room again: the band shows below once more.
    rows.Clear();
    rows.Place(boss, {0, 0}, band, damage);
    rows.Decorate();
    EXPECT_EQ(band->GetLayout(), EnemyOmenBand::Below);
    EXPECT_FLOAT_EQ(band->RendererAlpha(), 1.0f);
}

TEST_F(EnemyHealthRowsTest, TheFirstPlacedBandWinsTheRoom) {
    // The boss's band below its number and the other band beside its number want the same corner; the
    // third number keeps the other band from going below its own.
    Text& boss = Number("Boss");
    Text& other = Number("Other");
    Text& blocker = Number("Blocker");
    EnemyOmenBand* bossBand = Boss(boss);
    EnemyOmenBand* otherBand = nullptr;
    const EnemyOmenBand::Effects stunned{{Core::Records::StatusEffectKind::Stun, 0, "", 1.0f}};
    EnemyOmenBand::Bind(otherBand, other, false, 10, 10, 0, 1, false, &stunned);
    ASSERT_NE(otherBand, nullptr);
    EnemyHealthRows rows(8, *health);

    rows.Clear();
    rows.Place(boss, {0, 0}, bossBand, damage);
    rows.Place(other, {111, -40}, otherBand, damage);
    rows.Place(blocker, {111, -90}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(bossBand->GetLayout(), EnemyOmenBand::Below);
    EXPECT_EQ(otherBand->GetLayout(), EnemyOmenBand::Hidden);

    rows.Clear();
    rows.Place(other, {111, -40}, otherBand, damage);
    rows.Place(boss, {0, 0}, bossBand, damage);
    rows.Place(blocker, {111, -90}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(otherBand->GetLayout(), EnemyOmenBand::Beside);
    EXPECT_EQ(bossBand->GetLayout(), EnemyOmenBand::Beside);
}

TEST_F(EnemyHealthRowsTest, CrowdingDamageNumbersLiftTheLayerFor22Hundredths) {
    EnemyHealthRows rows(8, *health);
    Text& number = Number("Hp");
    auto pass = [&](Vector2 at) {
        rows.Clear();
        rows.Place(number, at, nullptr, damage);
        rows.Decorate();
    };
    // Five numbers near it are not enough; six of which four are near are.
    ShowDamage(5, {0, 0});
    pass({0, 0});
    EXPECT_FALSE(rows.Crowded());
    EXPECT_EQ(rows.Surface()->SortingOrder(), 122);
    ShowDamage(1, {-300, 400});
    pass({300, -400});
    EXPECT_FALSE(rows.Crowded());
    EXPECT_EQ(rows.Surface()->SortingOrder(), 122);
    pass({0, 0});
    EXPECT_TRUE(rows.Crowded());
    EXPECT_EQ(rows.Surface()->SortingOrder(), 126);
    const float lifted = engine.UnscaledTime();
    EXPECT_NEAR(rows.ElevatedUntil(), lifted + 0.22f, 1e-5f);

    // No crowd any more: the lift holds until 0.22 s after the last crowded pass.
    damage->ReleaseAll();
    engine.Frame(0.1);
    pass({0, 0});
    EXPECT_FALSE(rows.Crowded());
    EXPECT_EQ(rows.Surface()->SortingOrder(), 126);
    engine.Frame(0.1);
    pass({0, 0});
    EXPECT_EQ(rows.Surface()->SortingOrder(), 126);
    engine.Frame(0.03);
    pass({0, 0});
    EXPECT_GT(engine.UnscaledTime(), lifted + 0.22f);
    EXPECT_EQ(rows.Surface()->SortingOrder(), 122);

    // Without a damage-number system there is no crowd test.
    ShowDamage(6, {0, 0});
    rows.Clear();
    rows.Place(number, {0, 0}, nullptr, nullptr);
    rows.Decorate();
    EXPECT_FALSE(rows.Crowded());

    pass({0, 0});
    EXPECT_EQ(rows.Surface()->SortingOrder(), 126);
    rows.Release();
    EXPECT_EQ(rows.Surface()->SortingOrder(), 122);
    EXPECT_EQ(rows.Used(), 0);
    EXPECT_EQ(rows.ElevatedUntil(), 0.0f);
}

// Crowded boards put numbers on top of each other ("352.5K" over "1K" read "352.5K.1K"). The stand-in
// font gives 10 units a character at size 20; a number's digits are that plus 6 either side.
// The versus lanes keep every monster's presentation at its own place on the path: a number with no
// clear place hides there instead of moving a row.
TEST_F(EnemyHealthRowsTest, InTheVersusLanesACrowdedNumberHidesWhereItStands) {
    EnemyHealthRows rows(8, *health, false);
    Text& first = Number("A");
    Text& second = Number("B");
    for (Text* number : {&first, &second}) {
        number->SetFontSize(20);
        number->SetText("352.5K");
    }
    rows.Clear();
    rows.Place(first, {0, 0}, nullptr, damage);
    rows.Place(second, {20, 0}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(second.Transform().AnchoredPosition(), Vector2(20, 0));
    EXPECT_EQ(second.Transform().LocalScale().x, 0.0f);
    EXPECT_EQ(rows.Hidden(), 1);
    EXPECT_EQ(first.Transform().LocalScale().x, 1.0f);
}

TEST_F(EnemyHealthRowsTest, NumbersThatWouldPrintOverEachOtherMoveARowOrHide) {
    EnemyHealthRows rows(8, *health);
    std::vector<Text*> numbers;
    for (const char* name : {"A", "B", "C", "D"}) {
        Text& number = Number(name);
        number.SetFontSize(20);
        number.SetText("352.5K");
        numbers.push_back(&number);
    }
    rows.Clear();
    rows.Place(*numbers[0], {0, 0}, nullptr, damage);
    rows.Place(*numbers[1], {20, 0}, nullptr, damage);
    rows.Place(*numbers[2], {0, 0}, nullptr, damage);
    rows.Place(*numbers[3], {0, 0}, nullptr, damage);
    rows.Decorate();
    // The first keeps its place; the next goes a row up, the third (up taken) a row down, the fourth
    // finds neither clear and is hidden.
    EXPECT_EQ(numbers[0]->Transform().AnchoredPosition(), Vector2(0, 0));
    // A row is the label's height, 0.3 of its width of 100.
    EXPECT_EQ(numbers[1]->Transform().AnchoredPosition().x, 20.0f);
    EXPECT_NEAR(numbers[1]->Transform().AnchoredPosition().y, 30.0f, 1e-4f);
    EXPECT_EQ(numbers[2]->Transform().AnchoredPosition().x, 0.0f);
    EXPECT_NEAR(numbers[2]->Transform().AnchoredPosition().y, -30.0f, 1e-4f);
    EXPECT_EQ(rows.Used(), 3);
    EXPECT_EQ(rows.Hidden(), 1);
    EXPECT_EQ(numbers[3]->Transform().LocalScale().x, 0.0f);
    for (Text* shown : {numbers[0], numbers[1], numbers[2]}) EXPECT_EQ(shown->Transform().LocalScale().x, 1.0f);
    ExpectRect(rows.Digits(0), {-36, -15, 72, 30});
    for (int32_t i = 0; i < rows.Used(); ++i)
        for (int32_t j = i + 1; j < rows.Used(); ++j) {
            const Platform::Rect& a = rows.Digits(i);
            const Platform::Rect& b = rows.Digits(j);
            const bool apart =
                a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
            EXPECT_TRUE(apart) << i << " and " << j;
        }

    // With room again the hidden number shows where it stands.
    rows.Clear();
    rows.Place(*numbers[3], {0, 0}, nullptr, damage);
    rows.Decorate();
    EXPECT_EQ(rows.Hidden(), 0);
    EXPECT_EQ(numbers[3]->Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(numbers[3]->Transform().AnchoredPosition(), Vector2(0, 0));

    // Labels are the enemy's width, but short numbers side by side do not touch and stay put.
    numbers[0]->SetText("51");
    numbers[1]->SetText("51");
    rows.Clear();
    rows.Place(*numbers[0], {0, 0}, nullptr, damage);
    rows.Place(*numbers[1], {50, 0}, nullptr, damage);
    EXPECT_EQ(numbers[1]->Transform().AnchoredPosition(), Vector2(50, 0));
    EXPECT_EQ(rows.Hidden(), 0);
}

struct EdgeCase {
    const char* text;
    float x;
    float shownX;
};

// The PvP path runs along the screen's edge: a number there keeps its digits inside the 800-wide layer.
TEST_F(EnemyHealthRowsTest, DigitsStayInsideTheLayer) {
    const EdgeCase cases[] = {
        {"352.5K", -395, -364}, {"352.5K", 390, 364}, {"51", -395, -384}, {"51", -100, -100}, {"", -420, -420},
    };
    EnemyHealthRows rows(8, *health);
    Text& number = Number("Edge");
    number.SetFontSize(20);
    for (const EdgeCase& c : cases) {
        number.SetText(c.text);
        rows.Clear();
        rows.Place(number, {c.x, 0}, nullptr, damage);
        EXPECT_FLOAT_EQ(number.Transform().AnchoredPosition().x, c.shownX) << c.text << " at " << c.x;
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
