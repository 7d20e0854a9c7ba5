include(CMakePackageConfigHelpers)

# The include directory comes with the target's own INSTALL_INTERFACE, so it is listed once.
install(TARGETS b800 b800_term b800_testing b800_c EXPORT b800Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The C interface as a shared library, for languages that load it at run time.
install(TARGETS b800_c_shared LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Public headers only: internal ones are named *_internal.h or kept in a detail/ folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/b800 DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "*_internal.h" EXCLUDE PATTERN "detail" EXCLUDE)
install(FILES ${B800_GENERATED_INCLUDE}/b800/b800.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/b800)
install(EXPORT b800Targets NAMESPACE b800:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/b800Config.cmake.in
  ${PROJECT_BINARY_DIR}/b800Config.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/b800ConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/b800Config.cmake ${PROJECT_BINARY_DIR}/b800ConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)

# The libraries are static, so the pkg-config file names the terminfo library in Libs
# itself: `pkg-config --libs b800` then links without --static.
# Their compile flags stay out: the public headers need none of them.
function(b800_pc_libs out)
  set(flags)
  foreach(variable IN ITEMS LIBRARY_DIRS LIBRARIES)
    foreach(module IN LISTS ARGN)
      foreach(item IN LISTS ${module}_${variable})
        if(variable STREQUAL "LIBRARIES")
          list(APPEND flags -l${item})
        elseif(NOT item IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
          list(APPEND flags -L${item})
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES flags)
  list(JOIN flags " " flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()
b800_pc_libs(B800_TERM_LIBS TINFO)
# What a static link of those libraries needs beyond them.
b800_pc_libs(B800_TERM_STATIC_LIBS TINFO_STATIC)
file(RELATIVE_PATH B800_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" B800_PC_TO_PREFIX "${B800_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/b800.pc.in ${PROJECT_BINARY_DIR}/b800.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/b800.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
configure_file(${PROJECT_SOURCE_DIR}/cmake/b800-testing.pc.in ${PROJECT_BINARY_DIR}/b800-testing.pc
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/b800-testing.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
configure_file(${PROJECT_SOURCE_DIR}/cmake/b800-c.pc.in ${PROJECT_BINARY_DIR}/b800-c.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/b800-c.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS ${B800_PROGRAM_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/painter/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/b800/paint)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tour/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/b800/tour)

# Man pages: every man/*.1 into section 1.
file(GLOB B800_MAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
install(FILES ${B800_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
