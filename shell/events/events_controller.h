#pragma once

#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the events list, the timed missions and the fate exhibition.
class EventController final {
public:
    explicit EventController(IAreaContext& context) : context_(context) {}
    EventController(const EventController&) = delete;
    EventController& operator=(const EventController&) = delete;

private:
    IAreaContext& context_;
};

} // namespace Pelloran::Shell
