# Each benchmark's smoke run in the suite: a moment's run that must report
# its counters (smoke.cmake), and a check that no benchmark of a program goes
# without one (names.cmake). The figures are for the commands in the README,
# on a quiet machine.
#   plumora_bench_smoke(TARGET NAME [COUNTER...])   a COUNTER ending in >0 must be positive
#   plumora_bench_names(TARGET)                     after the program's last smoke run
function(plumora_bench_smoke target name)
  string(REPLACE ";" "," counters "${ARGN}")
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" file "${name}")
  add_test(NAME bench.${target}.${name}
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:${target}> "-DFILTER=^${name}(/|$)"
            -DOUT=${CMAKE_CURRENT_BINARY_DIR}/smoke/${target}.${file}.json "-DCOUNTERS=${counters}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/smoke.cmake)
  set_tests_properties(bench.${target}.${name} PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
    LABELS bench TIMEOUT 120)
  set_property(DIRECTORY APPEND PROPERTY plumora_bench_names_${target} ${name})
endfunction()

function(plumora_bench_names target)
  get_property(names DIRECTORY PROPERTY plumora_bench_names_${target})
  string(REPLACE ";" "," names "${names}")
  add_test(NAME bench.${target}.EveryBenchmarkHasASmokeRun
    COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:${target}> "-DNAMES=${names}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/names.cmake)
  set_tests_properties(bench.${target}.EveryBenchmarkHasASmokeRun PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy
    LABELS bench TIMEOUT 60)
endfunction()
