include(CMakePackageConfigHelpers)

# The include directory comes with the target's own INSTALL_INTERFACE, so it is listed once.
install(TARGETS b800 b800_term b800_testing EXPORT b800Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Public headers only: internal ones are named *_internal.h or kept in a detail/ folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/b800 DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "*_internal.h" EXCLUDE PATTERN "detail" EXCLUDE)
install(EXPORT b800Targets NAMESPACE b800:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/b800Config.cmake.in
  ${PROJECT_BINARY_DIR}/b800Config.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/b800ConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/b800Config.cmake ${PROJECT_BINARY_DIR}/b800ConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/b800)

# The libraries are static, so the pkg-config file names the terminal libraries in Libs
# itself: `pkg-config --libs b800` then links without --static.
list(JOIN NCURSESW_LDFLAGS " " B800_NCURSESW_LIBS)
list(JOIN TERMKEY_LDFLAGS " " B800_TERMKEY_LIBS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/b800.pc.in ${PROJECT_BINARY_DIR}/b800.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/b800.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
configure_file(${PROJECT_SOURCE_DIR}/cmake/b800-testing.pc.in ${PROJECT_BINARY_DIR}/b800-testing.pc
  @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/b800-testing.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS ${B800_PROGRAM_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/painter/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/b800/paint)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tour/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/b800/tour)
