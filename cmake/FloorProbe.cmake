# Runs one floor probe: builds its target and passes on what the compiler said
# (the test's pass pattern looks for the refusal). The source is touched first,
# so a probe that once compiled is tried again rather than taken as built.
# -DPROBE_SOURCE=... -DPROBE_TARGET=... -DBUILD_DIR=...
file(TOUCH ${PROBE_SOURCE})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE_TARGET} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROBE_TARGET} did not compile")
endif()
