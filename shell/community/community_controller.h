#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the community page, public profiles, online results and the star album upload.
class CommunityController final {
public:
    explicit CommunityController(IAreaContext& context) : context_(context) {}
    CommunityController(const CommunityController&) = delete;
    CommunityController& operator=(const CommunityController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
