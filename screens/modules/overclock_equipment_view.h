#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/overclock_profile_data.h"
#include "core/records/overclock_loadout.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Modules {

// What the overclock tab of a hero's detail is built from; the shell makes it.
struct OverclockEquipmentContext {
    using LoadAnswer = std::function<void(std::optional<Core::Overclock::OverclockProfileData> data,
                                          std::optional<std::string> error)>;
    using EquipAnswer = std::function<void(bool ok, std::optional<std::string> error)>;

    std::string UnitId;
    std::optional<Core::Overclock::OverclockProfileData> Data;
    // Fetches the current data; answers at most once.
    std::function<void(LoadAnswer)> Load;
    // Changes one slot ("Attack", "Breach", "Universal", "Amplifier"); answers at most once.
    std::function<void(const std::string& slot, const std::string& moduleId, int32_t index, EquipAnswer)> Equip;
};

// The four module slots of a hero around a drawn chart: look at, remove, pick, compare, confirm.
class OverclockEquipmentView final : public Platform::Canvas::Component {
public:
    static constexpr std::array<const char*, 4> SlotIds{"Attack", "Breach", "Universal", "Amplifier"};
    static constexpr std::array<const char*, 4> Titles{"攻擊模組", "破軍／防守", "萬能模組", "超級增幅"};

    // Throws ArgumentError naming "parent" without a parent.
    static OverclockEquipmentView* Build(Platform::Canvas::Node* parent,
                                         std::shared_ptr<OverclockEquipmentContext> context);

    void Reload();
    void ReloadEquipment(std::optional<std::string> previousError);
    void Clear();
    void Render();
    const Core::Overclock::OverclockModuleDefinition* Equipped(int32_t slot) const;
    void Detail(int32_t slot);
    void Picker(int32_t slot);
    void Compare(int32_t slot, const std::string& candidateId);
    void Commit(const std::string& slot, const std::string& moduleId, int32_t index);

    bool IsBusy() const { return busy_; }
    Core::Records::OverclockLoadout Loadout() const;
    const std::optional<std::string>& EquipmentError() const { return equipmentError_; }

    // The height of a description card: 104 plus 42 for each wrapped line of 17 characters.
    static float CardHeight(std::string_view body);

    static constexpr std::string_view SyncFailedText = "同步失敗，保留上次配置。請重試。";
    static constexpr std::string_view EquipFailedText = "裝備失敗，請重試";

private:
    // A page title, a back button and the scrolling body whose content it answers.
    Platform::Canvas::Node& DetailPage(std::string_view title, std::function<void()> back);
    void Describe(Platform::Canvas::Node& content, std::string_view title,
                  const Core::Overclock::OverclockModuleDefinition* module);
    Platform::Canvas::Node& Info(Platform::Canvas::Node& parent, std::string_view title, std::string_view body,
                                 float height);
    void Summary(Platform::Canvas::Node& content);
    // The action, run only while this view lives.
    std::function<void()> Guarded(std::function<void()> action);

    Platform::Canvas::Node* root_ = nullptr;
    std::shared_ptr<OverclockEquipmentContext> context_;
    bool busy_ = false;
    std::optional<std::string> equipmentError_;
    int32_t loadRevision_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Pelloran::Screens::Modules
