/*
 * Checks how JSON values are read into typed fields and written back as text. Read and ReadValue
 * return whether the value was taken and leave a refused field as it was, so the tests preset
 * fields with telling values and look for them afterwards. The sample records pass through the
 * same functions, with one field list serving both directions.
 */
#include <gtest/gtest.h>

#include <iostream>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "comma_locale.h"
#include "platform/base/color.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_format.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

using namespace Pelloran::Platform;

namespace Sample {

struct Inner {
    float Ratio = 0.25f;
};
struct Outer {
    int32_t Count = 3;
    std::string Name = "default";
    std::vector<Inner> Items;
    Vector2 At{1, 2};
};
// The names listed here become the JSON keys and are written in this order, so renaming or moving
// one changes the text the record test expects.
PELLORAN_JSON_RECORD(Inner, Ratio)
PELLORAN_JSON_RECORD(Outer, Count, Name, Items, At)

} // namespace Sample

TEST(JsonFields, FloatsAndWideIntegersRoundTripExactly) {
    const float floats[] = {0.1f, 1.0f / 3.0f, 633.60004f, 0.100000024f, -2.5e-38f, 3.4028235e38f};
    for (float f : floats) {
        Json::json j;
        j["v"] = Json::FromFloat(f);
        const std::string text = j.dump();
        float back = 0;
        ASSERT_TRUE(Json::Read(Json::json::parse(text), "v", back)) << text;
        EXPECT_EQ(back, f) << text;
    }
    Json::json tenth;
    tenth["v"] = Json::FromFloat(0.1f);
    // Widened to double, 0.1f is about 0.10000000149. The text has to be the short form that still
    // reads back as the same float.
    EXPECT_EQ(tenth.dump(), R"({"v":0.1})");

    Json::json j;
    // This value is above INT64_MAX and needs more than the 53 bits a double holds, so a detour
    // through either type would change it.
    Json::Write(j, "u", uint64_t{0xE220A8397B1DCDAFull});
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal.
    Json::Write(j, "i", int64_t{-9223372036854775807LL - 1});
    const auto parsed = Json::json::parse(j.dump());
    uint64_t u = 0;
    int64_t i = 0;
    ASSERT_TRUE(Json::Read(parsed, "u", u));
    ASSERT_TRUE(Json::Read(parsed, "i", i));
    EXPECT_EQ(u, 0xE220A8397B1DCDAFull);
    EXPECT_EQ(i, INT64_MIN);
}

TEST(JsonFields, NumbersBeyondTheFieldAreRefused) {
    const auto j = Json::json::parse(R"({"huge": 1e300, "tiny": -1e300, "edge": 3.4028235e38, "past": 3.5e38})");
    float f = 7.0f;
    EXPECT_FALSE(Json::Read(j, "huge", f));
    EXPECT_FALSE(Json::Read(j, "tiny", f));
    EXPECT_FALSE(Json::Read(j, "past", f));
    EXPECT_EQ(f, 7.0f);
    // As a double, 3.4028235e38 lies slightly above the largest float, about 3.40282347e38, and
    // rounds down to it. A plain comparison with max() in double would refuse it, while 3.5e38 is
    // truly too large.
    EXPECT_TRUE(Json::Read(j, "edge", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());

    double d = 7.0;
    EXPECT_TRUE(Json::Read(j, "huge", d));
    EXPECT_EQ(d, 1e300);
    // Values built in code (a parsed document cannot hold them).
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        float keptFloat = 2.0f;
        double keptDouble = 2.0;
        EXPECT_FALSE(Json::ReadValue(Json::json(bad), keptFloat)) << bad;
        EXPECT_FALSE(Json::ReadValue(Json::json(bad), keptDouble)) << bad;
        EXPECT_EQ(keptFloat, 2.0f);
        EXPECT_EQ(keptDouble, 2.0);
    }
    std::vector<float> list;
    // A list leaves out the elements it cannot read and still counts as read, so two of the three
    // remain.
    EXPECT_TRUE(Json::ReadValue(Json::json::parse("[1.5, 1e39, 2.5]"), list));
    EXPECT_EQ(list, (std::vector<float>{1.5f, 2.5f}));
}

TEST(JsonFields, NumberTextIgnoresADecimalCommaLocale) {
    TestSupport::CommaDecimalLocale comma;
    if (comma.HasCLocale()) {
        // Under a decimal comma strtod stops at the point and returns the 0 before it.
        EXPECT_EQ(std::strtod("0.5", nullptr), 0.0); // the locale really is in force
    } else {
        std::cout << "No decimal-comma C locale could be installed; only the C++ global locale is switched.\n";
    }
    Json::json j;
    j["v"] = Json::FromFloat(3427.466f);
    j["w"] = Json::FromFloat(-0.1f);
    EXPECT_EQ(j.dump(), R"({"v":3427.466,"w":-0.1})");
    float back = 0.0f;
    ASSERT_TRUE(Json::Read(Json::json::parse(j.dump()), "v", back));
    EXPECT_EQ(back, 3427.466f);
    EXPECT_EQ(NumberFormat::Format(3427.466, "0.###"), "3427.466");
    // The comma here groups thousands, as N1 asks; the decimal mark is still a point.
    EXPECT_EQ(NumberFormat::Format(1234.5f, "N1"), "1,234.5");
    EXPECT_EQ(NumberFormat::ToShortestString(0.25f), "0.25");
}

