#include "core/festival/festival_records.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Festival {

bool FestivalWindow::Enabled(HarborEvent) const { return true; }
bool FestivalWindow::Snow(int64_t) const { return false; }

int32_t FestivalBook::NextCheckIn() const { return 1; }
int32_t FestivalBook::Step(int32_t) const { return 0; }
int32_t FestivalBook::VoyageTarget() const { return 1; }
bool FestivalBook::Returning() const { return false; }
int32_t FestivalBook::HomeStep(int32_t) const { return 0; }
int32_t FestivalBook::HomeTarget(int32_t) const { return 1; }
int32_t FestivalBook::Progress(int32_t) const { return 0; }
int32_t FestivalBook::Need(int32_t) const { return 1; }
int32_t FestivalBook::Stamps() const { return 0; }
int32_t FestivalBook::LinesLit() const { return 0; }

void FromJson(const Platform::Json::json&, FestivalRequest&) {}
Platform::Json::json ToJson(const FestivalRequest&) { return Platform::Json::json::object(); }
void FromJson(const Platform::Json::json&, FestivalWindow&) {}
Platform::Json::json ToJson(const FestivalWindow&) { return Platform::Json::json::object(); }
void FromJson(const Platform::Json::json&, FestivalBook&) {}
Platform::Json::json ToJson(const FestivalBook&) { return Platform::Json::json::object(); }
void FromJson(const Platform::Json::json&, FestivalSnapshot&) {}
Platform::Json::json ToJson(const FestivalSnapshot&) { return Platform::Json::json::object(); }

} // namespace Pelloran::Core::Festival
