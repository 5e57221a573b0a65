#include "screens/summons/module_pool_view.h"

#include <utility>

#include "platform/canvas/text.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/module_presentation.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Summons {

Platform::Ui::Node& ModulePoolView::BuildPoolBody(Platform::Ui::Node& root, const std::string& title, int32_t diamonds,
                                                  bool amplifier) {
    Platform::Ui::Node& body = UI::UiFactory::Rect("SummonPoolBody", root, {0.045f, 0.13f}, {0.955f, 0.97f});
    Platform::Ui::Node& heading =
        UI::CrystalUi::Card("SummonPoolHeading", body, {0, 0.84f}, {1, 1}, amplifier ? 1 : 0).GetNode();
    UI::ModulePresentationStyle::Frame(heading, "", amplifier);
    const Platform::Color ink = UI::CrystalUi::InkOn(amplifier ? 1 : 0);
    UI::GameLanguage::FitLine(UI::OrluneUi::Label("Title", heading, title, 44, {0.06f, 0.43f}, {0.94f, 0.95f}, ink),
                              28);
    auto& wallet = UI::OrluneUi::Label("Wallet", heading, "", 27, {0.06f, 0.04f}, {0.94f, 0.44f}, ink);
    UI::VexmoorText::Reformat(wallet, [diamonds] { return UI::GameLanguage::Format("鑽石 {0:N0}", diamonds); });
    return body;
}

} // namespace Pelloran::Screens::Summons
