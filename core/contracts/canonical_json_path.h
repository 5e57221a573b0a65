#pragma once

// JSON paths of values being walked ("$", "$.Payload.Amount", "$.Items[3]"), kept as a chain of
// stack frames and spelled out only when a failure needs the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace Pelloran::Core::Contracts {

class CanonicalJsonPath final {
public:
    CanonicalJsonPath() = default; // the root "$"

    CanonicalJsonPath Member(std::string_view name) const { return CanonicalJsonPath(this, name, 0, false); }
    CanonicalJsonPath Index(size_t index) const { return CanonicalJsonPath(this, {}, index, true); }

    std::string ToString() const {
        std::string text;
        Append(text);
        return text;
    }

private:
    CanonicalJsonPath(const CanonicalJsonPath* parent, std::string_view member, size_t index, bool isIndex)
        : parent_(parent), member_(member), index_(index), isIndex_(isIndex) {}

    void Append(std::string& text) const {
        if (parent_ == nullptr) {
            text += '$';
            return;
        }
        parent_->Append(text);
        if (isIndex_) {
            text += '[';
            text += std::to_string(index_);
            text += ']';
        } else {
            text += '.';
            text.append(member_);
        }
    }

    const CanonicalJsonPath* parent_ = nullptr;
    std::string_view member_;
    size_t index_ = 0;
    bool isIndex_ = false;
};

} // namespace Pelloran::Core::Contracts
