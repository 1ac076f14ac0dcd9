# The Debian package: `cpack -G DEB` in the build folder (scripts/package-deb.sh builds, checks it with
# lintian and installs and removes it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ZAVO developers")
set(CPACK_PACKAGE_CONTACT "ZAVO developers <zavo@zavo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configure and monitor the ZAVO wideband lambda controller")
# Lines of at most 80 characters (Debian policy); "." is an empty line.
set(CPACK_PACKAGE_DESCRIPTION
    "ZAVO is the desktop tool of the ZAVO unit, a wideband lambda controller
for engines. It finds the unit on a serial port, shows lambda, AFR, sensor
temperature and heater power live, edits and programs the unit's parameters
(a programming counts as done only after the read-back matched) and keeps
parameter files.
.
The package holds the desktop program (zavo), a command-line tool for
scripts and machines without a display (zavo-cli) and a simulated unit on
a pseudo-terminal (zavo-sim).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zavo.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
