// The seven-day chart's steps and where they lead, and a hero's ways to be had.
#include <string_view>

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

bool PelloranApp::HasVoyageStep(int32_t) { return false; }

void PelloranApp::VisitVoyageStep(int32_t) {}

void PelloranApp::OpenHeroRoutes(std::string_view, bool) {}

} // namespace Pelloran::Shell
