// The monthly agreements: the screen, the purchase and today's claim.
#include "shell/host/pelloran_app.h"

#include "screens/commerce/monthly_agreement_screen_view.h"

namespace Pelloran::Shell {

void PelloranApp::ShowMonthlyAgreement() {}
void PelloranApp::PurchaseMonthlyAgreement(std::string_view) {}
void PelloranApp::ClaimMonthlyAgreement(std::string_view) {}

} // namespace Pelloran::Shell
