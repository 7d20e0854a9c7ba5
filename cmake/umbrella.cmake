# <b800/b800.h>: every public header of the toolkit's layers (the terminal backend has its own,
# b800/term/terminal.h). It is written at configure time from the headers themselves, so a new
# public header is in it without anyone listing it; internal ones (*_internal.h, detail/) are not.
set(B800_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/include)
set(umbrella "#pragma once\n// The b800 toolkit: every public header of its layers, bottom up.\n")
foreach(layer IN LISTS B800_LAYERS)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/b800/${layer}/*.h)
  list(FILTER headers EXCLUDE REGEX "_internal\\.h$")
  list(SORT headers)
  foreach(header IN LISTS headers)
    string(APPEND umbrella "#include <${header}>\n")
  endforeach()
endforeach()
file(CONFIGURE OUTPUT ${B800_GENERATED_INCLUDE}/b800/b800.h CONTENT "${umbrella}")
