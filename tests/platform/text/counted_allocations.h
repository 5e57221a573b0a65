#pragma once

// This test program counts the heap allocations made through operator new, so that a test can show
// that a path allocates nothing once its kept lists have grown.
namespace Pelloran::Platform::Text::Testing {

long long AllocationCount();

} // namespace Pelloran::Platform::Text::Testing
