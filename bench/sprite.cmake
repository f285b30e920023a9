# Sprite engine: the cost of a collision pass and of DrawAll over the game's
# ten actors with the catalogue's pictures.
add_executable(plumora-bench-sprite ${CMAKE_CURRENT_LIST_DIR}/sprite_bench.cpp)
target_link_libraries(plumora-bench-sprite PRIVATE plumora_sprite plumora_assets benchmark::benchmark)

if(PLUMORA_BUILD_TESTS)
  plumora_bench_smoke(plumora-bench-sprite BM_CollisionPass_BirdAtStart hits)
  plumora_bench_smoke(plumora-bench-sprite BM_CollisionPass_TigerAmongWorms hits)
  plumora_bench_smoke(plumora-bench-sprite BM_CollisionPass_AllOnTheBird hits>0)
  plumora_bench_smoke(plumora-bench-sprite BM_DrawAll_TenActors drawn>0)
  plumora_bench_names(plumora-bench-sprite)
endif()
