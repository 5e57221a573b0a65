// PvP frame validation of server frames. Input: a match snapshot as JSON, checked against the formal
// arena and a two-enemy registry. Validation must only ever accept or refuse with one of its errors,
// never change the frame, and give the same answer twice. An accepted frame must copy to itself and
// continue itself as its own accepted floor.
#include "core/contracts/canonical_contract_exception.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "fuzz/fuzz_check.h"
#include "platform/base/json_fields.h"
#include "tests/core/match/pvp_frame_fixture.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Pelloran::Core::Match;
using namespace Pelloran::Core::Records;

namespace {

// The refusal text, "" for an accepted frame; an error of a kind validation never raises aborts.
std::string Judge(PvpMatchSnapshotValidator& validator, const PvpFrameTest::Arena& arena, const MatchSnapshot& frame) {
    try {
        validator.ValidateFrame(&frame, arena.map.get(), &arena.enemies);
        return "";
    } catch (const Pelloran::Core::Contracts::CanonicalContractException& e) {
        return std::string("canonical: ") + e.what();
    } catch (const std::logic_error& e) {
        return std::string("refused: ") + e.what();
    } catch (const std::overflow_error& e) {
        return std::string("overflow: ") + e.what();
    } catch (const std::exception& e) {
        FUZZ_CHECK(false, e.what());
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PvpFrameTest::Arena arena;
    static PvpMatchSnapshotValidator validator;

    const auto json = Pelloran::Platform::Json::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    MatchSnapshot frame;
    try {
        FromJson(json, frame);
    } catch (const std::exception&) {
        return 0; // not a snapshot record at all
    }
    const auto before = ToJson(frame);
    const std::string first = Judge(validator, arena, frame);
    FUZZ_CHECK(ToJson(frame) == before, "validation changed the frame");
    FUZZ_CHECK(Judge(validator, arena, frame) == first, "validation answered differently twice");
    if (!first.empty()) return 0;

    const MatchSnapshot copy = PvpMatchSnapshotValidator::CloneSnapshot(&frame);
    FUZZ_CHECK(ToJson(copy) == before, "an accepted frame does not copy to itself");
    const MatchSnapshot floor = PvpMatchSnapshotValidator::CaptureAcceptedAuthorityFloor(&frame);
    bool continues = true;
    try {
        validator.ValidateAgainstAcceptedSnapshot(&frame, &floor);
    } catch (const std::exception&) {
        continues = false;
    }
    FUZZ_CHECK(continues, "an accepted frame does not continue itself");
    return 0;
}
