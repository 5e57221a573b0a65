// The star chart's openers, its halo step and the daily expedition around its battle.
#include "screens/chart/star_chart_view.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::OpenChart(Screens::Chart::ChartTab, int32_t) {}

void PelloranApp::BeginDaily(const Core::Battle::StarExpedition&) {}

std::string PelloranApp::ExpeditionHeading() const { return {}; }

void PelloranApp::ShowExpeditionSummary(Core::Match::MatchOutcome, std::string_view) {}

Platform::Time::TimePoint PelloranApp::ServerUtcNow() const { return Platform::Time::TimePoint{}; }

} // namespace Pelloran::Shell
