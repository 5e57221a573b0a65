/*
 * Answers each sheet request with a null texture, whatever the path.
 */
#include "ui/kit/festival_paintings.h"

namespace Pelloran::UI {

std::shared_ptr<Platform::Render::Texture2D> FestivalPaintings::Sheet(std::string_view) { return nullptr; }

} // namespace Pelloran::UI
