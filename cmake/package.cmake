# `make deb`: a Debian package of everything `cmake --install` puts down (programs, man pages,
# data, headers, static libraries, CMake package, pkg-config files).
# The programs look for their data at the path compiled in from CMAKE_INSTALL_FULL_DATADIR, so
# the package is laid out under the prefix the build was configured with, never another one:
# configure with -DCMAKE_INSTALL_PREFIX=/usr for a package that belongs under /usr.
set(CPACK_PACKAGE_NAME b800)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "b800")
set(CPACK_PACKAGE_CONTACT
  "Seed 9fee587e maintainers <maintainers@users.noreply.c-seed-9fee587e.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "A C++20 toolkit for PC-style text-mode programs on Linux terminals: an emulated PC text \
screen, windows, menus, input fields and dialogs, a terminal backend, and a headless test \
machine. Includes the screen painter b800paint, the tour b800tour, the picture converter \
b800conv, and the headers, static libraries, CMake package and pkg-config files to build \
programs on the toolkit.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link are found by dpkg-shlibdeps. A program built on the
# installed headers links the terminfo library that b800.pc names (-ltinfo: libncurses-dev)
# and is configured with pkg-config, which the CMake package uses too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libansilove is opened only for a PNG export, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libncurses-dev, pkg-config, libansilove1")

include(CPack)
