# The capture test runs the built game under the test run's display and reads its PNG back; the harness
# and fixture tests boot the host itself on a profile folder of their own.
set(PELLORAN_TEST_LIBS pelloran_platform_storage pelloran_platform_render)
if(TARGET pelloran)
    target_compile_definitions(${target} PRIVATE PELLORAN_APP="$<TARGET_FILE:pelloran>")
    add_dependencies(${target} pelloran)
endif()
set(PELLORAN_TEST_SHARDS 8)
