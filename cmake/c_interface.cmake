# The C interface (<b800/c.h>, b800/c/): the toolkit's routines with C linkage for C programs
# and for any language with a C FFI. It stands on top of the toolkit and the terminal backend.
#   b800_c_calls   the routines, as objects (tests link them without the program entry)
#   b800_c         static library of the routines and the main that runs a C program's
#                  b800_main on the terminal; installed as libb800-c.a (b800::c, pkg-config b800-c)
#   b800_c_shared  the whole toolkit, the backend and the routines as one shared library,
#                  libb800-c.so, for a language that loads it at run time; it has no main
file(GLOB B800_C_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/b800/c/*.cpp)
set(B800_C_ENTRY ${PROJECT_SOURCE_DIR}/b800/c/program_entry.cpp)
list(REMOVE_ITEM B800_C_SOURCES ${B800_C_ENTRY})
add_library(b800_c_calls OBJECT ${B800_C_SOURCES})
target_link_libraries(b800_c_calls PUBLIC b800_dialog)
target_include_directories(b800_c_calls PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)

add_library(b800_c STATIC $<TARGET_OBJECTS:b800_c_calls> ${B800_C_ENTRY})
target_link_libraries(b800_c PUBLIC b800_term b800)
# A C program links the C++ runtime through this library.
target_link_libraries(b800_c INTERFACE stdc++ m)
set_target_properties(b800_c PROPERTIES OUTPUT_NAME b800-c EXPORT_NAME c)
add_library(b800::c ALIAS b800_c)

add_library(b800_c_shared SHARED ${B800_OBJECTS} ${B800_TERM_SOURCES}
  $<TARGET_OBJECTS:b800_c_calls>)
target_include_directories(b800_c_shared PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(b800_c_shared PRIVATE PkgConfig::TINFO)
# Its sources are the toolkit's and the backend's, checked by clang-tidy where those are built.
set_target_properties(b800_c_shared PROPERTIES OUTPUT_NAME b800-c VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR} CXX_CLANG_TIDY "")
