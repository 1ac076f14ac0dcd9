# Build date and time for the version texts; reproducible when SOURCE_DATE_EPOCH is set.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_zavo_epoch $ENV{SOURCE_DATE_EPOCH})
else()
  string(TIMESTAMP _zavo_epoch "%s" UTC)
endif()
# The stamp is fixed at configure time so that rebuilding does not recompile everything.
string(TIMESTAMP ZAVO_BUILD_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ZAVO_BUILD_TIME "%H:%M:%S" UTC)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND date -u -d @$ENV{SOURCE_DATE_EPOCH} +%Y-%m-%d OUTPUT_VARIABLE ZAVO_BUILD_DATE
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND date -u -d @$ENV{SOURCE_DATE_EPOCH} +%H:%M:%S OUTPUT_VARIABLE ZAVO_BUILD_TIME
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_info.h.in ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
add_library(zavo_build_info INTERFACE)
target_include_directories(zavo_build_info INTERFACE ${CMAKE_BINARY_DIR}/generated)