TEST(JsonFields, AbsentOrMistypedKeysKeepTheDefault) {
    // The number in "big" is 2^32, which a narrowing cast would turn into 0, and -1 would wrap to
    // 4294967295 in an unsigned field. Both have to be refused, not converted.
    const auto j = Json::json::parse(R"({"n": "text", "big": 4294967296, "neg": -1, "list": [1, "x", 3]})");
    int32_t n = 7, big = 8, missing = 9;
    uint32_t neg = 5;
    std::vector<int32_t> list;
    EXPECT_FALSE(Json::Read(j, "n", n));
    EXPECT_FALSE(Json::Read(j, "big", big));
    EXPECT_FALSE(Json::Read(j, "missing", missing));
    EXPECT_FALSE(Json::Read(j, "neg", neg));
    EXPECT_TRUE(Json::Read(j, "list", list));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(big, 8);
    EXPECT_EQ(missing, 9);
    EXPECT_EQ(neg, 5u);
    EXPECT_EQ(list, (std::vector<int32_t>{1, 3}));
}

TEST(JsonFields, KeysKeepWritingOrder) {
    Json::json j;
    Json::Write(j, "Zeta", 1);
    Json::Write(j, "Alpha", std::string("a"));
    Json::Write(j, "Mid", true);
    // An object that sorted its keys would put Alpha first.
    EXPECT_EQ(j.dump(), R"({"Zeta":1,"Alpha":"a","Mid":true})");
}

TEST(JsonFields, EngineValuesReadByComponentAndKeepWhatIsMissing) {
    const auto j = Json::json::parse(
        R"({"c": {"r": 0.5, "b": 1}, "v": {"x": 2}, "r": {"x": 1, "y": 2, "width": 3, "height": 4}, "bad": [1]})");
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    Vector2 v(7, 8);
    Rect r;
    Vector2 untouched(5, 6);
    // An object with only some components still counts as read: c takes r and b but keeps its g of
    // 0.2 and a of 0.4, and v keeps its y of 8. An array in place of the object is refused.
    EXPECT_TRUE(Json::Read(j, "c", c));
    EXPECT_TRUE(Json::Read(j, "v", v));
    EXPECT_TRUE(Json::Read(j, "r", r));
    EXPECT_FALSE(Json::Read(j, "bad", untouched));
    EXPECT_EQ(c, Color(0.5f, 0.2f, 1.0f, 0.4f));
    EXPECT_EQ(v, Vector2(2, 8));
    EXPECT_EQ(r, Rect(1, 2, 3, 4));
    EXPECT_EQ(untouched, Vector2(5, 6));

    Json::json out;
    Json::Write(out, "c", Color(1, 0, 0.5f, 1));
    Json::Write(out, "r", Rect(1, 2, 3, 4));
    EXPECT_EQ(out.dump(), R"({"c":{"r":1.0,"g":0.0,"b":0.5,"a":1.0},"r":{"x":1.0,"y":2.0,"width":3.0,"height":4.0}})");
}

TEST(JsonFields, OneFieldListMapsARecordBothWays) {
    Sample::Outer o;
    o.Count = 7;
    o.Items = {Sample::Inner{0.1f}, Sample::Inner{}};
    const std::string text = Json::WriteValue(o).dump();
    EXPECT_EQ(text, R"({"Count":7,"Name":"default","Items":[{"Ratio":0.1},{"Ratio":0.25}],"At":{"x":1.0,"y":2.0}})");

    Sample::Outer back;
    // Differs from the default "default", so a reader that reset absent fields would be noticed.
    back.Name = "kept";
    ASSERT_TRUE(Json::ReadValue(Json::json::parse(R"({"Count":7,"Items":[{"Ratio":0.1}]})"), back));
    EXPECT_EQ(back.Count, 7);
    EXPECT_EQ(back.Name, "kept") << "an absent key keeps the field";
    ASSERT_EQ(back.Items.size(), 1u);
    EXPECT_EQ(back.Items[0].Ratio, 0.1f);
}

// A theme's 1e39 would be infinity in a float, and 1e30 a screen scaled out of sight: both keep the
// default, as do values of the wrong kind.
TEST(JsonFields, ReadInRangeKeepsTheDefaultForWhatLiesOutside) {
    struct Case {
        const char* text;
        float expected;
    };
    // Both bounds belong to the range: 0 and 4 are taken, while -0.1 and 4.0001 are not. The
    // expected 1 is the value set before each read, left in place by a refusal.
    const Case cases[] = {
        {R"({"v": 0.5})", 0.5f},  {R"({"v": 0})", 0.0f},    {R"({"v": 4})", 4.0f},    {R"({"v": 4.0001})", 1.0f},
        {R"({"v": -0.1})", 1.0f}, {R"({"v": 1e39})", 1.0f}, {R"({"v": 1e30})", 1.0f}, {R"({"v": "2"})", 1.0f},
        {R"({"v": null})", 1.0f}, {R"({})", 1.0f}};
    for (const Case& c : cases) {
        float value = 1.0f;
        Json::ReadInRange(Json::json::parse(c.text), "v", value, 0.0f, 4.0f);
        EXPECT_EQ(value, c.expected) << c.text;
    }
}
