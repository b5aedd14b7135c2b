#!/bin/sh
# check-install.sh BUILD_DIR WORK_DIR APP_ID DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -eu
build=$1 work=$2 id=$3 validate_desktop=$4 appstream=$5
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work/elsewhere"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*" >&2; exit 1; }
[ -x "$prefix/bin/quillmoor" ] || fail "no executable in bin/"
for f in WinningDeals1Suit.txt WinningDeals2Suit.txt WinningDeals4Suit.txt OneCardData.txt ThreeCardsData.txt; do
  [ -s "$prefix/share/quillmoor/$f" ] || fail "data file $f missing"
done
[ -s "$prefix/share/man/man6/quillmoor.6.gz" ] || fail "no man page"
[ ! -e "$prefix/sbin" ] && [ ! -e "$prefix/games" ] || fail "a plain install put in the packages' server or game"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$icon" ] || fail "no ${size}px icon"
  # The PNG header's width field (bytes 17-20) is the size asked for.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  [ "$width" = "$size" ] || fail "${size}px icon is $width wide"
done
"$validate_desktop" "$prefix/share/applications/$id.desktop"
"$appstream" validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# Started from another folder, with no hint where the source tree is, the game reads its installed data.
cd "$work/elsewhere"
printf 'wait 2\ntap Play\nwait 4\nscreenshot %s\n' "$work/table.png" > script.txt
env -u QUILLMOOR_ASSETS "$prefix/bin/quillmoor" --headless --size 640x360 --data-dir "$work/data" \
  --script script.txt > run.log 2>&1 || { cat run.log; fail "the installed game did not run"; }
expected=$(cd "$prefix/share/quillmoor" && pwd -P)
grep -q "assets from $expected: 1000/1000/1000 winning deals" run.log || { cat run.log; fail "installed data not used"; }
[ -s "$work/table.png" ] || fail "no screenshot of the table"
echo "install check: passed"
