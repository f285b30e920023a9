# Input (keyboard state, SDL joystick) and sound (SDL2_mixer) devices.
add_library(plumora_platform STATIC
  sdl_subsystem.cpp
  sdl_joystick.cpp
  input.cpp
  sound.cpp
)
target_include_directories(plumora_platform PUBLIC ${PLUMORA_SOURCE_ROOT})
target_link_libraries(plumora_platform
  PUBLIC plumora_surfaces
  PRIVATE SDL2::SDL2 PkgConfig::SDL2_MIXER PkgConfig::ALSA
)
