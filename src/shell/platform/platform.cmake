# The components the game rules use: input, sound and the frame timer, on
# devices and a clock that the host supplies. No toolkit.
add_library(plumora_devices STATIC
  input.cpp
  sound.cpp
  timer.cpp
)
target_include_directories(plumora_devices PUBLIC ${PLUMORA_SOURCE_ROOT})
set_target_properties(plumora_devices PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)

if(EMSCRIPTEN)
  return()
endif()

# The desktop's devices: the SDL joystick and the SDL2_mixer sound device.
add_library(plumora_platform STATIC
  sdl_subsystem.cpp
  sdl_joystick.cpp
  sdl_sound_device.cpp
)
target_include_directories(plumora_platform PUBLIC ${PLUMORA_SOURCE_ROOT})
target_link_libraries(plumora_platform
  PUBLIC plumora_devices
  PRIVATE SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::ALSA
)
