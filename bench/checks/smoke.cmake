# A quick run of one benchmark: runs BENCH with --benchmark_filter=FILTER
# for a moment (--benchmark_min_time=0.01; rows of a fixed iteration count
# keep theirs), its results written as JSON to OUT, and checks that a
# benchmark ran, without an error, and reported each of the counters named
# in COUNTERS (a list parted by commas) as a number, positive where the name
# ends in ">0". The figures themselves are not judged: a moment's run on a
# shared machine says nothing of them.
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUT}")
execute_process(
  COMMAND ${BENCH} --benchmark_filter=${FILTER} --benchmark_min_time=0.01
          --benchmark_out=${OUT} --benchmark_out_format=json
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${BENCH} --benchmark_filter=${FILTER} failed (${status}):\n${output}${errors}")
endif()
file(READ ${OUT} json)
string(JSON rows ERROR_VARIABLE error LENGTH "${json}" benchmarks)
if(error OR rows EQUAL 0)
  message(FATAL_ERROR "no benchmark matched ${FILTER}:\n${output}${errors}")
endif()
string(REPLACE "," ";" counters "${COUNTERS}")
math(EXPR last "${rows} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" benchmarks ${i} name)
  string(JSON failed ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_occurred)
  if(failed)
    string(JSON why ERROR_VARIABLE none GET "${json}" benchmarks ${i} error_message)
    message(FATAL_ERROR "${name} failed: ${why}")
  endif()
  foreach(counter ${counters})
    string(REGEX REPLACE ">0$" "" key "${counter}")
    string(JSON type ERROR_VARIABLE missing TYPE "${json}" benchmarks ${i} ${key})
    if(missing OR NOT type STREQUAL "NUMBER")
      message(FATAL_ERROR "${name} reported no counter ${key}:\n${output}")
    endif()
    string(JSON value GET "${json}" benchmarks ${i} ${key})
    if(NOT key STREQUAL counter AND NOT value GREATER 0)
      message(FATAL_ERROR "${name} reported ${key} = ${value}, not a positive number")
    endif()
  endforeach()
  message(STATUS "${name}: ${COUNTERS}")
endforeach()
