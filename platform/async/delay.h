#pragma once

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Platform {

// Completes after `seconds` (at once for zero or less), or fails with OperationCancelledError when
// the token is cancelled first.
Task<> Delay(double seconds, CancellationToken cancellation = {});

} // namespace Pelloran::Platform
