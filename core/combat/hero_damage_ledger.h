#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pelloran::Core::Combat {

// Damage per hero id in the order the heroes were first credited: the lane snapshot lists them in
// that order, so a peer reading the list front to back sees the lane's own order. A lane credits a
// handful of heroes, so a linear lookup beats a tree.
class HeroDamageLedger {
public:
    using Entry = std::pair<std::string, float>;
    using const_iterator = std::vector<Entry>::const_iterator;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(size_t n) { entries_.reserve(n); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& operator[](size_t i) const { return entries_[i]; }

    const_iterator find(std::string_view unitId) const {
        return std::find_if(entries_.begin(), entries_.end(), [unitId](const Entry& e) { return e.first == unitId; });
    }
    size_t count(std::string_view unitId) const { return find(unitId) != end() ? 1 : 0; }
    // Throws std::out_of_range for a hero never credited, as a map would.
    float at(std::string_view unitId) const {
        const auto entry = find(unitId);
        if (entry == end()) throw std::out_of_range("HeroDamageLedger::at");
        return entry->second;
    }

    // A hero credited for the first time goes to the end.
    void Credit(std::string_view unitId, float damage) {
        const auto entry =
            std::find_if(entries_.begin(), entries_.end(), [unitId](const Entry& e) { return e.first == unitId; });
        if (entry == entries_.end()) {
            entries_.emplace_back(std::string(unitId), damage);
        } else {
            entry->second += damage;
        }
    }
    // False, and nothing added, for a hero already listed.
    bool Add(std::string_view unitId, float damage) {
        if (find(unitId) != end()) return false;
        entries_.emplace_back(std::string(unitId), damage);
        return true;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace Pelloran::Core::Combat
