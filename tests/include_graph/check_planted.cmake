# The include check fails on what it is there to catch: a copy of the tree with planted
# includes (upward, sideways, an application from the toolkit, an internal header from another
# folder), checked by rules that allow a crossing that is not there, must fail, naming each of
# them and nothing else.
#   cmake -DSOURCE_DIR=tree -DRULES=layers.txt -DWORK_DIR=scratch -P check_planted.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
foreach(folder IN ITEMS b800 formats app_support painter tour conv examples)
  if(EXISTS ${SOURCE_DIR}/${folder})
    file(COPY ${SOURCE_DIR}/${folder} DESTINATION ${WORK_DIR})
  endif()
endforeach()

file(WRITE ${WORK_DIR}/b800/screen/planted_upward.cpp "#include \"b800/window/window.h\"\n")
file(WRITE ${WORK_DIR}/b800/term/planted_sideways.cpp "#include <b800/screen/screen.h>\n")
file(WRITE ${WORK_DIR}/b800/util/planted_application.h "#include \"painter/page_editor.h\"\n")
file(WRITE ${WORK_DIR}/b800/dialog/planted_internal.cpp
     "#include <vector>\n  #  include \"b800/input/edit_row_internal.h\"\n")
file(WRITE ${WORK_DIR}/tour/planted_detail.cpp "#include \"b800/testing/detail/program_run.h\"\n")
# An allowed crossing that is not there.
file(READ ${RULES} rules)
file(WRITE ${WORK_DIR}/layers.txt
     "${rules}allow conv/sauce_option.cpp b800/term/code_page_internal.h\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -DRULES=${WORK_DIR}/layers.txt
                        -P ${CMAKE_CURRENT_LIST_DIR}/check_include_graph.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree with planted includes:\n${out}")
endif()
set(expected
    "b800/screen/planted_upward.cpp includes b800/window/window.h: b800/screen may not include b800/window"
    "b800/term/planted_sideways.cpp includes b800/screen/screen.h: b800/term may not include b800/screen"
    "b800/util/planted_application.h includes painter/page_editor.h: b800/util may not include painter"
    "b800/dialog/planted_internal.cpp includes b800/input/edit_row_internal.h: an internal header of b800/input"
    "tour/planted_detail.cpp includes b800/testing/detail/program_run.h: tour may not include b800/testing, an internal header of b800/testing"
    "allowed crossing no longer found, remove it from the rules: conv/sauce_option.cpp b800/term/code_page_internal.h")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the include check did not report\n  ${line}\nIt said:\n${out}")
  endif()
endforeach()
list(LENGTH expected count)
string(FIND "${out}" "${count} include(s) break the layering" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the include check reported more than the ${count} planted faults:\n${out}")
endif()
