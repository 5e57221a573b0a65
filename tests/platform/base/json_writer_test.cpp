/*
 * Checks streamed JSON text against the text that the tree's own dump gives for the same value, so
 * the tree serializer is the reference and few layouts are spelled out by hand. Plain trees go
 * through the writer's Tree call, while the sample records go through AppendText and are compared
 * with the dump of WriteValue. The indents are run in turn, because compact and indented output
 * differ in line breaks and spacing. A few literal expectations pin the text without relying on
 * the dump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"
#include "platform/base/vector2.h"

using namespace Pelloran::Platform;
using Json::json;

namespace StreamSample {

enum class Mood : int32_t { Calm = 0, Stormy = 7 };

struct Leaf {
    float Weight = 0.1f;
    std::string Label = "leaf";
};

// Holds a record that maps only through the tree (Vector2) and one that streams (Leaf).
struct Branch {
    int32_t Count = -3;
    // Larger than the int64_t maximum, so writing it through a signed type would print a negative
    // number.
    uint64_t Seed = 0xE220A8397B1DCDAFull;
    int64_t Smallest = std::numeric_limits<int64_t>::min();
    double Exact = 0.1;
    bool Open = true;
    Mood Weather = Mood::Stormy;
    std::optional<int32_t> Missing;
    std::optional<std::string> Present = "here";
    std::vector<Leaf> Leaves;
    std::vector<std::vector<int32_t>> Grid;
    std::vector<std::string> Empty;
    Vector2 At{0.1f, -2.5f};
};

void WriteJson(Json::JsonWriter& writer, const Leaf& value);
void WriteJson(Json::JsonWriter& writer, const Branch& value);

PELLORAN_JSON_STREAMED_RECORD(Leaf, Weight, Label)
PELLORAN_JSON_STREAMED_RECORD(Branch, Count, Seed, Smallest, Exact, Open, Weather, Missing, Present, Leaves, Grid,
                              Empty, At)

} // namespace StreamSample

namespace {

// The replace handler makes dump write U+FFFD for malformed UTF-8. With the default strict handler
// it would throw on the broken strings tested below.
std::string Dumped(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

std::string Streamed(const json& j, int indent) {
    std::string text;
    {
        // The inner block destroys the writer before text is returned, so the result includes
        // whatever the writer does up to and including its destructor.
        Json::JsonWriter writer(text, indent);
        writer.Tree(j);
    }
    return text;
}

template <class T>
std::string StreamedValue(const T& value, int indent) {
    std::string text;
    Json::AppendText(text, value, indent);
    return text;
}

// In dump, -1 puts everything on one line, while 0 still breaks lines but adds no leading spaces.
constexpr int Indents[] = {-1, 0, 2, 4};

} // namespace

TEST(JsonWriter, WritesTheTreeLayoutForEveryIndent) {
    const json j = json::parse(R"({
        "a": 1, "b": [], "c": {}, "d": [[], {}, [1, [2, {"e": null}]]],
        "f": {"g": {"h": [true, false]}}, "i": "text", "": 0
    })");
    for (const int indent : Indents) EXPECT_EQ(Streamed(j, indent), Dumped(j, indent)) << indent;
    EXPECT_EQ(Streamed(json::array(), 2), "[]");
    EXPECT_EQ(Streamed(json(5), 2), "5");
    EXPECT_EQ(Streamed(json::parse(R"({"a": [1, {}], "b": {}})"), 2),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": {}\n}");
}

TEST(JsonWriter, NumbersAreWrittenAsTheTreeWritesThem) {
    json j = json::array();
    for (const int64_t i :
         {int64_t{0}, int64_t{-1}, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()})
        j.push_back(i);
    j.push_back(std::numeric_limits<uint64_t>::max());
    // Covers both zeros, the smallest subnormal, the smallest normal and the largest double.
    // 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so 9007199254740992 is what gets
    // written.
    for (const double d :
         {0.0, -0.0, 0.1, 1.0, -2.5, 1e15, 1e16, 1e17, 123456789012345678.0, 1e-4, 1e-5, 1.5e-7, 5e-324,
          2.2250738585072014e-308, 1.7976931348623157e308, 1.0 / 3.0, 9007199254740993.0, 100.0, 0.30000000000000004})
        j.push_back(d);
    for (const float f :
         {0.1f, 0.3f, 1.0f / 3.0f, 633.60004f, 0.100000024f, -2.5e-38f, 3.4028235e38f, 1e-45f, 16777217.0f, 123456.78f})
        j.push_back(Json::FromFloat(f));
    for (const int indent : Indents) EXPECT_EQ(Streamed(j, indent), Dumped(j, indent)) << indent;

    std::string floats;
    {
        Json::JsonWriter writer(floats, -1);
        writer.BeginArray();
        // JSON has no NaN or infinity, so these come out as null. Negative zero keeps its sign and
        // its ".0".
        writer.Float(0.1f);
        writer.Float(std::numeric_limits<float>::quiet_NaN());
        writer.Float(-std::numeric_limits<float>::infinity());
        writer.Double(std::numeric_limits<double>::infinity());
        writer.Float(-0.0f);
        writer.EndArray();
    }
    EXPECT_EQ(floats, "[0.1,null,null,null,-0.0]");
}

TEST(JsonWriter, StringsAreEscapedAsTheTreeEscapesThem) {
    std::string controls;
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    // The text with a nul needs its explicit length of 12, since construction from the bare
    // literal would stop at the nul.
    const std::string cases[] = {
        "",
        "plain",
        controls,
        "quote \" backslash \\ slash / delete \x7f",
        "星核指揮官 ü € 😀",
        std::string("nul \0 inside", 12),
        "\xff",                       // never a UTF-8 byte
        "a\x80z",                     // stray continuation byte
        "tail \xe6\x98",              // sequence cut short at the end
        "\xe6\x98 then \xe6\x98\x9f", // cut short, then whole
        "\xc0\xaf",                   // overlong slash
        "\xed\xa0\x80",               // encoded surrogate
        "\xf4\x90\x80\x80",           // above U+10FFFF
        "\xf0\x9f\x98",               // four-byte sequence missing its last byte
        "ok \xc3\xa9 \xc3 \"\n",      // valid, cut short, then escapes
    };
    for (const std::string& text : cases) {
        // Using the text as key and as value covers both places where escaping happens. The inner
        // {text, text} becomes an array, because its elements are strings and not key-value pairs.
        const json j = {{"k" + text, text}, {"list", {text, text}}};
        for (const int indent : {-1, 2}) EXPECT_EQ(Streamed(j, indent), Dumped(j, indent)) << text;
    }
    EXPECT_EQ(Streamed(json("\x01\t\x1f"), -1), R"("\u0001\t\u001f")");
}

TEST(JsonWriter, StreamedRecordsMatchTheirTrees) {
    StreamSample::Branch branch;
    branch.Leaves = {{}, {-0.0f, "ü\n"}, {1e-7f, ""}};
    branch.Grid = {{}, {1, 2}, {}};
    for (const int indent : Indents) {
        EXPECT_EQ(StreamedValue(branch, indent), Dumped(Json::WriteValue(branch), indent)) << indent;
        EXPECT_EQ(StreamedValue(std::vector<StreamSample::Branch>{branch, {}}, indent),
                  Dumped(Json::WriteValue(std::vector<StreamSample::Branch>{branch, {}}), indent));
    }
}

TEST(JsonWriter, AppendsAfterWhatTheStringHolds) {
    std::string text = "prefix:";
    text.reserve(1 << 16);
    Json::AppendText(text, std::vector<int32_t>{1, 2}, -1);
    EXPECT_EQ(text, "prefix:[1,2]");

    // Longer than the first growth step, so the text moves while it is written.
    std::string big;
    // At indent 2 an entry takes 27 characters, two quotes, two spaces and, between entries, a
    // comma and a newline, about 66,000 bytes in total.
    const std::vector<std::string> many(2000, "some words to fill the text");
    Json::AppendText(big, many, 2);
    EXPECT_EQ(big, Dumped(Json::WriteValue(many), 2));
}
