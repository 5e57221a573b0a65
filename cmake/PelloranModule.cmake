# Each folder under a layer (platform/base, core/maps, screens/battle/lanes, ...) is one component
# library, pelloran_<layer>_<folder with "/" as "_">. The layer library (pelloran_platform,
# pelloran_core, ...) gathers its components.
#
# The components form a graph with no cycle, and the build enforces it:
# - the layers are ranked, lowest first (PELLORAN_LAYERS); a component may name components of lower
#   layers and those listed before it in its own layer (pelloran_layer gives the dependency order), so
#   a cycle cannot be declared;
# - inside core each component names its tier (cmake/CoreTiers.cmake), and the configure refuses an
#   edge between the battle stack and the meta-game stack, and any edge up to a higher tier;
# - every "layer/folder/..." include of a component must be its own or one of a component it names,
#   and every component it names must be included by at least one of its files (both checked by
#   cmake/CheckIncludes.cmake before the component's library compiles, again only when one of its
#   files or its rule changes), so an undeclared include or an unused declaration fails the build of
#   that one library.

set(PELLORAN_LAYERS platform core audio ui visuals screens shell app)
set(PELLORAN_MODULE_DIR "${CMAKE_CURRENT_LIST_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/CoreTiers.cmake")

function(_pelloran_layer_rank layer out)
    list(FIND PELLORAN_LAYERS "${layer}" rank)
    if(rank EQUAL -1)
        message(FATAL_ERROR "Unknown layer '${layer}'")
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The rank of a component already added, or of its layer by its name.
function(_pelloran_component_rank component out)
    get_property(component_rank GLOBAL PROPERTY PELLORAN_RANK_OF_${component})
    if("${component_rank}" STREQUAL "")
        string(REGEX MATCH "^pelloran_([a-z]+)_" layer_prefix "${component}")
        if(NOT layer_prefix)
            message(FATAL_ERROR "'${component}' is not a component")
        endif()
        _pelloran_layer_rank("${CMAKE_MATCH_1}" component_rank)
    endif()
    set(${out} ${component_rank} PARENT_SCOPE)
endfunction()

