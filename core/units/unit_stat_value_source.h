#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Pelloran::Core::Units {

// Numeric hero stats by key.
class IUnitStatValueSource {
public:
    virtual ~IUnitStatValueSource() = default;
    virtual bool TryGetValue(std::string_view key, double& value) const = 0;
};

// A fixed key-to-number map.
class UnitStatValueSet final : public IUnitStatValueSource {
public:
    using Values = std::map<std::string, double, std::less<>>;

    UnitStatValueSet() = default;
    explicit UnitStatValueSet(Values values) : values_(std::move(values)) {}

    // False with 0 for a blank or unknown key.
    bool TryGetValue(std::string_view key, double& value) const override;

private:
    Values values_;
};

} // namespace Pelloran::Core::Units
