# Installs the built tree into a scratch prefix and checks what a user of the package meets:
# only public headers, each of which compiles alone; bin holding the programs alone; the data
# folders; a consumer of <b800/b800.h> and the README's program built with find_package(b800);
# the same program built with the README's pkg-config line.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "command failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()

function(expect_files what directory)
  file(GLOB found RELATIVE ${directory} ${directory}/*)
  list(SORT found)
  set(wanted ${ARGN})
  list(SORT wanted)
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${what}: wanted [${wanted}], installed [${found}]")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})

expect_files("bin" ${prefix}/bin b800conv b800paint b800tour)
# Each library comes with its headers: the toolkit, the terminal backend and the testing library.
expect_files("lib" ${prefix}/lib cmake libb800.a libb800_term.a libb800_testing.a pkgconfig)
expect_files("share/b800" ${prefix}/share/b800 paint tour)
expect_files("share/b800/paint" ${prefix}/share/b800/paint b800paint.hlp disclaim.scn intro.scn)
expect_files("share/b800/tour" ${prefix}/share/b800/tour b800tour.hlp b800tour.msg)

# No internal header is installed, and no installed header needs the terminfo library.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
foreach(header IN LISTS headers)
  if(header MATCHES "_internal\\.h$|/detail/|^b800/b800_|[.]cpp$")
    message(FATAL_ERROR "internal file installed: ${header}")
  endif()
  file(STRINGS ${prefix}/include/${header} includes REGEX "^#include")
  if(includes MATCHES "curses|term[.]h")
    message(FATAL_ERROR "${header} needs the terminfo library: ${includes}")
  endif()
endforeach()

# A sanitized library needs its runtime in the program that links it.
set(flags)
if(SANITIZE)
  set(flags "-fsanitize=address,undefined")
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/consumer
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_CXX_FLAGS=${flags}
    -DB800_EXAMPLE=${SOURCE_DIR}/examples/first_program_main.cpp)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/consumer)

# Without a terminal the README's program says so and ends with status 1.
execute_process(COMMAND ${WORK_DIR}/consumer/first_program INPUT_FILE /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "first_program: needs a terminal\n")
  message(FATAL_ERROR "first_program without a terminal: status ${rc}, said \"${out}\"")
endif()

# The README shows the example program as it is in examples/, without its opening comment.
file(READ ${SOURCE_DIR}/README.md readme)
file(READ ${SOURCE_DIR}/examples/first_program_main.cpp example)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" example "${example}")
string(FIND "${readme}" "```cpp\n${example}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show examples/first_program_main.cpp as it is")
endif()

# The README's pkg-config line, as written: compile and link in one command.
find_program(PKG_CONFIG pkg-config REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                        ${PKG_CONFIG} --cflags --libs b800
                RESULT_VARIABLE rc OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config b800 failed: ${pc_flags}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run(${CXX} ${flags} ${SOURCE_DIR}/examples/first_program_main.cpp ${pc_flags}
    -o ${WORK_DIR}/first_program_pkg_config)

# The testing example: Notes and its tests, built on the installed package and run.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/testing -B ${WORK_DIR}/notes
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_FLAGS=${flags})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/notes)
run(${CMAKE_COMMAND} -E env --unset=B800_UPDATE_GOLDEN ${WORK_DIR}/notes/notes_test)
file(READ ${SOURCE_DIR}/examples/testing/notes_test.cpp notes_test)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" notes_test "${notes_test}")
string(FIND "${readme}" "```cpp\n${notes_test}```" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show examples/testing/notes_test.cpp as it is")
endif()

# The testing library from pkg-config's flags alone, with no test framework and no library of
# the applications.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                        ${PKG_CONFIG} --define-variable=prefix=${prefix} --cflags --libs b800-testing
                RESULT_VARIABLE rc OUTPUT_VARIABLE testing_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config b800-testing failed: ${testing_flags}")
endif()
if(testing_flags MATCHES "-lb800_formats|ansilove")
  message(FATAL_ERROR "b800-testing needs an application's library: ${testing_flags}")
endif()
separate_arguments(testing_flags UNIX_COMMAND "${testing_flags}")
run(${CXX} ${flags} ${SOURCE_DIR}/tests/install/testing_consumer.cpp ${testing_flags}
    -o ${WORK_DIR}/testing_consumer)
run(${WORK_DIR}/testing_consumer)
