#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Pelloran::Screens::Battle {

// A map from enemy runtime id to a small integer with a fixed number of slots, so that binding a lane
// every frame never allocates. Open addressing with linear probing; erasing shifts the run back.
class RuntimeIdTable {
public:
    // Room for at least `capacity` entries at no more than half load.
    explicit RuntimeIdTable(int32_t capacity = 0) { Reserve(capacity); }

    void Reserve(int32_t capacity) {
        size_t slots = 16;
        while (slots < static_cast<size_t>(capacity > 0 ? capacity : 0) * 2) slots *= 2;
        if (slots <= keys.size()) return;
        std::vector<int32_t> oldKeys;
        std::vector<int32_t> oldValues;
        std::vector<uint8_t> oldUsed;
        oldKeys.swap(keys);
        oldValues.swap(values);
        oldUsed.swap(used);
        keys.assign(slots, 0);
        values.assign(slots, 0);
        used.assign(slots, 0);
        count = 0;
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldUsed[i]) Set(oldKeys[i], oldValues[i]);
    }

    int32_t Count() const { return count; }
    int32_t SlotCount() const { return static_cast<int32_t>(keys.size()); }
    bool Contains(int32_t key) const { return FindSlot(key) >= 0; }
    // The value of a key, or `missing`.
    int32_t Get(int32_t key, int32_t missing = -1) const {
        const int32_t slot = FindSlot(key);
        return slot >= 0 ? values[static_cast<size_t>(slot)] : missing;
    }
    // False when the key was there already (its value is replaced).
    bool Set(int32_t key, int32_t value) {
        if (static_cast<size_t>(count + 1) * 2 > keys.size()) Reserve(count + 1);
        size_t i = Home(key);
        while (used[i]) {
            if (keys[i] == key) {
                values[i] = value;
                return false;
            }
            i = (i + 1) & Mask();
        }
        used[i] = 1;
        keys[i] = key;
        values[i] = value;
        ++count;
        return true;
    }
    bool Erase(int32_t key) {
        int32_t found = FindSlot(key);
        if (found < 0) return false;
        size_t hole = static_cast<size_t>(found);
        size_t i = hole;
        while (true) {
            i = (i + 1) & Mask();
            if (!used[i]) break;
            const size_t home = Home(keys[i]);
            // The entry may fill the hole unless its home lies cyclically in (hole, i].
            const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
            if (stays) continue;
            keys[hole] = keys[i];
            values[hole] = values[i];
            hole = i;
        }
        used[hole] = 0;
        --count;
        return true;
    }
    void Clear() {
        if (count == 0) return;
        std::fill(used.begin(), used.end(), uint8_t{0});
        count = 0;
    }

    // Visits every entry as (key, value), in slot order.
    template <class F>
    void ForEach(F&& visit) const {
        for (size_t i = 0; i < keys.size(); ++i)
            if (used[i]) visit(keys[i], values[i]);
    }

private:
    size_t Mask() const { return keys.size() - 1; }
    size_t Home(int32_t key) const {
        uint32_t h = static_cast<uint32_t>(key) * 2654435761u;
        h ^= h >> 16;
        return static_cast<size_t>(h) & Mask();
    }
    int32_t FindSlot(int32_t key) const {
        if (count == 0) return -1;
        size_t i = Home(key);
        while (used[i]) {
            if (keys[i] == key) return static_cast<int32_t>(i);
            i = (i + 1) & Mask();
        }
        return -1;
    }

    std::vector<int32_t> keys;
    std::vector<int32_t> values;
    std::vector<uint8_t> used;
    int32_t count = 0;
};

} // namespace Pelloran::Screens::Battle
