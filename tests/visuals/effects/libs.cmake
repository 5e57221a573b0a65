set(PELLORAN_TEST_LIBS pelloran_core_combat)
# The damage-number tests count heap allocations with the shared counting operator new.
target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support/counted_allocations.cpp")
