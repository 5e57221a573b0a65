#pragma once

// A program that compiles counted_allocations.cpp in counts the heap allocations made through every
// form of operator new, so that a test or a benchmark can show that a path allocates nothing once its
// kept lists have grown.
namespace Pelloran::Testing {

long long AllocationCount();

} // namespace Pelloran::Testing
