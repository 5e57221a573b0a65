#pragma once

#include <algorithm>
#include <vector>

// Single changes to a captured list, for the round-trip tests of the restores; each answers whether
// it changed anything.
namespace Pelloran::Tests::ListMutations {

template <class T>
bool Reverse(std::vector<T>& list) {
    if (list.size() < 2) return false;
    std::reverse(list.begin(), list.end());
    return true;
}

template <class T>
bool DropFirst(std::vector<T>& list) {
    if (list.empty()) return false;
    list.erase(list.begin());
    return true;
}

template <class T>
bool RepeatFirst(std::vector<T>& list) {
    if (list.empty()) return false;
    list.push_back(list.front());
    return true;
}

} // namespace Pelloran::Tests::ListMutations
