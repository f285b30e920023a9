# plumora-bench: the frame budget of the real game (frame tick, DrawAll,
# collision pass) against a memcpy of one back surface, in one run. It runs
# the game's own main window offscreen, so it needs the shell.
if(TARGET plumora_shell)
  add_executable(plumora-bench
    ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/busy_scene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.cpp
  )
  target_link_libraries(plumora-bench PRIVATE plumora_shell benchmark::benchmark Qt6::Widgets)
endif()
