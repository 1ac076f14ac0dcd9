# The Qt 6 Widgets layer: every */gui/ folder forms one library, app/gui/main.cpp is the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Network)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
file(GLOB _gui_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*/gui/*.cpp ${CMAKE_SOURCE_DIR}/*/gui/*.h
     ${CMAKE_SOURCE_DIR}/resources/*.qrc)
list(FILTER _gui_sources EXCLUDE REGEX "/app/gui/main\\.cpp$")
# tests/gui/ holds the window's tests, not a part of the window.
list(FILTER _gui_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/")
if(_gui_sources)
  add_library(zavo_gui STATIC ${_gui_sources})
  target_include_directories(zavo_gui PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zavo_gui PUBLIC zavo_core Qt6::Widgets Qt6::PrintSupport Qt6::Network
                                 PRIVATE zavo_warnings)
  # Qt's own headers are not -Wold-style-cast clean.
  target_compile_options(zavo_gui PRIVATE -Wno-old-style-cast)
  if(EXISTS ${CMAKE_SOURCE_DIR}/app/gui/main.cpp)
    add_executable(zavo ${CMAKE_SOURCE_DIR}/app/gui/main.cpp)
    target_link_libraries(zavo PRIVATE zavo_gui zavo_warnings)
    target_compile_options(zavo PRIVATE -Wno-old-style-cast)
  endif()
endif()
