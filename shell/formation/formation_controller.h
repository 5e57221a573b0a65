#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the hero hub, the formation and the recommended teams.
class FormationController final {
public:
    explicit FormationController(IAreaContext& context) : context_(context) {}
    FormationController(const FormationController&) = delete;
    FormationController& operator=(const FormationController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
