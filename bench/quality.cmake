# plumora-bench: the frame budget of the real game (frame tick, DrawAll,
# collision pass) against a memcpy of one back surface, in one run. It runs
# the game's own main window offscreen, so it needs the shell.
add_executable(plumora-bench
  ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ratio_reporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_options.cpp
)
target_link_libraries(plumora-bench PRIVATE plumora_shell benchmark::benchmark Qt6::Widgets)

# Its console output has colour only where the flag or a terminal asks for it.
if(PLUMORA_BUILD_TESTS)
  add_test(NAME bench.ConsoleColourFollowsTheFlagAndTheTerminal
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:plumora-bench>
            -P ${CMAKE_CURRENT_LIST_DIR}/checks/console_colour.cmake)
  set_tests_properties(bench.ConsoleColourFollowsTheFlagAndTheTerminal PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy" LABELS bench TIMEOUT 120)
endif()
