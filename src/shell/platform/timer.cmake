# The frame timer: a single-shot precise clock on QtCore, rearmed per tick.
add_library(plumora_timer STATIC timer.cpp)
target_include_directories(plumora_timer PUBLIC ${PLUMORA_SOURCE_ROOT})
target_link_libraries(plumora_timer PUBLIC Qt6::Core)
