/*
 * Keeps a bounded history in a vector used as a ring. While it fills, records are appended and
 * start_ stays 0; once it is full, each push overwrites the oldest slot and moves start_ on by
 * one. Reads go through operator[], which counts from start_, so iterators, front and back need
 * not know where the ring begins.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/records/projectile_snapshot.h"

namespace Pelloran::Core::Combat {

// The lane's last published projectile resolutions, oldest first, at most MaximumHistoryCount: a
// fixed ring, so publishing never shifts the older records.
class ResolutionHistory {
public:
    using Record = Records::ProjectileResolutionSnapshot;
    static constexpr size_t Capacity = static_cast<size_t>(Record::MaximumHistoryCount);

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;

        const_iterator() = default;
        // The index counts from the oldest record and is not a vector slot, so after a push into a
        // full history the same iterator reads a record one newer.
        const_iterator(const ResolutionHistory* owner, size_t index) : owner_(owner), index_(index) {}
        reference operator*() const { return (*owner_)[index_]; }
        pointer operator->() const { return &(*owner_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        difference_type operator-(const const_iterator& other) const {
            // Converted before subtracting, because begin() - end() would wrap in unsigned
            // arithmetic.
            return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const ResolutionHistory* owner_ = nullptr;
        size_t index_ = 0;
    };

    ResolutionHistory() { records_.reserve(Capacity); }

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // Needs at least one record, since the modulus is the current size; front and back share this
    // precondition.
    const Record& operator[](size_t i) const { return records_[(start_ + i) % records_.size()]; }
    const Record& front() const { return (*this)[0]; }
    const Record& back() const { return (*this)[records_.size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, records_.size()); }

    // A full history drops its oldest record.
    void push_back(const Record& record) {
        if (records_.size() < Capacity) {
            records_.push_back(record);
            return;
        }
        // With a Capacity of 3, pushing A, B, C, D leaves D, B, C in the vector and start_ at 1,
        // read back as B, C, D. A reference held to the oldest record now shows the new one.
        records_[start_] = record;
        start_ = (start_ + 1) % Capacity;
    }
    void clear() {
        records_.clear();
        // A leftover start_ would upset the order during refilling: with start_ at 5 and two
        // records, index 0 would read slot 5 % 2 = 1, the newer one.
        start_ = 0;
    }

private:
    std::vector<Record> records_;
    size_t start_ = 0;
};

} // namespace Pelloran::Core::Combat
