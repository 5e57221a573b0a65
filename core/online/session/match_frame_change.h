#pragma once

#include <string>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// Applies the change a versus frame carries to the snapshot tree of the frame before it, in place:
// an object names the fields that changed; a list's change is an object with "S" (items dropped
// from its front), "N" (its new length) and the change of each listed index; anything else is the
// new value. False with the reason when the change does not fit the tree; the tree may then be half
// changed and must not be used again.
bool ApplyFrameChange(Platform::Json::json& state, const Platform::Json::json& change, std::string& error);

} // namespace Pelloran::Core::Online
