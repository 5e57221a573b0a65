/*
 * Calls the request-handling parts directly, without a socket: route matching, socket gates, fault
 * rules, JSON body limits, query values and hold slots. Requests are built by hand and given to
 * the router, which fills in the path parameters before the handler runs. Fault rules are read
 * from JSON, put into a table and taken from it in order. Many tests walk a list of cases, so a
 * new edge case is one more row. Hold slots share one count across the process, so that test has
 * to give back what it takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/http/fault_table.h"
#include "server/http/http_message.h"
#include "server/http/router.h"

namespace {

using namespace Pelloran::Server::Http;
using nlohmann::json;

TEST(Router, MatchesMethodAndSegmentsAndDecodesParameters) {
    Router router;
    router.Add("GET", "/profiles/{}", [](HttpRequest& r) { return HttpReply::Json(200, {{"id", r.Params[0]}}); });
    router.Add("PUT", "/profiles/{}", [](HttpRequest&) { return HttpReply::Json(201, json::object()); });
    router.Add("POST", "/profiles/{}/wardrobe", [](HttpRequest& r) {
        return HttpReply::Json(202, {{"id", r.Params[0]}});
    });
    // A known path with the wrong method gives 405, an unknown path 404 and a broken escape 400.
    // The path is split before it is decoded, so %2F stays inside one parameter: a%20b%2Fc becomes
    // "a b/c". An empty segment does not fill a placeholder, and a trailing slash makes a
    // different path.
    const struct {
        const char* Method;
        const char* Path;
        int Status;
        // Empty where the reply carries no id to compare.
        std::string Id;
    } cases[] = {
        {"GET", "/profiles/p1", 200, "p1"},  {"GET", "/profiles/a%20b%2Fc", 200, "a b/c"},
        {"PUT", "/profiles/p1", 201, ""},    {"POST", "/profiles/p1/wardrobe", 202, "p1"},
        {"DELETE", "/profiles/p1", 405, ""}, {"GET", "/profiles/", 404, ""},
        {"GET", "/profiles/p1/", 404, ""},   {"GET", "/profiles", 404, ""},
        {"GET", "/profiles/%4", 400, ""},    {"GET", "/profiles/%zz", 400, ""},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.Method = c.Method;
        request.Path = c.Path;
        const auto reply = router.Dispatch(request);
        EXPECT_EQ(reply.Status, c.Status) << c.Method << " " << c.Path;
        if (!c.Id.empty()) {
            EXPECT_EQ(json::parse(reply.Body)["id"], c.Id) << c.Path;
        }
    }
}

TEST(Router, RefusalsCarryTheirCodeInTheCommonShape) {
    const auto reply = HttpReply::Error(404, "route-not-found", "No route has this path.");
    // Compared as parsed JSON, so the order of keys and the spacing do not matter.
    EXPECT_EQ(json::parse(reply.Body),
              json({{"Success", false}, {"ErrorCode", "route-not-found"}, {"Message", "No route has this path."}}));
}

TEST(Router, HeadersAreFoundWithoutLetterCase) {
    HttpRequest request;
    // The name is stored in lower case and found under any spelling. A header that is absent reads
    // as an empty string.
    request.Headers["authorization"] = "Bearer x";
    EXPECT_EQ(request.Header("Authorization"), "Bearer x");
    EXPECT_EQ(request.Header("Accept"), "");
}

TEST(Router, ASocketGateDecidesOnTheUpgradeOfItsOwnRouteOnly) {
    Router router;
    // Has no gate, so its upgrade is admitted whatever the query says.
    router.AddSocket("/dev/echo",
                     [](const std::shared_ptr<WebSocketChannel>&, const HttpRequest&) { return ChannelCallbacks{}; });
    router.AddSocket(
        "/matches/{}", [](const std::shared_ptr<WebSocketChannel>&, const HttpRequest&) { return ChannelCallbacks{}; },
        [](const HttpRequest& r) -> std::optional<HttpReply> {
            // An empty result lets the upgrade go on; a reply refuses it and is what the client
            // gets.
            if (r.Query == "revision=skyport-5") return std::nullopt;
            return HttpReply::Error(409, "revision-mismatch", "Other rules.");
        });
    const struct {
        const char* Path;
        const char* Query;
        bool Found;
        int Refusal; // 0: admitted
    } cases[] = {
        {"/matches/m1", "revision=skyport-5", true, 0},
        {"/matches/m1", "revision=skyport-4", true, 409},
        {"/dev/echo", "", true, 0},
        {"/matches/", "revision=skyport-5", false, 0},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.Path = c.Path;
        request.Query = c.Query;
        EXPECT_EQ(router.FindSocket(request) != nullptr, c.Found) << c.Path;
        // A path without a socket route also yields no refusal, as the last case shows. Only
        // FindSocket tells an admitted route from a missing one.
        const auto refusal = router.AdmitSocket(request);
        EXPECT_EQ(refusal ? refusal->Status : 0, c.Refusal) << c.Path << "?" << c.Query;
    }
}

TEST(FaultTable, TakesTheFirstMatchingRuleAndCountsItsUses) {
    FaultTable table;
    std::string error;
    // The narrow rule stands first and may be used once. The first PUT takes its 500; the second
    // finds it used up and falls through to the delay rule, which names no method and no number of
    // uses. The GET passes over the first rule because of its method.
    table.Add(
        *FaultRule::FromJson({{"Method", "PUT"}, {"PathPrefix", "/profiles/"}, {"Status", 500}, {"Times", 1}}, error));
    table.Add(*FaultRule::FromJson({{"PathPrefix", "/profiles/"}, {"DelayMilliseconds", 10}}, error));
    EXPECT_EQ(table.Take("PUT", "/profiles/p1")->Status, 500);
    EXPECT_EQ(table.Take("PUT", "/profiles/p1")->DelayMilliseconds, 10);
    EXPECT_EQ(table.Take("GET", "/profiles/p1")->DelayMilliseconds, 10);
    EXPECT_FALSE(table.Take("GET", "/health"));
    table.Clear();
    EXPECT_FALSE(table.Take("GET", "/profiles/p1"));
}

TEST(FaultTable, ReadsOnlyWellFormedRules) {
    std::string error;
    const auto rule = FaultRule::FromJson({{"PathPrefix", "/matches/"}, {"Drop", true}, {"Times", 3}}, error);
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->Drop);
    EXPECT_EQ(rule->Times, 3);
    // Each entry breaks one thing: no prefix, a prefix of the wrong type, a status just outside
    // 100 to 599, a fractional delay, a negative count, and flags that are not booleans.
    for (const json& bad :
         {json::object(), json{{"PathPrefix", 5}}, json{{"PathPrefix", "/"}, {"Status", 99}},
          json{{"PathPrefix", "/"}, {"Status", 600}}, json{{"PathPrefix", "/"}, {"DelayMilliseconds", 1.5}},
          json{{"PathPrefix", "/"}, {"Times", -1}}, json{{"PathPrefix", "/"}, {"Drop", "yes"}},
          json{{"PathPrefix", "/"}, {"DropAfterApplying", 1}}}) {
        // Cleared each time so that a message left by the previous entry cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(FaultRule::FromJson(bad, error)) << bad.dump();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

TEST(JsonBodies, ANestingPastTheLimitIsNotParsed) {
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Only brackets outside strings count, and the object is a level too: {"a":"[[[[[[","b":[1]}
    // is 2 deep. An escaped quote does not end a string, so the fourth text is 3 deep and past 2.
    // An escaped backslash does not escape the quote after it, so in the last text the string ends
    // there.
    const struct {
        std::string Text;
        size_t Max;
        bool Within;
    } cases[] = {
        {nested(3), 3, true},
        {nested(4), 3, false},
        {R"({"a":"[[[[[[","b":[1]})", 2, true},
        {R"({"a":"\"[[[[","b":[[1]]})", 2, false},
        {R"({"a":"\\","b":[[1]]})", 3, true},
    };
    for (const auto& c : cases) EXPECT_EQ(NestingWithin(c.Text, c.Max), c.Within) << c.Text;
    // The outer object takes one level, so MaxJsonDepth - 1 arrays inside it reach the limit
    // exactly and one more passes it.
    EXPECT_TRUE(ParseJsonObject("{\"x\":" + nested(MaxJsonDepth - 1) + "}"));
    EXPECT_FALSE(ParseJsonObject("{\"x\":" + nested(MaxJsonDepth) + "}"));
    EXPECT_FALSE(ParseJsonObject("[1]"));
    EXPECT_FALSE(ParseJsonObject("{"));
}

TEST(JsonBodies, ARawNulByteRefusesTheWholeBody) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the nul; a plain literal would end there and leave a
    // valid body. In the last case the nul is written as an escape, so the body holds no raw nul
    // and is taken.
    const struct {
        std::string Body;
        bool Taken;
    } cases[] = {
        {"{\"a\":1}\0{\"b\":2}"s, false},
        {"{\"a\":1}\0"s, false},
        {"{\"a\":\"x\0y\"}"s, false},
        {R"({"a":"x\u0000y"})", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseJsonObject(c.Body).has_value(), c.Taken) << c.Body;
}

namespace Pelloran::Server::Http {
namespace {

TEST(QueryValues, DecodeTheirKeyOnlyAndRefuseBrokenEscapes) {
    struct Case {
        std::string_view query, key;
        // A key without a value gives an empty string, while a missing key and a broken escape
        // both give nothing. Keys match whole, so "pages" does not answer for "page", and an empty
        // part between two ampersands is skipped.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"page=2&name=Star+Fox%21", "name", "Star Fox!"},
        {"page=2&name=Star", "page", "2"},
        {"friends", "friends", ""},
        {"pages=3", "page", std::nullopt},
        {"", "page", std::nullopt},
        {"name=%4", "name", std::nullopt},
        {"a=1&&b=2", "b", "2"},
    };
    for (const Case& c : cases) EXPECT_EQ(QueryValue(c.query, c.key), c.value) << c.query << " " << c.key;
}

} // namespace
} // namespace Pelloran::Server::Http

TEST(HoldSlots, OnlyAFewHoldsRunAtOnceAndAReleasedOneIsTakenAgain) {
    // Taken side by side: never more granted than the limit, however they race.
    std::vector<std::unique_ptr<HoldSlot>> slots(3 * HoldSlot::Limit);
    std::vector<std::thread> takers;
    // The vector has its full size from the start, so each thread writes only its own element and
    // no lock is needed. The slots are read after all threads have joined.
    for (auto& slot : slots) takers.emplace_back([&slot] { slot = std::make_unique<HoldSlot>(); });
    for (auto& taker : takers) taker.join();
    const auto granted = [&] {
        return std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return slot && *slot; });
    };
    // Exact, not just an upper bound: nothing is given back while the threads race. Refused slots
    // remain as objects that read false.
    EXPECT_EQ(granted(), HoldSlot::Limit);
    EXPECT_FALSE(HoldSlot()) << "a route past the limit answers at once";

    const auto held =
        std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return static_cast<bool>(*slot); });
    // Destroying a granted slot is what gives its place back. Resetting a refused one would make
    // no room, hence the search for one that reads true.
    held->reset();
    HoldSlot again;
    EXPECT_TRUE(again) << "a finished hold makes room";
    slots.clear();
    EXPECT_TRUE(HoldSlot());
}
