# Renders the man page PAGE as `man` does and fails on any warning of the formatter, or when
# nothing is rendered. Run with cmake -DPAGE=<file> -P check_man_page.cmake.
find_program(MAN man REQUIRED)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MANPAGER=cat PAGER=cat
          ${MAN} --warnings -E UTF-8 -l ${PAGE}
  OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "man failed on ${PAGE} (${status}):\n${warnings}")
endif()
if(NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE} renders with warnings:\n${warnings}")
endif()
string(FIND "${rendered}" "NAME" name_at)
if(name_at EQUAL -1)
  message(FATAL_ERROR "${PAGE} rendered without a NAME section:\n${rendered}")
endif()
