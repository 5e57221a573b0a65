#pragma once

#include <string>
#include <string_view>

namespace Pelloran::Platform::Guid {

// A random (version 4) GUID written as 32 lower-case hex digits, from the system's secure source.
std::string NewGuid();
// Whether the text is 32 hex digits (either case).
bool IsGuidText(std::string_view text);

} // namespace Pelloran::Platform::Guid
