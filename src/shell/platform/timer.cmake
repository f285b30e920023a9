# The desktop's frame-timer clock: a one-shot alarm to the microsecond,
# watched by the Qt event loop.
if(EMSCRIPTEN)
  return()
endif()
add_library(plumora_alarm STATIC alarm.cpp)
target_include_directories(plumora_alarm PUBLIC ${PLUMORA_SOURCE_ROOT})
target_link_libraries(plumora_alarm PUBLIC plumora_devices Qt6::Core)
