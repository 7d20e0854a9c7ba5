# Programs: every *_main.cpp in painter/ and examples/ is one executable named after it.
file(GLOB B800_PROGRAMS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/painter/*_main.cpp ${PROJECT_SOURCE_DIR}/examples/*_main.cpp)
set(B800_PROGRAM_TARGETS)
foreach(source IN LISTS B800_PROGRAMS)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_main$" "" name ${name})
  # A program's further sources live in a directory named after it, beside its entry.
  get_filename_component(dir ${source} DIRECTORY)
  file(GLOB parts CONFIGURE_DEPENDS ${dir}/${name}/*.cpp)
  add_executable(${name} ${source} ${parts})
  target_link_libraries(${name} PRIVATE b800_term b800)
  # Where `cmake --install` puts the data files, for programs that look there.
  target_compile_definitions(${name} PRIVATE B800_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/b800")
  list(APPEND B800_PROGRAM_TARGETS ${name})
endforeach()
