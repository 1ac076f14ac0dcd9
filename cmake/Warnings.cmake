# Every target of the project compiles warning-free under -Wall -Wextra.
add_library(zavo_warnings INTERFACE)
target_compile_options(zavo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                               -Wold-style-cast -Wcast-align -Woverloaded-virtual)
option(ZAVO_WERROR "Treat warnings as errors" OFF)
if(ZAVO_WERROR)
  target_compile_options(zavo_warnings INTERFACE -Werror)
endif()
