#pragma once

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Advice shown on a provisional result card; the card drops it for good when the confirmed outcome
// replaces the provisional one.
class ResultAdvice : public Platform::Canvas::Component {
public:
    virtual void Dismiss() = 0;
};

} // namespace Pelloran::Screens::Battle
