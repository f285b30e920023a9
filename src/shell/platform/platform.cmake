# The game's text face travels inside the surfaces library as a resource;
# an object library, so the resource is linked in even from a static library.
qt_add_resources(plumora_surfaces plumora_fonts
  PREFIX /plumora/fonts
  BASE ${CMAKE_CURRENT_SOURCE_DIR}/fonts
  FILES ${CMAKE_CURRENT_SOURCE_DIR}/fonts/DejaVuSans.ttf
)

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
