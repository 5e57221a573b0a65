# Each folder under a layer (platform/base, core/maps, ...) is one component library,
# pelloran_<layer>_<folder>. The layer library (pelloran_platform, pelloran_core, ...) gathers
# its components. A component may link only components of its own layer or of a lower one, so a
# wrong include fails the build.

set(PELLORAN_LAYERS platform core audio visuals ui preview)

function(_pelloran_layer_rank layer out)
    list(FIND PELLORAN_LAYERS "${layer}" rank)
    if(rank EQUAL -1)
        message(FATAL_ERROR "Unknown layer '${layer}'")
    endif()
    set(${out} ${rank} PARENT_SCOPE)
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
        string(REGEX MATCH "^pelloran_([a-z]+)_" _ "${dep}")
        _pelloran_layer_rank("${CMAKE_MATCH_1}" dep_rank)
        if(dep_rank GREATER own_rank)
            message(FATAL_ERROR "${target} may not depend on the higher layer component ${dep}")
        endif()
    endforeach()

    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT sources)
        # Always a static library: components of one layer may depend on each other in a cycle,
        # which CMake allows only between static libraries.
        set(sources "${CMAKE_BINARY_DIR}/pelloran_empty_component.cpp")
        if(NOT EXISTS "${sources}")
            file(WRITE "${sources}" "// A component with headers only.\n")
        endif()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
    set_property(GLOBAL APPEND PROPERTY PELLORAN_${layer}_COMPONENTS ${target})
endfunction()

# Adds every folder of the current layer that has a CMakeLists.txt, then the layer library.
function(pelloran_layer)
    get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
    get_property(components GLOBAL PROPERTY PELLORAN_${layer}_COMPONENTS)
    add_library(pelloran_${layer} INTERFACE)
    target_link_libraries(pelloran_${layer} INTERFACE ${components})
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
