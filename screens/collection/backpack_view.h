#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/overclock/overclock_module_definition.h"
#include "core/profile/player_profile.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Collection {

// A grid of square cells sized from its own width: the columns and their gaps fill it exactly.
class BackpackSlotGrid final : public Platform::Canvas::GridLayoutGroup {
public:
    void SetLayoutHorizontal() override;
};

// What one inventory item shows in the backpack. No title: the item is not listed; no route: it is
// shown without a use action.
struct BackpackItemDescription {
    std::string Title;
    std::string Route;
    int32_t IconKind = -1;
};

// The backpack tab: the usable items of the inventory as a grid of slots, each handing its route to
// the shell, and the list of amplifiers an S-rank amplifier voucher can buy.
class BackpackView final : public Platform::Canvas::Component {
public:
    using ProfileGetter = std::function<const Core::Profile::PlayerProfile*()>;
    using UnitsById = std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>>;
    using OpenAction = std::function<void(const std::string& route)>;
    using Catalog = std::vector<Core::Overclock::OverclockModuleDefinition>;

    static constexpr int32_t Columns = 4;
    static constexpr int32_t MinimumSlots = 20;
    static constexpr std::string_view AmplifierRoute = "chest-amp";
    static constexpr std::string_view ChooseAmplifierRoute = "choose-chest-amp:";
    static constexpr std::string_view ShardPrefix = "unit_shard:";

    // The card "BackpackPanel" filling the pane with its scroll list, refreshed at once when shown.
    // The catalogue is the overclock catalogue unless given. ArgumentNullError naming "pane" without one.
    static BackpackView& Build(Platform::Canvas::Node* pane, ProfileGetter profile, UnitsById units,
                               OpenAction navigate, const Catalog* catalog = nullptr);

    // Rebuilds the grid from the profile read now.
    void Refresh();
    BackpackItemDescription Describe(std::string_view itemId, const Core::Profile::PlayerProfile* profile) const;
    Platform::Canvas::Node& AddSlot(const std::string& itemId, const std::string& title, int32_t quantity,
                                    const std::string& route, int32_t iconKind);
    Platform::Canvas::Node& MakeSlot(const std::string& name, bool occupied);
    // Replaces the grid by the amplifiers the voucher can buy.
    void ShowAmplifierChoices();

    Platform::Canvas::Node* Content() const { return content_.Get(); }
    Platform::Canvas::Node* Grid() const { return grid_.Get(); }

    // "×12,345".
    static std::string QuantityText(int32_t amount);

protected:
    void OnEnable() override;

private:
    friend class Platform::Canvas::Node;
    BackpackView() = default;
    void ClearContent();
    void Use(const std::string& route);

    ProfileGetter profile_;
    UnitsById units_;
    OpenAction navigate_;
    const Catalog* catalog_ = nullptr;
    Platform::Canvas::Ref<Platform::Canvas::Node> content_;
    Platform::Canvas::Ref<Platform::Canvas::Node> grid_;
};

} // namespace Pelloran::Screens::Collection
