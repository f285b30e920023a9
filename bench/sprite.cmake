# Sprite engine: the cost of a collision pass and of DrawAll over the game's
# ten actors with the catalogue's pictures.
add_executable(plumora-bench-sprite ${CMAKE_CURRENT_LIST_DIR}/sprite_bench.cpp)
target_link_libraries(plumora-bench-sprite PRIVATE plumora_sprite plumora_assets benchmark::benchmark)
