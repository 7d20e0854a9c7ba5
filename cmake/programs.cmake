# Programs: every *_main.cpp in painter/ and examples/ is one executable named after it.
file(GLOB B800_PROGRAMS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/painter/*_main.cpp ${PROJECT_SOURCE_DIR}/examples/*_main.cpp)
set(B800_PROGRAM_TARGETS)
foreach(source IN LISTS B800_PROGRAMS)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "_main$" "" name ${name})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE b800_term b800)
  list(APPEND B800_PROGRAM_TARGETS ${name})
endforeach()
