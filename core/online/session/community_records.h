#pragma once

namespace Pelloran::Core::Online {} // namespace Pelloran::Core::Online