# pelloran_include_rule(<folder> [TARGET <target>] <components...>)
# Remembers which "layer/folder" prefixes the sources of one folder (relative to the source root) may
# include: its own and those of the components it names. With TARGET, the target checks the folder's
# includes before it compiles, and again only when one of the folder's files or its rule changes.
function(pelloran_include_rule folder)
    cmake_parse_arguments(R "" "TARGET" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY PELLORAN_COMPONENT_DIRS "${CMAKE_SOURCE_DIR}/${folder}")
    set(allowed "${folder}")
    foreach(dep IN LISTS R_UNPARSED_ARGUMENTS)
        get_property(dep_folder GLOBAL PROPERTY PELLORAN_FOLDER_OF_${dep})
        if(NOT dep_folder STREQUAL "")
            list(APPEND allowed "${dep_folder}")
        elseif(dep MATCHES "^pelloran_([a-z]+)_([a-z0-9_]+)$")
            list(APPEND allowed "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        endif()
    endforeach()
    list(JOIN allowed "," allowed_text)
    set_property(GLOBAL APPEND PROPERTY PELLORAN_INCLUDE_RULES "${folder}=${allowed_text}")
    if(NOT R_TARGET)
        return()
    endif()
    # The rule file is written once every component is known (pelloran_include_check), and rewritten
    # only when it changes, so a reconfigure alone reruns no check.
    string(REPLACE "/" "_" key "${folder}")
    set(rule_file "${CMAKE_BINARY_DIR}/include_rules/${key}.txt")
    set(stamp "${CMAKE_BINARY_DIR}/include_rules/${key}.stamp")
    set_property(GLOBAL APPEND PROPERTY PELLORAN_CHECKED_FOLDERS "${folder}")
    file(GLOB own_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h" "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -DRULES=${rule_file} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${stamp}
                -P "${PELLORAN_MODULE_DIR}/CheckIncludes.cmake"
        DEPENDS ${own_files} "${rule_file}" "${PELLORAN_MODULE_DIR}/CheckIncludes.cmake"
                "${PELLORAN_MODULE_DIR}/CoreTiers.cmake"
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    # A target of its own, so that the check waits for none of the libraries the component links.
    add_custom_target(${R_TARGET}_includes DEPENDS "${stamp}")
    add_dependencies(${R_TARGET} ${R_TARGET}_includes)
endfunction()

# Refuses, naming both, an edge of a core component to one of a tier it may not use.
function(_pelloran_check_tier target tier dep)
    get_property(dep_tier GLOBAL PROPERTY PELLORAN_TIER_OF_${dep})
    pelloran_tier_refusal("${tier}" "${dep_tier}" refusal)
    if(refusal)
        message(FATAL_ERROR "${target} (${PELLORAN_TIER_NAME_${tier}}) may not depend on ${dep} "
                            "(${PELLORAN_TIER_NAME_${dep_tier}}): ${refusal}")
    endif()
endfunction()

# pelloran_module([TIER <tier>] DEPS <components...> [LIBS <external targets...>])
# Called from <layer>/<folder>/CMakeLists.txt; compiles every .cpp of the folder. A core component
# names its tier (shared, battle, meta or bridges); the others have none.
function(pelloran_module)
    cmake_parse_arguments(M "" "TIER" "DEPS;LIBS" ${ARGN})
    file(RELATIVE_PATH component_dir "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX MATCH "^([^/]+)/(.+)$" unused "${component_dir}")
    set(layer "${CMAKE_MATCH_1}")
    string(REPLACE "/" "_" folder_name "${CMAKE_MATCH_2}")
    set(target pelloran_${layer}_${folder_name})
    _pelloran_layer_rank(${layer} own_rank)
    if(layer STREQUAL "core" AND NOT M_TIER IN_LIST PELLORAN_CORE_TIERS)
        list(JOIN PELLORAN_CORE_TIERS ", " tiers_text)
        message(FATAL_ERROR "${target} must name its tier, one of ${tiers_text}: pelloran_module(TIER <tier> DEPS ...)")
    elseif(NOT layer STREQUAL "core" AND M_TIER)
        message(FATAL_ERROR "${target}: only core components stand in tiers")
    endif()
    foreach(dep IN LISTS M_DEPS)
        if(NOT dep MATCHES "^pelloran_([a-z]+)_")
            message(FATAL_ERROR "${target}: '${dep}' is not a component; external libraries go under LIBS")
        endif()
        _pelloran_component_rank(${dep} dep_rank)
        if(dep_rank GREATER own_rank)
            message(FATAL_ERROR "${target} may not depend on the higher layer component ${dep}")
        endif()
        if(TARGET ${dep})
            _pelloran_check_tier(${target} "${M_TIER}" ${dep})
        else()
            # Refused once the layer is read, when the tier of the component named is known too.
            set_property(GLOBAL APPEND PROPERTY PELLORAN_FORWARD_EDGES "${target}>${dep}")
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
    # Every component keeps the float rules, also one that includes nothing of platform/base.
    if(TARGET pelloran_float_rules)
        target_link_libraries(${target} PUBLIC pelloran_float_rules)
    endif()
    set_property(GLOBAL APPEND PROPERTY PELLORAN_${layer}_COMPONENTS ${target})
    set_property(GLOBAL PROPERTY PELLORAN_RANK_OF_${target} ${own_rank})
    set_property(GLOBAL PROPERTY PELLORAN_FOLDER_OF_${target} "${component_dir}")
    set_property(GLOBAL PROPERTY PELLORAN_TIER_OF_${target} "${M_TIER}")
    set_property(GLOBAL PROPERTY PELLORAN_TIER_OF_FOLDER_${component_dir} "${M_TIER}")
    pelloran_include_rule("${component_dir}" TARGET ${target} ${M_DEPS})
endfunction()

# pelloran_layer(<folder>...): adds the layer's components in the order given, which is the
# dependency order, then the layer library. Folders may be nested ("battle/lanes"); every folder of the
# layer with a CMakeLists.txt must be listed.
function(pelloran_layer)
    get_filename_component(layer "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB_RECURSE lists "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(list_file IN LISTS lists)
        get_filename_component(child "${list_file}" DIRECTORY)
        file(RELATIVE_PATH name "${CMAKE_CURRENT_SOURCE_DIR}" "${child}")
        if(NOT name IN_LIST ARGN)
            message(FATAL_ERROR "${layer}/${name} is missing from the component order in ${layer}/CMakeLists.txt")
        endif()
    endforeach()
    foreach(name IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/CMakeLists.txt")
            message(FATAL_ERROR "${layer}/CMakeLists.txt lists '${name}', which has no CMakeLists.txt")
        endif()
        add_subdirectory("${name}")
    endforeach()
    get_property(forward_edges GLOBAL PROPERTY PELLORAN_FORWARD_EDGES)
    foreach(edge IN LISTS forward_edges)
        string(REPLACE ">" ";" pair "${edge}")
        list(GET pair 0 target)
        list(GET pair 1 dep)
        get_property(tier GLOBAL PROPERTY PELLORAN_TIER_OF_${target})
        _pelloran_check_tier(${target} "${tier}" ${dep})
        message(FATAL_ERROR "${target} depends on ${dep}, which is not listed before it in the component "
                            "order of its layer (${layer}/CMakeLists.txt): components form a graph with no cycle")
    endforeach()
    get_property(components GLOBAL PROPERTY PELLORAN_${layer}_COMPONENTS)
    add_library(pelloran_${layer} INTERFACE)
    target_link_libraries(pelloran_${layer} INTERFACE ${components})
endfunction()

# Call once, after every component and program has its include rule: writes the rule file of each
# checked component, and the whole tree's for the target pelloran_include_check, which checks every
# component without compiling anything.
function(pelloran_include_check)
    get_property(rules GLOBAL PROPERTY PELLORAN_INCLUDE_RULES)
    get_property(dirs GLOBAL PROPERTY PELLORAN_COMPONENT_DIRS)
    get_property(checked GLOBAL PROPERTY PELLORAN_CHECKED_FOLDERS)
    set(known "")
    foreach(rule IN LISTS rules)
        string(REGEX REPLACE "=.*$" "" folder "${rule}")
        get_property(tier GLOBAL PROPERTY PELLORAN_TIER_OF_FOLDER_${folder})
        string(STRIP "component ${folder} ${tier}" line)
        string(APPEND known "${line}\n")
    endforeach()
    foreach(rule IN LISTS rules)
        string(REGEX REPLACE "=.*$" "" folder "${rule}")
        if(folder IN_LIST checked)
            string(REPLACE "/" "_" key "${folder}")
            _pelloran_write_if_changed("${CMAKE_BINARY_DIR}/include_rules/${key}.txt" "${rule}\n${known}")
        endif()
    endforeach()
    set(rules_file "${CMAKE_BINARY_DIR}/pelloran_include_rules.txt")
    list(JOIN rules "\n" rules_text)
    _pelloran_write_if_changed("${rules_file}" "${rules_text}\n${known}")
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
                "${PELLORAN_MODULE_DIR}/CoreTiers.cmake"
        COMMENT "Checking that components include exactly the components they depend on"
        VERBATIM)
    add_custom_target(pelloran_include_check DEPENDS "${stamp}")
endfunction()

function(_pelloran_write_if_changed file content)
    if(EXISTS "${file}")
        file(READ "${file}" old)
        if(old STREQUAL content)
            return()
        endif()
    endif()
    file(WRITE "${file}" "${content}")
endfunction()

# One test program per folder of tests/<layer>/<folder>, linked with the component it tests.
function(pelloran_tests layer folder)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    string(REPLACE "/" "_" folder "${folder}")
    if(NOT sources)
        return()
    endif()
    set(target test_${layer}_${folder})
    add_executable(${target} ${sources})
    set(extra "")
    set(PELLORAN_TEST_SHARDS 1)
    if(EXISTS "${dir}/libs.cmake")
        include("${dir}/libs.cmake") # sets PELLORAN_TEST_LIBS, and PELLORAN_TEST_SHARDS for a long program
        set(extra ${PELLORAN_TEST_LIBS})
    endif()
    target_link_libraries(${target} PRIVATE pelloran_${layer}_${folder} ${extra} GTest::gtest GTest::gmock
                                            GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE PELLORAN_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
    set(environment "PELLORAN_ASSET_ROOT=${PELLORAN_ASSET_ROOT};ASAN_OPTIONS=detect_leaks=1")
    if(PELLORAN_TEST_SHARDS GREATER 1)
        # A long program runs as several ctest entries, each a slice of its tests, so that they share
        # the cores instead of one entry holding the whole run up.
        math(EXPR last "${PELLORAN_TEST_SHARDS} - 1")
        foreach(shard RANGE ${last})
            add_test(NAME ${layer}_${folder}_${shard} COMMAND ${target})
            set_tests_properties(
                ${layer}_${folder}_${shard}
                PROPERTIES ENVIRONMENT
                           "${environment};GTEST_TOTAL_SHARDS=${PELLORAN_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
        endforeach()
    else()
        add_test(NAME ${layer}_${folder} COMMAND ${target})
        set_tests_properties(${layer}_${folder} PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()

# One benchmark program per folder of bench/<layer>/<folder>, each with the allocation counter of
# bench/support over the tests' counting operator new; a folder's libs.cmake may name the further
# libraries its program links.
function(pelloran_bench layer folder)
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    string(REPLACE "/" "_" folder "${folder}")
    if(NOT sources)
        return()
    endif()
    set(target bench_${layer}_${folder})
    add_executable(${target} ${sources} "${CMAKE_CURRENT_SOURCE_DIR}/support/allocation_counter.cpp"
                             "${CMAKE_SOURCE_DIR}/tests/support/counted_allocations.cpp")
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
    set(extra "")
    if(EXISTS "${dir}/libs.cmake")
        include("${dir}/libs.cmake") # sets PELLORAN_BENCH_LIBS
        set(extra ${PELLORAN_BENCH_LIBS})
    endif()
    target_link_libraries(${target} PRIVATE pelloran_${layer}_${folder} ${extra} benchmark::benchmark
                                            benchmark::benchmark_main)
    set_property(GLOBAL APPEND PROPERTY PELLORAN_BENCHMARKS ${target})
endfunction()

# The folders of tests/<layer> or bench/<layer> that hold sources, nested ones ("battle/lanes")
# included, relative to the layer folder.
function(pelloran_source_folders layer_dir out)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${layer_dir}/*.cpp")
    set(folders "")
    foreach(file IN LISTS files)
        get_filename_component(dir "${file}" DIRECTORY)
        file(RELATIVE_PATH folder "${layer_dir}" "${dir}")
        if(NOT folder STREQUAL "")
            list(APPEND folders "${folder}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(SORT folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()
