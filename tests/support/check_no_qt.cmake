# cmake -DFILES="a;b" -P check_no_qt.cmake
# Fails when any of the executables needs a Qt library, as the dynamic
# linker sees them (their NEEDED entries). The probes are linked without
# --as-needed, so every library on their link line shows.
foreach(file ${FILES})
  # readelf speaks the user's language (its labels are translated): asked in
  # the C locale, and read by the NEEDED tag rather than by the label.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANGUAGE=C readelf -d ${file}
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "readelf cannot read ${file}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" needed "${dynamic}")
  if(NOT needed)
    message(FATAL_ERROR "${file} needs no shared library at all: not a dynamic executable?")
  endif()
  foreach(entry ${needed})
    if(entry MATCHES "libQt")
      message(FATAL_ERROR "${file} links a Qt library: ${entry}")
    endif()
  endforeach()
  message(STATUS "${file}: ${needed}")
endforeach()
