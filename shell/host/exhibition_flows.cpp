// The fate exhibition around its battle: the page, the start, the entry title, the board and its star
// fates, the result and the way back.
#include <optional>
#include <string>

#include "screens/exhibition/star_exhibition_view.h"
#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::OpenExhibition(std::optional<std::string>, std::optional<std::string>, bool, bool, int32_t) {}

void PelloranApp::StartExhibition(const Core::Battle::StarExpedition&) {}

void PelloranApp::ExhibitionOpening(Platform::Ui::Node&) {}

void PelloranApp::StartExhibitionBoard() {}

void PelloranApp::ReturnToExhibition() {}

void PelloranApp::ShowExhibitionResult(Core::Match::MatchOutcome, std::string_view) {}

} // namespace Pelloran::Shell
