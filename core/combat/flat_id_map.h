#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Pelloran::Core::Combat {

// A map from board unit runtime ids to per-unit values, kept as one sorted array: a board holds at
// most a few dozen units, so a search in a contiguous array beats a tree, and nothing allocates once
// the array has grown to the board's size.
template <class T>
class FlatIdMap {
public:
    using Entry = std::pair<int32_t, T>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    FlatIdMap() = default;
    FlatIdMap(const FlatIdMap&) = default;
    FlatIdMap(FlatIdMap&&) noexcept = default;
    // Assigning moves the revision on, so a position read before no longer passes as current.
    FlatIdMap& operator=(const FlatIdMap& other) {
        entries_ = other.entries_;
        ++revision_;
        return *this;
    }
    FlatIdMap& operator=(FlatIdMap&& other) noexcept {
        entries_ = std::move(other.entries_);
        ++revision_;
        return *this;
    }

    void reserve(size_t n) { entries_.reserve(n); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        ++revision_;
    }
    // Moves whenever an id is added or dropped: positions read under one revision hold under it.
    uint64_t Revision() const { return revision_; }
    // The position of `id`, or size() without it.
    size_t IndexOf(int32_t id) const {
        const size_t at = LowerBoundIndex(id);
        return at < entries_.size() && entries_[at].first == id ? at : entries_.size();
    }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    iterator find(int32_t id) {
        const auto at = LowerBound(id);
        return at != entries_.end() && at->first == id ? at : entries_.end();
    }
    const_iterator find(int32_t id) const {
        const auto at = entries_.cbegin() + static_cast<std::ptrdiff_t>(LowerBoundIndex(id));
        return at != entries_.end() && at->first == id ? at : entries_.end();
    }
    size_t count(int32_t id) const { return find(id) != end() ? 1 : 0; }
    T& operator[](int32_t id) {
        const auto at = LowerBound(id);
        if (at != entries_.end() && at->first == id) return at->second;
        ++revision_;
        return entries_.insert(at, Entry(id, T{}))->second;
    }
    size_t erase(int32_t id) {
        const auto at = find(id);
        if (at == entries_.end()) return 0;
        entries_.erase(at);
        ++revision_;
        return 1;
    }
    // Drops every entry whose id the predicate rejects, in one pass.
    template <class Keep>
    void KeepIf(Keep&& keep) {
        const auto kept =
            std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !keep(e.first); });
        if (kept == entries_.end()) return;
        entries_.erase(kept, entries_.end());
        ++revision_;
    }

private:
    iterator LowerBound(int32_t id) { return entries_.begin() + static_cast<std::ptrdiff_t>(LowerBoundIndex(id)); }
    // The first entry whose id is not below `id`. The probes into a board's timers are unpredictable,
    // so the search picks its half without a branch.
    size_t LowerBoundIndex(int32_t id) const {
        size_t size = entries_.size();
        if (size == 0) return 0;
        size_t base = 0;
        while (size > 1) {
            const size_t half = size / 2;
            base = entries_[base + half].first < id ? base + half : base;
            size -= half;
        }
        return base + (entries_[base].first < id ? 1 : 0);
    }

    std::vector<Entry> entries_;
    uint64_t revision_ = 0;
};

} // namespace Pelloran::Core::Combat
