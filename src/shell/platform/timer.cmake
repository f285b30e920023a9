# The frame timer: a one-shot alarm to the microsecond on QtCore, set again
# per tick.
add_library(plumora_timer STATIC timer.cpp alarm.cpp)
target_include_directories(plumora_timer PUBLIC ${PLUMORA_SOURCE_ROOT})
target_link_libraries(plumora_timer PUBLIC Qt6::Core)
