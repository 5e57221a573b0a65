# The tiers inside core, shared by the configure (PelloranModule.cmake) and the include check
# (CheckIncludes.cmake). The shared records and rules sit at the bottom; the battle stack and the
# meta-game stack stand side by side over them and never use each other; the bridges join the two on
# top. Each core component names its tier: pelloran_module(TIER battle DEPS ...).
set(PELLORAN_CORE_TIERS shared battle meta bridges)
set(PELLORAN_TIER_NAME_shared "the shared records and rules")
set(PELLORAN_TIER_NAME_battle "the battle stack")
set(PELLORAN_TIER_NAME_meta "the meta-game stack")
set(PELLORAN_TIER_NAME_bridges "the bridges")
set(PELLORAN_TIER_USES_shared shared)
set(PELLORAN_TIER_USES_battle shared battle)
set(PELLORAN_TIER_USES_meta shared meta)
set(PELLORAN_TIER_USES_bridges shared battle meta bridges)

# Sets <out> to an empty string when a component of tier <from> may use one of tier <to>, else to the
# reason it may not. An empty tier (outside core) is not ranked here.
function(pelloran_tier_refusal from to out)
    set(reason "")
    if(NOT from STREQUAL "" AND NOT to STREQUAL "" AND NOT to IN_LIST PELLORAN_TIER_USES_${from})
        if(to STREQUAL "bridges")
            set(reason "the bridges stand on top, and nothing below them uses them")
        elseif(from STREQUAL "shared")
            set(reason "the shared records and rules stand below both stacks")
        else()
            set(reason "the battle stack and the meta-game stack stand side by side; what joins them belongs to the bridges")
        endif()
    endif()
    set(${out} "${reason}" PARENT_SCOPE)
endfunction()
