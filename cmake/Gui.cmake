# The Qt 6 Widgets layer: every */gui/ folder forms one library, app/gui/main.cpp is the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Network)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
file(GLOB _gui_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*/gui/*.cpp ${CMAKE_SOURCE_DIR}/*/gui/*.h
     ${CMAKE_SOURCE_DIR}/resources/*.qrc)
list(FILTER _gui_sources EXCLUDE REGEX "/app/gui/main\\.cpp$")
# The programming report's PDF renderer is a small library of its own: zavo-cli links it too.
list(FILTER _gui_sources EXCLUDE REGEX "/app/gui/(report_pdf|runtime_dir_notice)\\.(cpp|h)$")
add_library(zavo_report_pdf STATIC ${CMAKE_SOURCE_DIR}/app/gui/report_pdf.cpp
                                   ${CMAKE_SOURCE_DIR}/app/gui/runtime_dir_notice.cpp)
target_include_directories(zavo_report_pdf PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zavo_report_pdf PUBLIC zavo_app PRIVATE Qt6::Gui zavo_warnings)
target_compile_options(zavo_report_pdf PRIVATE -Wno-old-style-cast)
target_link_libraries(zavo_cli PUBLIC zavo_report_pdf)
target_compile_definitions(zavo_cli PUBLIC ZAVO_REPORT_PDF=1)
# tests/gui/ holds the window's tests, not a part of the window.
list(FILTER _gui_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/")
if(_gui_sources)
  add_library(zavo_gui STATIC ${_gui_sources})
  target_include_directories(zavo_gui PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(zavo_gui PUBLIC zavo_core zavo_report_pdf Qt6::Widgets Qt6::PrintSupport Qt6::Network
                                 PRIVATE zavo_warnings)
  # Qt's own headers are not -Wold-style-cast clean.
  target_compile_options(zavo_gui PRIVATE -Wno-old-style-cast)
  if(EXISTS ${CMAKE_SOURCE_DIR}/app/gui/main.cpp)
    add_executable(zavo ${CMAKE_SOURCE_DIR}/app/gui/main.cpp)
    target_link_libraries(zavo PRIVATE zavo_gui zavo_warnings)
    target_compile_options(zavo PRIVATE -Wno-old-style-cast)
  endif()
endif()

# The user manuals: Markdown sources under resources/manual/, turned into the three PDFs beside the
# executables by a small tool that uses Qt's own text layout (no TeX needed). Their pictures of the
# window are taken by the build from the running program (offscreen, demo mode), so they never go stale.
add_executable(zavo_manual_pdf ${CMAKE_SOURCE_DIR}/resources/manual/manual_pdf.cpp)
target_link_libraries(zavo_manual_pdf PRIVATE Qt6::Gui zavo_warnings)
target_compile_options(zavo_manual_pdf PRIVATE -Wno-old-style-cast)
set(_zavo_manual_images)
if(TARGET zavo_gui)
  add_executable(zavo_manual_shots ${CMAKE_SOURCE_DIR}/resources/manual/manual_shots.cpp)
  target_link_libraries(zavo_manual_shots PRIVATE zavo_gui zavo_warnings)
  target_compile_options(zavo_manual_shots PRIVATE -Wno-old-style-cast)
  set(_shots_dir ${CMAKE_BINARY_DIR}/manual)
  foreach(_lang en de cz)
    list(APPEND _zavo_manual_images ${_shots_dir}/window_${_lang}.png ${_shots_dir}/output1_${_lang}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${_zavo_manual_images}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:zavo_manual_shots> ${_shots_dir}
    DEPENDS zavo_manual_shots
    COMMENT "Manual pictures of the running window"
    VERBATIM)
endif()
set(_zavo_manuals)
foreach(_lang en de cz)
  set(_md ${CMAKE_SOURCE_DIR}/resources/manual/manual_${_lang}.md)
  set(_pdf ${CMAKE_BINARY_DIR}/bin/manual_ZAVO_${_lang}.pdf)
  add_custom_command(
    OUTPUT ${_pdf}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:zavo_manual_pdf> ${_md} ${_pdf}
            "ZAVO - manual (${_lang})" ${CMAKE_BINARY_DIR}/manual
    DEPENDS zavo_manual_pdf ${_md} ${_zavo_manual_images}
    COMMENT "Manual ${_lang}: manual_ZAVO_${_lang}.pdf"
    VERBATIM)
  list(APPEND _zavo_manuals ${_pdf})
endforeach()
add_custom_target(zavo_manuals ALL DEPENDS ${_zavo_manuals})
if(TARGET zavo)
  # The program finds the manuals beside it.
  add_dependencies(zavo zavo_manuals)
endif()

# The table control's gallery: every feature of the control on a few sheets; built, not installed.
if(TARGET zavo_gui)
  add_executable(zavo-table-gallery ${CMAKE_SOURCE_DIR}/table/gui/gallery/table_gallery.cpp
                                    ${CMAKE_SOURCE_DIR}/table/gui/gallery/gallery_sheets.cpp)
  target_link_libraries(zavo-table-gallery PRIVATE zavo_gui zavo_warnings)
  target_compile_options(zavo-table-gallery PRIVATE -Wno-old-style-cast)
endif()
