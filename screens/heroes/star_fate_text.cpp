#include "screens/heroes/star_fate_text.h"

namespace Pelloran::Screens::Heroes {

std::string StarFateText::Name(std::string_view, int32_t, std::string_view original) { return std::string(original); }
std::string StarFateText::Extra(std::string_view, int32_t) { return {}; }

} // namespace Pelloran::Screens::Heroes
