/*
 * Converts an operation result to and from a JSON object whose keys equal the field names. Both
 * directions list the same keys by hand, so a new field needs a line in each or it is lost on a
 * round trip.
 */
#include "core/overclock/overclock_operation_result.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Overclock {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

void FromJson(const json& j, OverclockOperationResult& value) {
    Read(j, "Success", value.Success);
    Read(j, "Duplicate", value.Duplicate);
    Read(j, "ErrorCode", value.ErrorCode);
    Read(j, "Message", value.Message);
    Read(j, "RequestId", value.RequestId);
    Read(j, "Diamonds", value.Diamonds);
    Read(j, "Revision", value.Revision);
    Read(j, "CommittedRevision", value.CommittedRevision);
    Read(j, "CommittedDiamonds", value.CommittedDiamonds);
    Read(j, "State", value.State);
    Read(j, "ModuleIds", value.ModuleIds);
}

json ToJson(const OverclockOperationResult& value) {
    json j = json::object();
    Write(j, "Success", value.Success);
    Write(j, "Duplicate", value.Duplicate);
    // None on success, as the server writes it.
    if (value.ErrorCode.empty()) {
        // The key stays in the object with a null value, so an empty code comes out as null while
        // "slot-mismatch" comes out as that string. A reader can test for null to tell the two
        // apart.
        j["ErrorCode"] = nullptr;
    } else {
        Write(j, "ErrorCode", value.ErrorCode);
    }
    Write(j, "Message", value.Message);
    Write(j, "RequestId", value.RequestId);
    Write(j, "Diamonds", value.Diamonds);
    Write(j, "Revision", value.Revision);
    Write(j, "CommittedRevision", value.CommittedRevision);
    Write(j, "CommittedDiamonds", value.CommittedDiamonds);
    Write(j, "State", value.State);
    Write(j, "ModuleIds", value.ModuleIds);
    return j;
}

} // namespace Pelloran::Core::Overclock
