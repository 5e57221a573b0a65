#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace Pelloran::Testing {

// CI sets PELLORAN_REQUIRE_ALL_TESTS=1: there a test that cannot run for want of a display, a font or
// an audio output fails, so a CI machine that lost its display cannot report green.
inline bool RequireAllTests() {
    const char* value = std::getenv("PELLORAN_REQUIRE_ALL_TESTS");
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

} // namespace Pelloran::Testing

// Skips the test (or fails it, where every test is required) with the reason streamed after it:
//     if (!window) PELLORAN_TEST_UNAVAILABLE() << "No GL ES 3 display: " << why;
#define PELLORAN_TEST_UNAVAILABLE()                                                                                    \
    return ::testing::internal::AssertHelper(                                                                          \
               ::Pelloran::Testing::RequireAllTests() ? ::testing::TestPartResult::kFatalFailure                       \
                                                      : ::testing::TestPartResult::kSkip,                              \
               __FILE__, __LINE__,                                                                                     \
               ::Pelloran::Testing::RequireAllTests() ? "Required here (PELLORAN_REQUIRE_ALL_TESTS is set)" : "") =    \
               ::testing::Message()
