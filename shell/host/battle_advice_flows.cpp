// The advice of a lost battle on its result modal, and where its practice buttons lead.
#include <string_view>

#include "shell/host/pelloran_app.h"

namespace Pelloran::Shell {

void PelloranApp::AttachBattleAdvice(UI::BattleResultModalView*, const Core::Match::MatchSnapshot*, std::string_view,
                                     Core::Match::MatchOutcome, bool, const Core::Profile::FieldReport*) {}

} // namespace Pelloran::Shell
