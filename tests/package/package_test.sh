#!/usr/bin/env bash
# The Debian package, as a family would get it: `make package` has made build/tinselhop_*.deb;
# lintian finds no errors in it, `apt-get install ./tinselhop_*.deb` installs it with what it
# depends on, and the installed /usr/bin/tinselhop runs headless and ends by itself with status 0.
# The package is removed again afterwards (when it was not installed before). Needs root (or sudo).
#   package_test.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
fail() { echo "package: FAILED: $*"; exit 1; }
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
deb=$(ls -t "$build"/tinselhop_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no tinselhop_*.deb in $build (make package)"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
dpkg-deb --contents "$deb" | grep -q " ./usr/bin/tinselhop$" || fail "the package holds no /usr/bin/tinselhop"
dpkg-deb --contents "$deb" | grep -q " ./usr/share/tinselhop/menu/images/bg.jpg$" || fail "the package holds no assets"

lintian --fail-on error --no-tag-display-limit "$deb" | tee "$build/lintian.txt"
[ "${PIPESTATUS[0]}" = 0 ] || fail "lintian found errors"
echo "package: lintian finds no errors"

before=$(dpkg-query -W -f='${Status}' tinselhop 2>/dev/null | grep -c "install ok installed")
work=$(mktemp -d /tmp/tinselhop-package.XXXXXX)
cp "$deb" "$work/"
( cd "$work" && $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$(basename "$deb")" ) ||
  fail "apt-get install ./$(basename "$deb")"
[ "$(command -v tinselhop)" = /usr/bin/tinselhop ] || fail "tinselhop is not /usr/bin/tinselhop"
( cd "$work" && XDG_DATA_HOME=$work/data SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
    /usr/bin/tinselhop --headless --quit-after 2000 >"$work/run.log" 2>&1 )
status=$?
cat "$work/run.log"
grep -q "holds none of this app's assets" "$work/run.log" && fail "the installed program did not find its assets"
[ "$status" = 0 ] || fail "/usr/bin/tinselhop --headless --quit-after 2000 ended with $status"
[ -f "$work/data/tinselhop/gamedata.json" ] || fail "the installed program saved nothing"
/usr/bin/tinselhop --version
echo "package: installed and ran from /usr/bin"
if [ "$before" = 0 ]; then
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tinselhop >/dev/null || fail "removing the package"
fi
rm -rf "$work"
echo "package: done"
