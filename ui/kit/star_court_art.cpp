#include "ui/kit/star_court_art.h"

#include <algorithm>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

Platform::Ui::Node& StarCourtArt::Box(Platform::Ui::Node& parent, std::string name, float left, float bottom,
                                      float right, float top) {
    return UiFactory::Rect(std::move(name), parent, {left, bottom}, {right, top}, {0, 0}, {0, 0});
}

StarCourtMedal& StarCourtArt::Medal(Platform::Ui::Node& parent, std::string name, StarCourtMedal::Cut cut, Color tint,
                                    float left, float bottom, float right, float top, int32_t level) {
    Platform::Ui::Node& box = Box(parent, std::move(name), left, bottom, right, top);
    StarCourtMedal& medal = box.AddComponent<StarCourtMedal>();
    medal.DrawAs(cut, tint, level);
    return medal;
}

Platform::Ui::Button& StarCourtArt::Touch(Platform::Ui::Node& rect, std::function<void()> click) {
    Platform::Ui::Graphic* graphic = rect.GetComponent<Platform::Ui::Graphic>();
    if (!graphic) {
        auto& image = rect.AddComponent<Platform::Ui::Image>();
        image.SetColor(Color{1, 1, 1, 0});
        graphic = &image;
    }
    graphic->SetRaycastTarget(true);
    auto& button = rect.GetOrAddComponent<Platform::Ui::Button>();
    button.SetTargetGraphic(graphic);
    button.SetTransition(Platform::Ui::Selectable::Transition::None);
    button.AddClickListener([action = std::move(click)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    return button;
}

void StarCourtMedal::DrawAs(Cut shape, Color colour, int32_t size) {
    cut = shape;
    enamel = colour;
    level = std::max(1, size);
    SetVerticesDirty();
}

void StarCourtMedal::Draw(const Platform::Rect& rect) {
    const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float radius = std::min(rect.width, rect.height) / 2;
    switch (cut) {
    case Cut::Spark:
        Glow(centre, radius * 0.62f, Fade(enamel, 0.55f), Fade(enamel, 0));
        Star(centre, radius, enamel);
        break;
    case Cut::Jewel: Gem(centre, radius * 0.8f, enamel); break;
    case Cut::Frame: Plate(centre, rect.width / 2, rect.height / 2, radius * 0.2f, enamel, enamel, 3); break;
    default: Plate(centre, radius * 0.8f, radius * 0.8f, radius * 0.3f, enamel, Fade(enamel, 0.8f), 0); break;
    }
    for (int32_t rim = 1; rim < level; ++rim)
        Ring(centre, radius * (0.86f + 0.07f * static_cast<float>(rim)), 1.5f, Fade(enamel, 0.7f), 48);
}

} // namespace Pelloran::UI
