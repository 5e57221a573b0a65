#include "screens/events/event_screen_view.h"

namespace Pelloran::Screens::Events {

void EventScreenView::Build(Platform::Ui::Node& root, const EventScreenContext* context) {
    (void)root;
    (void)context;
}

Platform::Ui::Node& EventScreenView::Banner(Platform::Ui::Node& content, std::string id, float height,
                                            std::string_view texture, float floor) {
    (void)height;
    (void)texture;
    (void)floor;
    return content.CreateChild(std::move(id));
}

} // namespace Pelloran::Screens::Events
