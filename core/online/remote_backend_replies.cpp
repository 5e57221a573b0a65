/*
 * Supplies the JSON converters of the server's two reply records, through which their answers are
 * read.
 */
#include "core/online/remote_backend_replies.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(ServerHealthResponse, Ok, ServerTimeUtc)
PELLORAN_JSON_RECORD(SavePlayerProfileResponse, Success, Duplicate, Revision, ErrorCode, Message)

} // namespace Pelloran::Core::Online
