#include "screens/commerce/season_treasury.h"

namespace Pelloran::Screens::Commerce {

const std::array<SeasonTreasury::Tier, 5> SeasonTreasury::RechargeTiers{{{40, "自選碎片 ×15"},
                                                                        {500, "隨機傳奇英雄 ×1"},
                                                                        {3000, "S 級隨機超級增幅 ×1"},
                                                                        {5000, "自選碎片 ×30"},
                                                                        {10000, "隨機 S 級模組 ×1"}}};

std::string SeasonTreasury::ClaimKey(int64_t threshold) { return "recharge-" + std::to_string(threshold); }

void SeasonTreasury::Show(Platform::Ui::Node&, const std::array<Tier, 5>&, std::optional<int64_t>,
                          const std::set<std::string, std::less<>>*, std::function<void(const std::string&)>,
                          std::function<void()>, Platform::Time::UtcNow) {}

void TreasuryExpiry::CheckWindow() {}
void TreasuryExpiry::Update(float) {}

} // namespace Pelloran::Screens::Commerce
