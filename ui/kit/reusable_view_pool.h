#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/base/errors.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// Views made once and rebound: Rent hands out the next free view, making one only when all are in use.
// T is a node or a component.
template <class T>
class ReusableViewPool {
public:
    using Factory = std::function<T*(Platform::Canvas::Node& parent)>;

    ReusableViewPool(Platform::Canvas::Node& parent, Factory factory)
        : parent_(&parent), factory_(std::move(factory)) {}

    // The next free view, activated and placed after the views in use.
    T& Rent() {
        T* view = nullptr;
        while (rented_ < views_.size() && !(view = views_[rented_].Get())) views_.erase(views_.begin() + rented_);
        if (!view) {
            view = factory_ ? factory_(*parent_) : nullptr;
            if (!view) throw Platform::InvalidOperationError("Reusable view factory returned null.");
            views_.emplace_back(view);
            ++created_;
        }
        ++rented_;
        Platform::Canvas::Node& node = NodeOf(*view);
        node.SetActive(true);
        node.SetSiblingIndex(static_cast<int>(rented_) - 1 + leading_);
        return *view;
    }

    // Deactivates every view and makes all free.
    void ReleaseAll() {
        for (const auto& v : views_)
            if (T* view = v.Get()) NodeOf(*view).SetActive(false);
        rented_ = 0;
    }

    size_t RentedCount() const { return rented_; }
    size_t Count() const { return views_.size(); }
    // Views the factory made over the pool's life.
    size_t CreatedCount() const { return created_; }
    // Siblings before the pool's views under the parent (headers), kept in front.
    void SetLeadingSiblings(int count) { leading_ = count; }

private:
    static Platform::Canvas::Node& NodeOf(T& view) {
        if constexpr (std::is_same_v<T, Platform::Canvas::Node>)
            return view;
        else
            return view.GetNode();
    }

    Platform::Canvas::Node* parent_;
    Factory factory_;
    std::vector<Platform::Canvas::Ref<T>> views_;
    size_t rented_ = 0;
    size_t created_ = 0;
    int leading_ = 0;
};

} // namespace Pelloran::UI
