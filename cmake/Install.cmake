# zavo as a Linux desktop application: `cmake --install` puts the three programs, the manuals, the
# menu entry, the icons, the AppStream metainfo, the manual pages, the shell completions of zavo-cli
# and an example udev rule in their usual places under the prefix. cmake/Package.cmake makes the
# Debian package from the same rules.
include(GNUInstallDirs)
set(_zavo_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(ZAVO_APP_ID example.zavo.zavo)

install(TARGETS zavo-cli zavo-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages are roff sources; the build compresses them (gzip -n: no time stamp, reproducible).
# zavo-cli(1) is made by zavo-cli itself from its help texts, so page and help cannot differ.
set(_zavo_man_pages)
set(_gz ${CMAKE_BINARY_DIR}/man/zavo-cli.1.gz)
add_custom_command(
  OUTPUT ${_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  # In two steps: in a pipe the shell would report gzip's success even when zavo-cli failed.
  COMMAND sh -c "'$<TARGET_FILE:zavo-cli>' help --man > '${CMAKE_BINARY_DIR}/man/zavo-cli.1'"
  COMMAND sh -c "gzip -9n -c '${CMAKE_BINARY_DIR}/man/zavo-cli.1' > '${_gz}'"
  DEPENDS zavo-cli
  COMMENT "Manual page zavo-cli(1) from the help of zavo-cli"
  VERBATIM)
list(APPEND _zavo_man_pages ${_gz})
foreach(_page zavo zavo-sim)
  set(_gz ${CMAKE_BINARY_DIR}/man/${_page}.1.gz)
  add_custom_command(
    OUTPUT ${_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c '${_zavo_pkg}/man/${_page}.1' > '${_gz}'"
    DEPENDS ${_zavo_pkg}/man/${_page}.1
    COMMENT "Manual page ${_page}(1)"
    VERBATIM)
  list(APPEND _zavo_man_pages ${_gz})
endforeach()
set(_zavo_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${_zavo_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c '${_zavo_pkg}/debian/changelog' > '${_zavo_changelog}'"
  DEPENDS ${_zavo_pkg}/debian/changelog
  VERBATIM)
add_custom_target(zavo_man_pages ALL DEPENDS ${_zavo_man_pages} ${_zavo_changelog})
install(FILES ${_zavo_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${_zavo_pkg}/completions/zavo-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zavo-cli)
install(FILES ${_zavo_pkg}/completions/_zavo-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${_zavo_pkg}/linux/60-zavo-serial.rules DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${_zavo_pkg}/debian/copyright ${_zavo_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET zavo)
  install(TARGETS zavo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program finds its manuals beside itself, or in the documentation folder of an installation.
  install(FILES ${_zavo_manuals} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${_zavo_pkg}/linux/${ZAVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_zavo_pkg}/linux/${ZAVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon: one drawing, written as SVG and rendered to PNG at the usual sizes by a small Qt tool.
  add_executable(zavo_icon ${CMAKE_SOURCE_DIR}/resources/icon/zavo_icon.cpp)
  target_link_libraries(zavo_icon PRIVATE Qt6::Gui zavo_warnings)
  target_compile_options(zavo_icon PRIVATE -Wno-old-style-cast)
  set(ZAVO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
  set(_zavo_icons ${CMAKE_BINARY_DIR}/icons/scalable/apps/zavo.svg)
  foreach(_size ${ZAVO_ICON_SIZES})
    list(APPEND _zavo_icons ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/apps/zavo.png)
  endforeach()
  add_custom_command(
    OUTPUT ${_zavo_icons}
    COMMAND $<TARGET_FILE:zavo_icon> ${CMAKE_BINARY_DIR}/icons
    DEPENDS zavo_icon
    COMMENT "Icons: zavo.svg and PNGs"
    VERBATIM)
  add_custom_target(zavo_icons ALL DEPENDS ${_zavo_icons})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()
