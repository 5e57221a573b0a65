# The layout tests count heap allocations with the shared counting operator new.
target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/counted_allocations.cpp")
