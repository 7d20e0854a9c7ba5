# The picture formats of the applications: pictures of any size written as PNG, ANSI art, binary
# text, XBin, UTF-8 text and HTML, and read from ANSI art, binary text, XBin, UTF-8 text,
# Artworx, iCE Draw, PCBoard and TundraDraw. Not installed: the painter and b800conv link them.
# They work on the cells alone and take the code page and the VGA colours from the PC layer;
# libansilove draws PNG, opened with dlopen on the first PNG export
# (formats/ansilove_library.cpp), so only its header is needed here.
find_path(ANSILOVE_INCLUDE_DIR ansilove.h REQUIRED)

file(GLOB B800_FORMATS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/formats/*.cpp)
add_library(b800_formats STATIC ${B800_FORMATS_SOURCES})
target_include_directories(b800_formats PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  PRIVATE ${ANSILOVE_INCLUDE_DIR})
target_link_libraries(b800_formats PUBLIC b800 PRIVATE ${CMAKE_DL_LIBS})
