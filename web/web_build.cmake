# The browser build: the toolkit-free core (surfaces, devices, sprite
# engine, catalogue, rules) compiled with em++, the page's host in web/,
# the trace tool for node and the core's test suites, run under node.
# Included by the top-level CMakeLists.txt when configured with emcmake.

# The rules report failures as exceptions, which the host shows: without
# this flag a throw aborts the module. Every part of the module needs it,
# googletest's too (plumora_runtime_options).
target_compile_options(plumora_runtime_options INTERFACE -fexceptions)
target_link_options(plumora_runtime_options INTERFACE -fexceptions)

# The build's own tools (the asset generator, the icon writer) and the
# tests run under node; emcmake's default emulator adds an option that
# node 20 refuses.
list(REMOVE_ITEM CMAKE_CROSSCOMPILING_EMULATOR --experimental-wasm-threads)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "node is needed to run the browser build's tools")
endif()

add_subdirectory(src/common)
add_subdirectory(src/surfaces)
add_subdirectory(src/devices)
add_subdirectory(src/keys)
add_subdirectory(src/sprite)
add_subdirectory(src/assets)
add_subdirectory(src/game)
add_subdirectory(web)
add_subdirectory(tools/trace)

if(PLUMORA_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()
