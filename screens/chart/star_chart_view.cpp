#include "screens/chart/star_chart_view.h"

namespace Pelloran::Screens::Chart {

void StarChartView::Build(Platform::Ui::Node&, const ChartContext&, ChartTab, int32_t) {}
void StarChartView::Entry(Platform::Ui::Node&, std::function<void()>) {}
void StarChartView::Collection(Platform::Ui::Node&, const ChartContext&, int32_t) {}
void StarChartView::Review(Platform::Ui::Node&, const ChartContext&, int32_t) {}
void StarChartView::Guide(Platform::Ui::Node&, const ChartContext&) {}

Platform::Ui::Node& StarChartView::Child(Platform::Ui::Node& p, std::string name, float, float, float, float) {
    return p.CreateChild(std::move(name));
}
Platform::Ui::Text& StarChartView::Text(Platform::Ui::Node& p, std::string name, std::string_view value, float, float,
                                        float, float, float, Platform::Ui::TextAnchor, bool) {
    Platform::Ui::Text& text = p.CreateChild(std::move(name)).AddComponent<Platform::Ui::Text>();
    text.SetText(value);
    return text;
}
Platform::Ui::Button& StarChartView::Button(Platform::Ui::Node& p, std::string id, std::string_view,
                                            std::function<void()>, bool, float, float, float, float) {
    return p.CreateChild(std::move(id)).AddComponent<Platform::Ui::Button>();
}
void StarChartView::Divider(Platform::Ui::Node&, float) {}
void StarChartView::Track(Platform::Ui::Node&, float, float, float, float) {}
void StarChartView::Portrait(Platform::Ui::Node&, const ChartContext&, const Core::Units::UnitDefinition*) {}
void StarChartView::Hero(Platform::Ui::Node&, std::string, const ChartContext&, std::string_view, float, float, float,
                         float) {}
void StarChartView::Pager(Platform::Ui::Node&, const ChartContext&, ChartTab, int32_t, int32_t) {}

} // namespace Pelloran::Screens::Chart
