# plumora-bench: the frame budget of the real game (frame tick, DrawAll,
# collision pass) against a memcpy of one back surface, in one run. It runs
# the game's own main window offscreen, so it needs the shell.
add_executable(plumora-bench
  ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/busy_scene.cpp
)
target_link_libraries(plumora-bench PRIVATE plumora_shell benchmark::benchmark Qt6::Widgets)

if(PLUMORA_BUILD_TESTS)
  plumora_bench_smoke(plumora-bench memcpy/back_surface_632x431x32 copies>0 bytes_per_second>0)
  plumora_bench_smoke(plumora-bench memcpy/back_surface_632x431x32_cold copies>0)
  plumora_bench_smoke(plumora-bench FrameTick/busy_scene copies>0)
  plumora_bench_smoke(plumora-bench FrameTick/busy_scene_cold copies>0)
  plumora_bench_smoke(plumora-bench DrawAll/ten_actors copies>0 drawn>0)
  plumora_bench_smoke(plumora-bench CollisionPass/bird_pixel_tests copies>0 pixel_tests>0 hits)
  plumora_bench_smoke(plumora-bench TickPart/background_DrawImage copies>0)
  plumora_bench_smoke(plumora-bench TickPart/worm_counter copies>0)
  plumora_bench_smoke(plumora-bench TickPart/MoveAll_with_passes copies>0)
  plumora_bench_smoke(plumora-bench TickPart/PresentFrame copies>0)
  plumora_bench_smoke(plumora-bench TickPart/scene_restore copies>0)
  plumora_bench_names(plumora-bench)
endif()
