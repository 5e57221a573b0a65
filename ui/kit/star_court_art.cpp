#include "ui/kit/star_court_art.h"

#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

Platform::Ui::Node& StarCourtArt::Box(Platform::Ui::Node& parent, std::string name, float left, float bottom,
                                      float right, float top) {
    return UiFactory::Rect(std::move(name), parent, {left, bottom}, {right, top}, {0, 0}, {0, 0});
}

} // namespace Pelloran::UI
