# Designated initializers name only the fields they set; the rest take their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC 12 at -O2 reports -Wrestrict and -Wstringop-overflow inside libstdc++'s own string and
# vector code (std::string's operator+ on a temporary, vector::insert of an initializer list)
# where no program code is at fault; GCC 13 no longer does. Those two stay on elsewhere.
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
