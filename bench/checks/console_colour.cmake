# Runs plumora-bench (BENCH) with its output captured, so not a terminal:
# without a colour flag and with --benchmark_color=false the output holds no
# escape sequence; with --benchmark_color=true it does.
string(ASCII 27 escape)

function(run_bench out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=BENCHMARK_COLOR
            ${BENCH} --benchmark_filter=^memcpy/ --benchmark_min_time=0.01 ${ARGN}
    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "plumora-bench ${ARGN} failed (${status}):\n${text}${errors}")
  endif()
  if(NOT text MATCHES "memcpy/back_surface")
    message(FATAL_ERROR "plumora-bench ${ARGN} printed no result row:\n${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(flag "" "--benchmark_color=false" "--benchmark_color=auto")
  run_bench(text ${flag})
  string(FIND "${text}" "${escape}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "colour escapes in redirected output (flag '${flag}'):\n${text}")
  endif()
endforeach()

run_bench(text --benchmark_color=true)
string(FIND "${text}" "${escape}[" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--benchmark_color=true gave no colour:\n${text}")
endif()
