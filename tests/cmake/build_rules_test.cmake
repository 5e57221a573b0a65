# cmake -DMODULE_DIR=<cmake/> -DSOURCE_ROOT=<tree> -DWORK=<scratch> -DCXX=<compiler> -P build_rules_test.cmake
#
# The build's own rules: an include of an undeclared component and a declared component that nothing
# includes fail the check, also between the server's folders; an include across the tiers of core
# fails it naming both tiers; a component that names one listed after it (a cycle), one of a higher
# layer or one of a tier it may not use fails the configure; building one library runs its own check
# alone, again only when its files change; and fast-math fails the compile.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(failures "")

function(expect_result what code output want_fail want_text)
    if(want_fail AND code EQUAL 0)
        set(failures "${failures}  ${what}: passed, but should have failed\n" PARENT_SCOPE)
    elseif(NOT want_fail AND NOT code EQUAL 0)
        set(failures "${failures}  ${what}: failed: ${output}\n" PARENT_SCOPE)
    elseif(want_text AND NOT output MATCHES "${want_text}")
        set(failures "${failures}  ${what}: no \"${want_text}\" in: ${output}\n" PARENT_SCOPE)
    endif()
endfunction()

# A small tree: core/b may include core/a, core/c names only core/a but includes core/b.
set(tree "${WORK}/includes")
file(WRITE "${tree}/core/a/a.h" "#pragma once\n#include <vector>\n")
file(WRITE "${tree}/core/b/b.h" "#pragma once\n#include \"core/a/a.h\"\n#include \"core/b/own.h\"\n")
file(WRITE "${tree}/core/c/c.cpp" "#include \"core/a/a.h\"\n  #  include \"core/b/b.h\"\n#include \"other/x.h\"\n")
file(WRITE "${tree}/good.txt" "core/a=core/a\ncore/b=core/b,core/a\n")
file(WRITE "${tree}/planted.txt" "core/a=core/a\ncore/b=core/b,core/a\ncore/c=core/c,core/a\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${tree}/good.txt -DROOT=${tree} -P "${MODULE_DIR}/CheckIncludes.cmake"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("declared includes" "${code}" "${out}" FALSE "")
execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${tree}/planted.txt -DROOT=${tree} -P "${MODULE_DIR}/CheckIncludes.cmake"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("planted include" "${code}" "${out}" TRUE "core/c/c.cpp: includes \"core/b/b.h\", but core/c does not depend on core/b")
# core/d names core/a and core/b but includes only core/a; a nested folder counts by its whole path.
file(WRITE "${tree}/core/d/d.h" "#pragma once\n#include \"core/a/a.h\"\n#include \"core/ab/x.h\"\n")
file(WRITE "${tree}/core/ab/x.h" "#pragma once\n")
file(WRITE "${tree}/unused.txt" "core/a=core/a\ncore/b=core/b,core/a\ncore/ab=core/ab\ncore/d=core/d,core/a,core/ab,core/b\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${tree}/unused.txt -DROOT=${tree} -P "${MODULE_DIR}/CheckIncludes.cmake"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("unused declaration" "${code}" "${out}" TRUE "core/d declares core/b, but none of its files includes it")
# A component nested in another's folder is a component of its own.
file(WRITE "${tree}/core/a/inner/y.h" "#pragma once\n")
file(WRITE "${tree}/core/e/e.h" "#pragma once\n#include \"core/a/inner/y.h\"\n#include \"core/a/a.h\"\n")
file(WRITE "${tree}/nested_owner.txt" "core/a=core/a\ncore/a/inner=core/a/inner\ncore/e=core/e,core/a\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${tree}/nested_owner.txt -DROOT=${tree} -P "${MODULE_DIR}/CheckIncludes.cmake"
                RESULT_VARIABLE code OUTPUT_VARIABLE nested_out ERROR_VARIABLE nested_out)
expect_result("nested component" "${code}" "${nested_out}" TRUE
              "core/e/e.h: includes \"core/a/inner/y.h\", but core/e does not depend on core/a/inner")
if(out MATCHES "declares core/a" OR out MATCHES "declares core/ab")
    set(failures "${failures}  unused declaration: a used declaration was reported: ${out}\n")
endif()

# A project whose component order would let two components depend on each other.
function(write_project dir order a_deps b_deps)
    file(WRITE "${dir}/CMakeLists.txt"
         "cmake_minimum_required(VERSION 3.25)\nproject(cycle LANGUAGES CXX)\n"
         "include(\"${MODULE_DIR}/PelloranModule.cmake\")\nadd_subdirectory(platform)\nadd_subdirectory(core)\n")
    file(WRITE "${dir}/platform/CMakeLists.txt" "pelloran_layer(base)\n")
    file(WRITE "${dir}/platform/base/CMakeLists.txt" "pelloran_module()\n")
    file(WRITE "${dir}/core/CMakeLists.txt" "pelloran_layer(${order})\n")
    file(WRITE "${dir}/core/a/CMakeLists.txt" "pelloran_module(TIER shared DEPS pelloran_platform_base ${a_deps})\n")
    file(WRITE "${dir}/core/b/CMakeLists.txt" "pelloran_module(TIER shared DEPS pelloran_platform_base ${b_deps})\n")
endfunction()
write_project("${WORK}/ordered" "a b" "" "pelloran_core_a")
write_project("${WORK}/cycle" "a b" "pelloran_core_b" "pelloran_core_a")
write_project("${WORK}/unlisted" "a" "" "")
foreach(case ordered cycle unlisted)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/${case}" -B "${WORK}/${case}/build" -G Ninja
                            -DCMAKE_CXX_COMPILER=${CXX}
                    RESULT_VARIABLE code_${case} OUTPUT_VARIABLE out_${case} ERROR_VARIABLE out_${case})
endforeach()
expect_result("components in order" "${code_ordered}" "${out_ordered}" FALSE "")
expect_result("a cycle" "${code_cycle}" "${out_cycle}" TRUE "pelloran_core_a depends on pelloran_core_b, which is not listed before it")
expect_result("an unlisted component" "${code_unlisted}" "${out_unlisted}" TRUE "core/b is missing from the component order")

# The includes of one folder against the tiers of core and the server's folders, as each library checks
# them: a rule line for the folder and a line for every component known.
set(tiers "${WORK}/tiers")
file(WRITE "${tiers}/core/s/s.h" "#pragma once\n")
file(WRITE "${tiers}/core/b/b.h" "#pragma once\n#include \"core/s/s.h\"\n")
file(WRITE "${tiers}/core/m/m.h" "#pragma once\n#include \"core/s/s.h\"\n#include \"core/b/b.h\"\n")
file(WRITE "${tiers}/core/c/c.cpp" "#include \"core/m/m.h\"\n")
file(WRITE "${tiers}/core/d/d.cpp" "#include \"core/x/x.h\"\n")
file(WRITE "${tiers}/core/x/x.h" "#pragma once\n#include \"core/b/b.h\"\n#include \"core/m/m.h\"\n")
file(WRITE "${tiers}/server/store/db.h" "#pragma once\n#include \"server/auth/token.h\"\n")
file(WRITE "${tiers}/server/auth/token.h" "#pragma once\n")
file(WRITE "${tiers}/server/community/c.cpp" "#include \"server/store/db.h\"\n")
string(CONCAT known "component core/s shared\ncomponent core/b battle\ncomponent core/c battle\ncomponent core/m meta\n"
          "component core/d meta\ncomponent core/x bridges\ncomponent server/store\ncomponent server/auth\n"
          "component server/profiles\ncomponent server/community\n")
function(check_folder what rule want_fail want_text)
    string(MAKE_C_IDENTIFIER "${what}" name)
    file(WRITE "${tiers}/${name}.txt" "${rule}\n${known}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${tiers}/${name}.txt -DROOT=${tiers} -P "${MODULE_DIR}/CheckIncludes.cmake"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    expect_result("${what}" "${code}" "${out}" ${want_fail} "${want_text}")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
check_folder("a bridge over both stacks" "core/x=core/x,core/b,core/m" FALSE "")
check_folder("the meta-game stack including the battle stack" "core/m=core/m,core/s" TRUE
             "core/m/m.h: includes \"core/b/b.h\", but core/m \\(the meta-game stack\\) may not use core/b \\(the battle stack\\)")
check_folder("the battle stack including the meta-game stack" "core/c=core/c" TRUE
             "core/c/c.cpp: includes \"core/m/m.h\", but core/c \\(the battle stack\\) may not use core/m \\(the meta-game stack\\)")
check_folder("a stack including a bridge" "core/d=core/d" TRUE
             "core/d/d.cpp: includes \"core/x/x.h\", but core/d \\(the meta-game stack\\) may not use core/x \\(the bridges\\)")
check_folder("server folders as declared" "server/community=server/community,server/store" FALSE "")
check_folder("a server folder including one it does not name" "server/store=server/store" TRUE
             "server/store/db.h: includes \"server/auth/token.h\", but server/store does not depend on server/auth")
check_folder("a server folder naming one it does not include" "server/community=server/community,server/store,server/profiles"
             TRUE "server/community declares server/profiles, but none of its files includes it")

# Core components in their tiers: an edge between the two stacks, or from a stack to a bridge, fails
# the configure naming both, whichever of the two is listed first.
function(write_tiered dir s_tier b_deps m_deps)
    file(WRITE "${dir}/CMakeLists.txt"
         "cmake_minimum_required(VERSION 3.25)\nproject(tiered LANGUAGES CXX)\n"
         "include(\"${MODULE_DIR}/PelloranModule.cmake\")\nadd_subdirectory(platform)\nadd_subdirectory(core)\n")
    file(WRITE "${dir}/platform/CMakeLists.txt" "pelloran_layer(base)\n")
    file(WRITE "${dir}/platform/base/CMakeLists.txt" "pelloran_module()\n")
    file(WRITE "${dir}/core/CMakeLists.txt" "pelloran_layer(s b m x)\n")
    file(WRITE "${dir}/core/s/CMakeLists.txt" "pelloran_module(${s_tier} DEPS pelloran_platform_base)\n")
    file(WRITE "${dir}/core/b/CMakeLists.txt" "pelloran_module(TIER battle DEPS pelloran_core_s ${b_deps})\n")
    file(WRITE "${dir}/core/m/CMakeLists.txt" "pelloran_module(TIER meta DEPS pelloran_core_s ${m_deps})\n")
    file(WRITE "${dir}/core/x/CMakeLists.txt" "pelloran_module(TIER bridges DEPS pelloran_core_b pelloran_core_m)\n")
endfunction()
set(tier_cases
    "tiers in order|TIER shared|||"
    "the meta-game stack naming the battle stack|TIER shared||pelloran_core_b|pelloran_core_m \\(the meta-game stack\\) may not depend on pelloran_core_b \\(the battle stack\\)"
    "the battle stack naming the meta-game stack|TIER shared|pelloran_core_m||pelloran_core_b \\(the battle stack\\) may not depend on pelloran_core_m \\(the meta-game stack\\)"
    "a stack naming a bridge|TIER shared||pelloran_core_x|pelloran_core_m \\(the meta-game stack\\) may not depend on pelloran_core_x \\(the bridges\\)"
    "a core component without a tier||||pelloran_core_s must name its tier")
foreach(case IN LISTS tier_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 what)
    list(GET fields 1 s_tier)
    list(GET fields 2 b_deps)
    list(GET fields 3 m_deps)
    list(GET fields 4 want_text)
    string(MAKE_C_IDENTIFIER "${what}" name)
    write_tiered("${WORK}/${name}" "${s_tier}" "${b_deps}" "${m_deps}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/${name}" -B "${WORK}/${name}/build" -G Ninja
                            -DCMAKE_CXX_COMPILER=${CXX}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    if(want_text)
        expect_result("${what}" "${code}" "${out}" TRUE "${want_text}")
    else()
        expect_result("${what}" "${code}" "${out}" FALSE "")
    endif()
endforeach()

# Building one library runs its check first: a wrong include stops that library, and a check reruns
# only when a file of its own folder changes.
set(one "${WORK}/one_target")
write_tiered("${one}" "TIER shared" "" "")
file(APPEND "${one}/CMakeLists.txt" "pelloran_include_check()\n")
file(WRITE "${one}/platform/base/base.h" "#pragma once\n")
file(WRITE "${one}/core/s/s.h" "#pragma once\n#include \"platform/base/base.h\"\n")
file(WRITE "${one}/core/b/b.h" "#pragma once\n#include \"core/s/s.h\"\n")
file(WRITE "${one}/core/m/m.cpp" "#include \"core/s/s.h\"\n")
file(WRITE "${one}/core/x/x.cpp" "#include \"core/b/b.h\"\n#include \"core/m/m.h\"\n")
file(WRITE "${one}/core/m/m.h" "#pragma once\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${one}" -B "${one}/build" -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("configuring one target" "${code}" "${out}" FALSE "")
function(build_one what want_fail want_text)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${one}/build" --target pelloran_core_m
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    expect_result("${what}" "${code}" "${out}" ${want_fail} "${want_text}")
    set(failures "${failures}" PARENT_SCOPE)
    set(built "${out}" PARENT_SCOPE)
endfunction()
build_one("building one library" FALSE "Checking the includes of core/m")
build_one("building it again" FALSE "no work to do")
file(APPEND "${one}/core/s/s.h" "// touched\n")
build_one("a file of a component below it changed" FALSE "Checking the includes of core/s")
if(built MATCHES "Checking the includes of core/m")
    set(failures "${failures}  a file of a component below it changed: core/m was checked again: ${built}\n")
endif()
file(APPEND "${one}/core/m/m.cpp" "#include \"core/b/b.h\"\n")
build_one("a wrong include planted in it" TRUE
          "core/m/m.cpp: includes \"core/b/b.h\", but core/m \\(the meta-game stack\\) may not use core/b \\(the battle stack\\)")

# Screens in nested folders of their own layer above visuals: they may use visuals, visuals may not use
# them, and a nested folder missing from the order is refused.
function(write_layered dir art_deps screens_order)
    file(WRITE "${dir}/CMakeLists.txt"
         "cmake_minimum_required(VERSION 3.25)\nproject(layered LANGUAGES CXX)\n"
         "include(\"${MODULE_DIR}/PelloranModule.cmake\")\nadd_subdirectory(platform)\nadd_subdirectory(ui)\n"
         "add_subdirectory(visuals)\nadd_subdirectory(screens)\npelloran_include_check()\n")
    file(WRITE "${dir}/platform/CMakeLists.txt" "pelloran_layer(base)\n")
    file(WRITE "${dir}/platform/base/CMakeLists.txt" "pelloran_module()\n")
    file(WRITE "${dir}/ui/CMakeLists.txt" "pelloran_layer(kit)\n")
    file(WRITE "${dir}/ui/kit/CMakeLists.txt" "pelloran_module(DEPS pelloran_platform_base)\n")
    file(WRITE "${dir}/visuals/CMakeLists.txt" "pelloran_layer(art)\n")
    file(WRITE "${dir}/visuals/art/CMakeLists.txt" "pelloran_module(DEPS pelloran_ui_kit ${art_deps})\n")
    file(WRITE "${dir}/screens/CMakeLists.txt" "pelloran_layer(${screens_order})\n")
    file(WRITE "${dir}/screens/battle/board/CMakeLists.txt" "pelloran_module(DEPS pelloran_ui_kit pelloran_visuals_art)\n")
    file(WRITE "${dir}/screens/battle/hud/CMakeLists.txt" "pelloran_module(DEPS pelloran_screens_battle_board)\n")
endfunction()
write_layered("${WORK}/layered" "" "battle/board battle/hud")
write_layered("${WORK}/layered_back" "pelloran_screens_battle_board" "battle/board battle/hud")
write_layered("${WORK}/layered_unlisted" "" "battle/board")
foreach(case layered layered_back layered_unlisted)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK}/${case}" -B "${WORK}/${case}/build" -G Ninja
                            -DCMAKE_CXX_COMPILER=${CXX}
                    RESULT_VARIABLE code_${case} OUTPUT_VARIABLE out_${case} ERROR_VARIABLE out_${case})
endforeach()
expect_result("screens above visuals" "${code_layered}" "${out_layered}" FALSE "")
expect_result("visuals naming a screen" "${code_layered_back}" "${out_layered_back}" TRUE
              "pelloran_visuals_art may not depend on the higher layer")
expect_result("an unlisted nested screen" "${code_layered_unlisted}" "${out_layered_unlisted}" TRUE
              "screens/battle/hud is missing from the component order")
file(READ "${WORK}/layered/build/pelloran_include_rules.txt" rules_text)
if(NOT rules_text MATCHES "screens/battle/hud=screens/battle/hud,screens/battle/board")
    set(failures "${failures}  nested include rule: ${rules_text}\n")
endif()
set(nested "${WORK}/nested")
file(WRITE "${nested}/ui/screens/board/board.h" "#pragma once\n#include \"visuals/art/a.h\"\n#include \"ui/screens/board/own.h\"\n")
file(WRITE "${nested}/ui/screens/hud/hud.cpp" "#include \"ui/screens/board/board.h\"\n#include \"ui/screens/other/x.h\"\n")
file(WRITE "${nested}/rules.txt" "ui/screens/board=ui/screens/board,visuals/art\nui/screens/hud=ui/screens/hud,ui/screens/board\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -DRULES=${nested}/rules.txt -DROOT=${nested} -P "${MODULE_DIR}/CheckIncludes.cmake"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("nested includes" "${code}" "${out}" TRUE
              "ui/screens/hud/hud.cpp: includes \"ui/screens/other/x.h\", but ui/screens/hud does not depend on ui/screens\n")
if(out MATCHES "board.h")
    set(failures "${failures}  nested includes: a declared include was refused: ${out}\n")
endif()

# Fast-math anywhere on the compile line stops any file that uses the base value types.
file(WRITE "${WORK}/fast.cpp" "#include \"platform/base/vector2.h\"\nint main() { return 0; }\n")
execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I${SOURCE_ROOT} -O2 -ffast-math "${WORK}/fast.cpp"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("fast-math compile" "${code}" "${out}" TRUE "must be built without fast-math")
execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I${SOURCE_ROOT} -O2 "${WORK}/fast.cpp"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
expect_result("strict compile" "${code}" "${out}" FALSE "")

if(failures)
    message(FATAL_ERROR "Build rules:\n${failures}")
endif()
message(STATUS "Build rules hold")
