#include "screens/heroes/sky_salon.h"

namespace Pelloran::Screens::Heroes {

std::string SkySalon::Heading(int32_t) { return {}; }
std::string SkySalon::Name(int32_t, int32_t) { return {}; }
Platform::Ui::Node& SkySalon::Identity(Platform::Ui::Node& host, std::string_view, int32_t,
                                       const Core::Units::UnitDefinition*, std::string_view) {
    return host.CreateChild("NameCard");
}
void SkySalon::Vista(Platform::Ui::Node&, int32_t) {}

} // namespace Pelloran::Screens::Heroes
