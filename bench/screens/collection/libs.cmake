set(PELLORAN_BENCH_LIBS pelloran_ui_kit pelloran_platform_engine pelloran_platform_render pelloran_visuals_balls)
# Until the presenter and the drag controller have their sources, stand_ins.cpp compiles the tests'
# stand-ins.
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/screens/collection/unit_collection_presenter.cpp")
    target_compile_definitions(${target} PRIVATE PELLORAN_PRESENTER_STAND_IN=1)
endif()
if(NOT EXISTS "${CMAKE_SOURCE_DIR}/screens/collection/team_formation_drag_controller.cpp")
    target_compile_definitions(${target} PRIVATE PELLORAN_DRAG_STAND_IN=1)
endif()
