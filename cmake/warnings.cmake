# Designated initializers name only the fields they set; the rest take their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12's optimizer reports overlaps and overflows inside its own standard library when it
# inlines std::string's operator+ and std::vector's insert (false positives fixed in GCC 13);
# they fire in optimized builds only, from ordinary string and vector code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow)
endif()
if(B800_WERROR)
  add_compile_options(-Werror)
endif()
if(B800_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
