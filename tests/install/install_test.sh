#!/usr/bin/env bash
# Installs the build into WORK/root with DESTDIR under the prefix /opt/tinselhop-test (any prefix
# must do), checks that every file is where the desktop looks for it, validates the desktop entry,
# the AppStream metainfo and the man page, and runs the installed program headless from its prefix:
# it must find its assets there (shown by taking the prefix's marker file away: the program then
# says that folder holds none of its assets).
#   install_test.sh CMAKE BUILD_DIR WORK_DIR
set -u
cmake=$1 build=$2 work=$3
prefix=/opt/tinselhop-test
id=com.snowdropstudio.tinselhop
root=$work/root
top=$root$prefix
fail() { echo "install: FAILED: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work/data"

DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
[ -n "$(find "$root" -maxdepth 1 -mindepth 1 ! -name opt)" ] && fail "files outside DESTDIR's prefix: $(ls "$root")"

for f in bin/tinselhop share/tinselhop/menu/images/bg.jpg share/tinselhop/icon.png \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/tinselhop.6.gz \
         share/doc/tinselhop/copyright; do
  [ -f "$top/$f" ] || fail "missing $f"
done
[ -x "$top/bin/tinselhop" ] || fail "the program is not executable"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$top/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG's own header says its size (width and height at bytes 16..23).
  read -r w h <<<"$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')"
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
[ -e "$top/share/tinselhop/.stamps" ] && fail "the studio's stamps were installed"
[ -e "$top/share/tinselhop/icons" ] && fail "the theme icons were also installed among the assets"
echo "install: files in place"

desktop-file-validate "$top/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q "^Icon=$id$" "$top/share/applications/$id.desktop" || fail "the entry does not name the icon $id"
appstreamcli validate --no-net --explain "$top/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"[0-9]" "$top/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release has no version"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$top/share/man/man6/tinselhop.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the man page: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$top/share/man/man6/tinselhop.6.gz" 2>/dev/null | grep -q -- "--quit-after" ||
  fail "the man page does not describe --quit-after"
echo "install: entry, metainfo and man page valid"

run() { XDG_DATA_HOME=$work/data "$top/bin/tinselhop" --headless --quit-after 1500 >"$work/$1.log" 2>&1; }
run installed || { cat "$work/installed.log"; fail "the installed program exited with $?"; }
grep -q "holds none of this app's assets" "$work/installed.log" && fail "the installed program did not find its assets"
[ -f "$work/data/tinselhop/gamedata.json" ] || fail "the installed program saved nothing"
marker=$top/share/tinselhop/menu/images/bg.jpg
mv "$marker" "$marker.away"
run without_marker
mv "$marker.away" "$marker"
grep -q "assets: $top/share/tinselhop holds none" "$work/without_marker.log" ||
  { cat "$work/without_marker.log"; fail "the installed program did not read its assets from $top/share/tinselhop"; }
echo "install: the program runs from its prefix and reads its assets there"
