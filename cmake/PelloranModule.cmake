# Each folder under a layer (platform/base, core/maps, ...) is one component library,
# pelloran_<layer>_<folder>. The layer library (pelloran_platform, pelloran_core, ...) gathers
# its components.
#
# The components form a graph with no cycle, and the build enforces it:
# - each layer lists its components in dependency order (pelloran_layer), and a component may name
#   only components listed before it in its own layer or components of a lower layer, so a cycle
#   cannot be declared;
# - every "layer/folder/..." include of a component must be its own or one of a component it names
#   (checked by cmake/CheckIncludes.cmake on every build), so an undeclared include fails the build.

set(PELLORAN_LAYERS platform core audio ui visuals preview)
set(PELLORAN_MODULE_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(_pelloran_layer_rank layer out)
    list(FIND PELLORAN_LAYERS "${layer}" rank)
    if(rank EQUAL -1)
        message(FATAL_ERROR "Unknown layer '${layer}'")
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Remembers which "layer/folder" prefixes the sources of one folder (relative to the source root) may
# include: its own and those of the components it names.
function(pelloran_include_rule folder)
    set_property(GLOBAL APPEND PROPERTY PELLORAN_COMPONENT_DIRS "${CMAKE_SOURCE_DIR}/${folder}")
    set(allowed "${folder}")
    foreach(dep IN LISTS ARGN)
        if(dep MATCHES "^pelloran_([a-z]+)_([a-z0-9_]+)$")
            list(APPEND allowed "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        endif()
    endforeach()
    list(JOIN allowed "," allowed_text)
    set_property(GLOBAL APPEND PROPERTY PELLORAN_INCLUDE_RULES "${folder}=${allowed_text}")
endfunction()

# pelloran_module(DEPS <components...> [LIBS <external targets...>])
# Called from <layer>/<folder>/CMakeLists.txt; compiles every .cpp of the folder.
function(pelloran_module)
    cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    get_filename_component(layer_dir "${CMAKE_CURRENT_SOURCE_DIR}" DIRECTORY)
    get_filename_component(layer "${layer_dir}" NAME)
    set(target pelloran_${layer}_${folder})
    _pelloran_layer_rank(${layer} own_rank)
    foreach(dep IN LISTS M_DEPS)
        if(NOT dep MATCHES "^pelloran_([a-z]+)_")
            message(FATAL_ERROR "${target}: '${dep}' is not a component; external libraries go under LIBS")
        endif()
        _pelloran_layer_rank("${CMAKE_MATCH_1}" dep_rank)
        if(dep_rank GREATER own_rank)
            message(FATAL_ERROR "${target} may not depend on the higher layer component ${dep}")
        endif()
        if(NOT TARGET ${dep})
            message(FATAL_ERROR "${target} depends on ${dep}, which is not listed before it in the component "
                                "order of its layer (${layer}/CMakeLists.txt): components form a graph with no cycle")
        endif()
    endforeach()

    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        set(sources "${CMAKE_BINARY_DIR}/pelloran_empty_component.cpp")
        if(NOT EXISTS "${sources}")
            file(WRITE "${sources}" "// A component with headers only.\n")
        endif()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
    set_property(GLOBAL APPEND PROPERTY PELLORAN_${layer}_COMPONENTS ${target})
    pelloran_include_rule("${layer}/${folder}" ${M_DEPS})
endfunction()

# pelloran_layer(<folder>...): adds the layer's components in the order given, which is the
# dependency order, then the layer library. Every folder with a CMakeLists.txt must be listed.
function(pelloran_layer)
    get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(child IN LISTS children)
        get_filename_component(name "${child}" NAME)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt" AND NOT name IN_LIST ARGN)
            message(FATAL_ERROR "${layer}/${name} is missing from the component order in ${layer}/CMakeLists.txt")
        endif()
    endforeach()
    foreach(name IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/CMakeLists.txt")
            message(FATAL_ERROR "${layer}/CMakeLists.txt lists '${name}', which has no CMakeLists.txt")
        endif()
        add_subdirectory("${name}")
    endforeach()
    get_property(components GLOBAL PROPERTY PELLORAN_${layer}_COMPONENTS)
    add_library(pelloran_${layer} INTERFACE)
    target_link_libraries(pelloran_${layer} INTERFACE ${components})
endfunction()

# Checks on every build that each component includes only what it declares; call once, after every
# component and program has its include rule.
function(pelloran_include_check)
    get_property(rules GLOBAL PROPERTY PELLORAN_INCLUDE_RULES)
    get_property(dirs GLOBAL PROPERTY PELLORAN_COMPONENT_DIRS)
    set(rules_file "${CMAKE_BINARY_DIR}/pelloran_include_rules.txt")
    list(JOIN rules "\n" rules_text)
    file(WRITE "${rules_file}" "${rules_text}\n")
    set(watched "")
    foreach(dir IN LISTS dirs)
        file(GLOB files CONFIGURE_DEPENDS "${dir}/*.h" "${dir}/*.cpp")
        list(APPEND watched ${files})
    endforeach()
    set(stamp "${CMAKE_BINARY_DIR}/pelloran_include_check.stamp")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -DRULES=${rules_file} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
                -P "${PELLORAN_MODULE_DIR}/CheckIncludes.cmake"
        DEPENDS ${watched} "${rules_file}" "${PELLORAN_MODULE_DIR}/CheckIncludes.cmake"
        COMMENT "Checking that components include only the components they depend on"
        VERBATIM)
    add_custom_target(pelloran_include_check ALL DEPENDS "${stamp}")
endfunction()

# One test program per folder of tests/<layer>/<folder>, linked with the component it tests.
function(pelloran_tests layer folder)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target test_${layer}_${folder})
    add_executable(${target} ${sources})
    set(extra "")
    if(EXISTS "${dir}/libs.cmake")
        include("${dir}/libs.cmake") # sets PELLORAN_TEST_LIBS
        set(extra ${PELLORAN_TEST_LIBS})
    endif()
    target_link_libraries(${target} PRIVATE pelloran_${layer}_${folder} ${extra} GTest::gtest GTest::gmock
                                            GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE PELLORAN_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    add_test(NAME ${layer}_${folder} COMMAND ${target})
    set_tests_properties(${layer}_${folder} PROPERTIES ENVIRONMENT
                         "PELLORAN_ASSET_ROOT=${PELLORAN_ASSET_ROOT};ASAN_OPTIONS=detect_leaks=1")
endfunction()

# One benchmark program per folder of bench/<layer>/<folder>, each with the allocation counter of
# bench/support.
function(pelloran_bench layer folder)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target bench_${layer}_${folder})
    add_executable(${target} ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/support/allocation_counter.cpp")
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE pelloran_${layer}_${folder} benchmark::benchmark benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY PELLORAN_BENCHMARKS ${target})
endfunction()
