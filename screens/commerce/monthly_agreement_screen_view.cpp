#include "screens/commerce/monthly_agreement_screen_view.h"

namespace Pelloran::Screens::Commerce {

void MonthlyAgreementScreenView::Build(Platform::Ui::Node*, const MonthlyAgreementScreenContext*) {}

} // namespace Pelloran::Screens::Commerce
