#include "screens/festival/harbor_festival_view.h"

#include "ui/kit/harbor_relic.h"

namespace Pelloran::Screens::Festival {

void HarborFestivalView::Open(const FestivalSnapshot* saved, int32_t tab, int32_t selected, const UnitList& units,
                              UnitVisual resolve, std::function<void()> back, Submit submit, Practice exhibition,
                              Play battle) {
    if (saved) state_ = *saved;
    group_ = tab;
    selected_ = selected;
    heroes_ = units;
    art_ = std::move(resolve);
    exit_ = std::move(back);
    request_ = std::move(submit);
    practice_ = std::move(exhibition);
    play_ = std::move(battle);
}
void HarborFestivalView::SetWaiting(bool on) { pending_ = on; }
void HarborFestivalView::Unavailable() { offline_ = true; }
void HarborFestivalView::UpdateBook(const FestivalSnapshot& data, bool) {
    state_ = data;
    offline_ = false;
}
void HarborFestivalView::Note(std::string_view) {}
void HarborFestivalView::SuggestWish(std::string_view) {}
const char* HarborFestivalView::Keepsake(int32_t bits) { return UI::HarborRelic::KeepsakeName(bits); }
void HarborFestivalView::Paint(Platform::Ui::Node&, int32_t) {}
bool HarborFestivalView::Ready(int32_t) const { return false; }
bool HarborFestivalView::Available(int32_t) const { return false; }
void HarborFestivalView::Send(const std::string&, int32_t, const std::string&) {}
void HarborFestivalView::Back() {
    if (exit_) exit_();
}
void HarborFestivalView::Update(float) {}

} // namespace Pelloran::Screens::Festival
