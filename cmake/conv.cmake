# b800conv: the picture formats on the command line. It runs on the host alone (no emulated
# PC), so it reads and writes the host's files itself.
file(GLOB B800_CONV_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/conv/*.cpp)
add_executable(b800conv ${B800_CONV_SOURCES})
target_link_libraries(b800conv PRIVATE b800_formats)
target_compile_definitions(b800conv PRIVATE B800_VERSION="${PROJECT_VERSION}")
list(APPEND B800_PROGRAM_TARGETS b800conv)
