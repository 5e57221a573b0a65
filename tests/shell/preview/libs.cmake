# The capture test runs the built game under the test run's display and reads its PNG back; the harness
# and fixture tests boot the host itself on a profile folder of their own.
set(PELLORAN_TEST_LIBS pelloran_platform_storage pelloran_platform_render)
if(TARGET pelloran)
    target_compile_definitions(${target} PRIVATE PELLORAN_APP="$<TARGET_FILE:pelloran>")
    add_dependencies(${target} pelloran)
endif()
# The layout checks' list of the findings they tolerate, beside the test.
target_compile_definitions(${target} PRIVATE PELLORAN_LAYOUT_KNOWN_FINDINGS="${dir}/layout_known_findings.txt")
# The layout checks launch the game once per route and language: about four hundred runs.
set(PELLORAN_TEST_SHARDS 24)
