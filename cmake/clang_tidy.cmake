# -DB800_CLANG_TIDY=ON runs clang-tidy (its checks in .clang-tidy) on every file of the toolkit
# and the applications as it is compiled; tests, benchmarks and fuzzers are left out.
option(B800_CLANG_TIDY "Run clang-tidy on the toolkit and the applications while building" OFF)
if(B800_CLANG_TIDY)
  find_program(B800_CLANG_TIDY_PROGRAM NAMES clang-tidy-14 clang-tidy REQUIRED)
  # The compile flags are GCC's; clang does not know all of its warning options.
  set(CMAKE_CXX_CLANG_TIDY ${B800_CLANG_TIDY_PROGRAM} --quiet
      --extra-arg=-Wno-unknown-warning-option)
endif()

# Tests, benchmarks and fuzzers are not checked.
macro(b800_stop_clang_tidy)
  unset(CMAKE_CXX_CLANG_TIDY)
endmacro()
