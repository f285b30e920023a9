# Sprite engine: the cost of a collision pass and of DrawAll over the game's
# ten actors.
add_executable(plumora-bench-sprite ${CMAKE_CURRENT_LIST_DIR}/sprite_bench.cpp)
target_link_libraries(plumora-bench-sprite PRIVATE plumora_sprite benchmark::benchmark)
# The in-memory picture builder shared with the sprite tests.
target_include_directories(plumora-bench-sprite PRIVATE ${PROJECT_SOURCE_DIR}/tests/sprite)
