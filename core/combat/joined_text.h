#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Pelloran::Core::Combat {

// Two texts joined on the stack when they fit, for an id made on every hit: the heap only for one
// longer than any the game has.
class JoinedText {
public:
    JoinedText(std::string_view a, std::string_view b) {
        if (a.size() + b.size() <= sizeof(buffer_)) {
            std::copy(a.begin(), a.end(), buffer_);
            std::copy(b.begin(), b.end(), buffer_ + a.size());
            view_ = {buffer_, a.size() + b.size()};
        } else {
            heap_.assign(a).append(b);
            view_ = heap_;
        }
    }
    JoinedText(const JoinedText&) = delete;
    JoinedText& operator=(const JoinedText&) = delete;
    std::string_view View() const { return view_; }

private:
    char buffer_[96];
    std::string heap_;
    std::string_view view_;
};

} // namespace Pelloran::Core::Combat
