# Installs the built tree into a scratch prefix, then configures, builds and runs a project
# that uses find_package(b800) and one that uses pkg-config.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "command failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})
# A sanitized library needs its runtime in the program that links it.
set(flags)
if(SANITIZE)
  set(flags "-fsanitize=address,undefined")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/consumer
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/consumer)

# The pkg-config file names the same libraries.
find_program(PKG_CONFIG pkg-config REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                        ${PKG_CONFIG} --cflags --libs b800
                RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR NOT pc_flags MATCHES "-lb800")
  message(FATAL_ERROR "pkg-config b800 failed: ${pc_flags}")
endif()

# The testing example: Notes and its tests, built on the installed package and run.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/testing -B ${WORK_DIR}/notes
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/notes)
run(${CMAKE_COMMAND} -E env --unset=B800_UPDATE_GOLDEN ${WORK_DIR}/notes/notes_test)

# The testing library from pkg-config's flags alone, with no test framework.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                        ${PKG_CONFIG} --define-variable=prefix=${prefix} --cflags --libs b800-testing
                RESULT_VARIABLE rc OUTPUT_VARIABLE testing_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config b800-testing failed: ${testing_flags}")
endif()
separate_arguments(testing_flags UNIX_COMMAND "${testing_flags}")
run(${CXX} ${flags} ${SOURCE_DIR}/tests/install/testing_consumer.cpp ${testing_flags}
    -o ${WORK_DIR}/testing_consumer)
run(${WORK_DIR}/testing_consumer)
