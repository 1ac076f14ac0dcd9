#!/usr/bin/env bash
# Builds the Debian package of zavo (CPack), checks it with lintian, installs it, checks what it put
# in place and that the programs run, removes it again and checks that nothing of it is left.
# Run as root (or through sudo) on Debian 12. Not part of the test command: lintian alone takes
# about a minute and its installation more.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! command -v lintian >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends lintian
fi
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"
rm -f build-deb/zavo_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls build-deb/zavo_*.deb)
echo "package-deb: $deb ($(du -k "$deb" | cut -f1) KiB)"

echo "package-deb: lintian"
lintian --fail-on error --display-level '>=warning' "$deb"

if dpkg-query -W -f='${Status}' zavo 2>/dev/null | grep -q 'install ok installed'; then
  echo "package-deb: zavo is installed already; remove it first (dpkg -r zavo)" >&2
  exit 1
fi
echo "package-deb: install"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "./$deb" >/dev/null
status=0
for f in /usr/bin/zavo /usr/bin/zavo-cli /usr/bin/zavo-sim /usr/share/applications/example.zavo.zavo.desktop \
         /usr/share/metainfo/example.zavo.zavo.metainfo.xml /usr/share/icons/hicolor/48x48/apps/zavo.png \
         /usr/share/icons/hicolor/scalable/apps/zavo.svg /usr/share/man/man1/zavo-cli.1.gz \
         /usr/share/doc/zavo/manual_ZAVO_en.pdf /usr/share/bash-completion/completions/zavo-cli \
         /usr/share/doc/zavo/examples/60-zavo-serial.rules; do
  [ -e "$f" ] || { echo "package-deb: missing after install: $f"; status=1; }
done
/usr/bin/zavo --version
/usr/bin/zavo-cli --version
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/zavo >/dev/null 2>&1 && status=1 # no display: exit 1
man -w zavo-cli >/dev/null || { echo "package-deb: man zavo-cli finds no page"; status=1; }
files=$(dpkg -L zavo | while read -r f; do [ -f "$f" ] && echo "$f"; done)

echo "package-deb: remove"
DEBIAN_FRONTEND=noninteractive $SUDO dpkg --purge zavo >/dev/null
for f in $files; do
  [ -e "$f" ] && { echo "package-deb: left after removal: $f"; status=1; }
done
[ $status -eq 0 ] && echo "package-deb: built, lintian clean of errors, installed and removed cleanly"
exit $status
