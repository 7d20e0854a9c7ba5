# Applications on top of the toolkit. The painter's editing code is a library of its own
# (never installed) so that its tests can drive it headless; b800paint and b800tour are the
# installed programs, and the examples are built but not installed.
# What the painter and the tour share (the lookup of their data files) is compiled into each:
# into the painter's objects, and into b800tour beside the tour's, so that a tool may link both.
set(B800_APP_SUPPORT_SOURCES ${PROJECT_SOURCE_DIR}/app_support/data_files.cpp)

# Copies a program's data folder `from` into the build tree's share/b800/`name`, for a run before
# it is installed.
function(b800_build_tree_data from name)
  file(GLOB files CONFIGURE_DEPENDS ${from}/*)
  foreach(file IN LISTS files)
    get_filename_component(file_name ${file} NAME)
    configure_file(${file} ${PROJECT_BINARY_DIR}/share/b800/${name}/${file_name} COPYONLY)
  endforeach()
endfunction()
file(GLOB B800_PAINTER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/painter/*.cpp)
list(FILTER B800_PAINTER_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(b800_painter OBJECT ${B800_PAINTER_SOURCES} ${B800_APP_SUPPORT_SOURCES})
target_link_libraries(b800_painter PUBLIC b800_dialog b800_formats)
# The start images: the installed data folder, and the build tree's copy of it for a painter
# run before it is installed (`make paint`).
set(B800_BUILD_PAINT_DATA ${PROJECT_BINARY_DIR}/share/b800/paint)
b800_build_tree_data(${PROJECT_SOURCE_DIR}/painter/data paint)
target_compile_definitions(b800_painter PRIVATE
  B800_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/b800/paint"
  B800_BUILD_DATA_DIR="${B800_BUILD_PAINT_DATA}" B800_VERSION="${PROJECT_VERSION}")

add_executable(b800paint ${PROJECT_SOURCE_DIR}/painter/b800paint_main.cpp
  $<TARGET_OBJECTS:b800_painter>)
target_link_libraries(b800paint PRIVATE b800_painter b800_term b800)

# The tour's help and messages: installed, and copied into the build tree for a tour run
# before it is installed.
set(B800_BUILD_TOUR_DATA ${PROJECT_BINARY_DIR}/share/b800/tour)
b800_build_tree_data(${PROJECT_SOURCE_DIR}/tour/data tour)
# The tour's demonstrations are objects of their own too, so that a tool can run them headless.
file(GLOB B800_TOUR_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tour/*.cpp)
list(FILTER B800_TOUR_SOURCES EXCLUDE REGEX "_main\\.cpp$")
add_library(b800_tour OBJECT ${B800_TOUR_SOURCES})
target_link_libraries(b800_tour PUBLIC b800_dialog)
target_compile_definitions(b800_tour PRIVATE B800_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/b800/tour"
  B800_BUILD_DATA_DIR="${B800_BUILD_TOUR_DATA}" B800_VERSION="${PROJECT_VERSION}")
add_executable(b800tour ${PROJECT_SOURCE_DIR}/tour/b800tour_main.cpp ${B800_APP_SUPPORT_SOURCES}
  $<TARGET_OBJECTS:b800_tour>)
target_link_libraries(b800tour PRIVATE b800_tour b800_term b800)
target_compile_definitions(b800tour PRIVATE B800_VERSION="${PROJECT_VERSION}")

set(B800_PROGRAM_TARGETS b800paint b800tour)

# Each examples/*_main.cpp is one program; maintest22's routine is shared with its test.
file(GLOB B800_EXAMPLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*_main.cpp)
set(B800_EXAMPLE_TARGETS)
foreach(source IN LISTS B800_EXAMPLES)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_main$" "" name ${name})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE b800_term b800)
  list(APPEND B800_EXAMPLE_TARGETS ${name})
endforeach()
target_sources(maintest22 PRIVATE ${PROJECT_SOURCE_DIR}/examples/maintest22.cpp)

# The C example: a program of the PC era, compiled as C and linked with the C library, whose
# main runs it on the terminal. Its message file is read from the current directory.
add_executable(cardfile ${PROJECT_SOURCE_DIR}/examples/c/cardfile.c)
target_link_libraries(cardfile PRIVATE b800_c)
configure_file(${PROJECT_SOURCE_DIR}/examples/c/cardfile.msg ${PROJECT_BINARY_DIR}/cardfile.msg
  COPYONLY)
list(APPEND B800_EXAMPLE_TARGETS cardfile)
