#include "screens/commerce/ancient_chest_dialogue.h"

namespace Pelloran::Screens::Commerce {

AncientChestProgress AncientChestProgress::From(const Core::Profile::PlayerProfile&) { return {}; }
void AncientChestDialogue::BuildBody(Platform::Ui::Node&, const AncientChestProgress&) {}
std::string AncientChestDialogue::OddsText(int32_t) { return {}; }

} // namespace Pelloran::Screens::Commerce
