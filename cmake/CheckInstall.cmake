# `cmake --install` into a fresh prefix yields every file of an installed zavo, and the desktop entry,
# the AppStream metainfo, the manual pages and the bash completion pass their checks there.
# Run as: cmake -DBUILD=build-folder -DSOURCE=source-folder -DGUI=ON|OFF -P this file.
set(_prefix ${BUILD}/install-check)
file(REMOVE_RECURSE ${_prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${_prefix} RESULT_VARIABLE _status
                OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_err}")
endif()

set(_expected
    bin/zavo-cli bin/zavo-sim
    share/man/man1/zavo.1.gz share/man/man1/zavo-cli.1.gz share/man/man1/zavo-sim.1.gz
    share/bash-completion/completions/zavo-cli share/zsh/vendor-completions/_zavo-cli
    share/doc/zavo/examples/60-zavo-serial.rules share/doc/zavo/copyright share/doc/zavo/changelog.gz)
if(GUI)
  list(APPEND _expected
       bin/zavo
       share/doc/zavo/manual_ZAVO_en.pdf share/doc/zavo/manual_ZAVO_de.pdf share/doc/zavo/manual_ZAVO_cz.pdf
       share/applications/example.zavo.zavo.desktop share/metainfo/example.zavo.zavo.metainfo.xml
       share/icons/hicolor/scalable/apps/zavo.svg)
  foreach(_size 16 22 24 32 48 64 128 256 512)
    list(APPEND _expected share/icons/hicolor/${_size}x${_size}/apps/zavo.png)
  endforeach()
endif()
set(_missing "")
foreach(_file ${_expected})
  if(NOT EXISTS ${_prefix}/${_file})
    list(APPEND _missing ${_file})
  endif()
endforeach()
if(_missing)
  message(FATAL_ERROR "missing after install: ${_missing}")
endif()
foreach(_program zavo-cli zavo-sim)
  execute_process(COMMAND test -x ${_prefix}/bin/${_program} RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "bin/${_program} is not executable")
  endif()
endforeach()

# A PNG of the size its folder says (width and height in the IHDR chunk).
if(GUI)
  foreach(_size 16 48 256)
    file(READ ${_prefix}/share/icons/hicolor/${_size}x${_size}/apps/zavo.png _hex LIMIT 24 HEX)
    string(SUBSTRING "${_hex}" 32 16 _ihdr)
    string(SUBSTRING "${_ihdr}" 0 8 _wh)
    string(SUBSTRING "${_ihdr}" 8 8 _hh)
    math(EXPR _w "0x${_wh}")
    math(EXPR _h "0x${_hh}")
    if(NOT _w EQUAL _size OR NOT _h EQUAL _size OR NOT _hex MATCHES "^89504e47")
      message(FATAL_ERROR "${_size}x${_size}/apps/zavo.png is no ${_size} px PNG (${_w} x ${_h})")
    endif()
  endforeach()
  execute_process(COMMAND desktop-file-validate ${_prefix}/share/applications/example.zavo.zavo.desktop
                  RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _status EQUAL 0 OR NOT _out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (status ${_status}): ${_out}")
  endif()
  execute_process(COMMAND appstreamcli validate --no-net --pedantic
                          ${_prefix}/share/metainfo/example.zavo.zavo.metainfo.xml
                  RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate (status ${_status}): ${_out}")
  endif()
endif()

# Manual pages: no warnings from groff (what lintian asks of them).
foreach(_page zavo zavo-cli zavo-sim)
  execute_process(COMMAND sh -c "gzip -dc '${_prefix}/share/man/man1/${_page}.1.gz' | groff -man -ww -z -Tutf8"
                  RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _status EQUAL 0 OR NOT _out STREQUAL "")
    message(FATAL_ERROR "${_page}.1: ${_out}")
  endif()
endforeach()

# The bash completion offers the commands and options of zavo-cli.
execute_process(COMMAND bash ${SOURCE}/packaging/completions/check_bash_completion.sh
                        ${_prefix}/share/bash-completion/completions/zavo-cli
                RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "bash completion: ${_out}")
endif()
file(REMOVE_RECURSE ${_prefix})
message(STATUS "installed files complete and valid")
