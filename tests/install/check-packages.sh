#!/usr/bin/env bash
# check-packages.sh SOURCE_DIR BUILD_DIR VERSION APP_ID UNIT_DIR
# Makes both Debian packages from the build tree's binaries (CPack), runs lintian on them, unpacks them into
# a temporary root and runs the unpacked game and server there with the source and build trees hidden.
# Exit status 77 (skipped) where the Debian tools are missing.
set -euo pipefail
src=$(cd "$1" && pwd -P) build=$(cd "$2" && pwd -P) version=$3 id=$4 unit_dir=$5

skip() { echo "debian packages: skipped: $*"; exit 77; }
fail() { echo "debian packages: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null || skip "dpkg-deb is missing (Debian's dpkg-dev makes and unpacks the packages)"
command -v lintian >/dev/null || fail "lintian is missing: scripts/setup.sh installs it"

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-packages.XXXXXX")
work=$(cd "$work" && pwd -P)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
case "$work/" in "$src"/* | "$build"/*) fail "the temporary folder $work lies in the trees it must not read" ;; esac

# The packages, named as Debian names them.
arch=$(dpkg --print-architecture)
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
game_deb=$work/packages/quillmoor_${version}_${arch}.deb
scores_deb=$work/packages/quillmoor-scores_${version}_${arch}.deb
for deb in "$game_deb" "$scores_deb"; do
  [ -s "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/packages")"
done
lintian --fail-on error,warning "$game_deb" "$scores_deb" > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }

# The control fields: the project's version, and library dependencies read from the binaries.
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$game_deb" "$scores_deb"; do
  [ "$(field "$deb" Version)" = "$version" ] || fail "$(basename "$deb") has version $(field "$deb" Version)"
done
game_depends=$(field "$game_deb" Depends) scores_depends=$(field "$scores_deb" Depends)
grep -q 'libsdl2-2.0-0 (>=' <<< "$game_depends" || fail "the game's dependencies lack SDL2: $game_depends"
grep -q 'fonts-dejavu-core' <<< "$game_depends" || fail "the game does not depend on its font"
grep -q 'libsqlite3-0 (>=' <<< "$scores_depends" || fail "the server's dependencies lack SQLite: $scores_depends"
conffiles=$(dpkg-deb --ctrl-tarfile "$scores_deb" | tar -xO ./conffiles)
grep -qx /etc/default/quillmoor-scores <<< "$conffiles" || fail "the server's settings are not a conffile"

# Unpacked, every file each package lists is there, and the Debian places hold what they should.
root=$work/root
mkdir -p "$root"
for deb in "$game_deb" "$scores_deb"; do
  dpkg-deb -x "$deb" "$root"
  dpkg-deb --fsys-tarfile "$deb" | tar -t | while read -r path; do
    [ -e "$root/$path" ] || fail "$(basename "$deb") lists $path, which did not unpack"
    case "$path" in ./usr/* | ./etc/* | ./lib/* | ./ | ./usr/ | ./etc/ | ./lib/) ;; *) fail "$path is outside /usr, /etc and /lib" ;; esac
  done
done
expect_file() { [ -s "$root/$1" ] || fail "no $1 in the packages"; }
[ -x "$root/usr/games/quillmoor" ] || fail "the game is not /usr/games/quillmoor"
[ -x "$root/usr/sbin/quillmoor-scores" ] || fail "the server is not /usr/sbin/quillmoor-scores"
for f in WinningDeals1Suit.txt WinningDeals2Suit.txt WinningDeals4Suit.txt OneCardData.txt ThreeCardsData.txt; do
  expect_file "usr/share/games/quillmoor/$f"
done
for f in WinningDeals1Suit.txt WinningDeals2Suit.txt WinningDeals4Suit.txt; do
  expect_file "usr/share/quillmoor-scores/$f"
done
for size in 16 22 24 32 48 64 128 256 512; do expect_file "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"; done
for f in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
         usr/share/man/man6/quillmoor.6.gz usr/share/man/man8/quillmoor-scores.8.gz \
         usr/share/doc/quillmoor/copyright usr/share/doc/quillmoor/changelog.gz \
         usr/share/doc/quillmoor-scores/copyright usr/share/doc/quillmoor-scores/changelog.gz \
         etc/default/quillmoor-scores "${unit_dir#/}/quillmoor-scores.service" "${unit_dir#/}/quillmoor-scores@.service"; do
  expect_file "$f"
done
# Each man page carries every option its program's --help lists.
for pair in "usr/games/quillmoor:usr/share/man/man6/quillmoor.6.gz" \
            "usr/sbin/quillmoor-scores:usr/share/man/man8/quillmoor-scores.8.gz"; do
  program=${pair%%:*} page=$(zcat "$root/${pair#*:}" | sed 's/\\-/-/g')
  for option in $("$root/$program" --help | grep -o -- '^ *--[a-z-]*'); do
    grep -q -- "$option" <<< "$page" || fail "the man page of $program lacks $option"
  done
done

# The units parse, name the unpacked server, and keep their sandbox (an exposure of at most 2.0).
if command -v systemd-analyze >/dev/null; then
  mkdir -p "$work/units"
  for unit in quillmoor-scores.service quillmoor-scores@.service; do
    copy=$work/units/${unit/@/@8081}
    sed "s#/usr/sbin/#$root/usr/sbin/#" "$root/$unit_dir/$unit" > "$copy"
    systemd-analyze verify --man=no "$copy" || fail "systemd-analyze does not accept $unit"
    systemd-analyze security --offline=yes --threshold=20 "$copy" > "$work/security.log" 2>&1 ||
      { grep -v '✓' "$work/security.log"; fail "$unit is less sandboxed than it should be"; }
  done
fi

# With the source and build trees hidden behind empty folders, the unpacked game plays from its own data
# and the unpacked server, started the way its unit starts it, answers a get.
cat > "$work/run-unpacked.sh" <<'EOF'
set -euo pipefail
src=$1 build=$2 work=$3 root=$4 unit_dir=$5
fail() { echo "debian packages: $*" >&2; exit 1; }
mount -t tmpfs -o ro,size=1m hidden "$src"
case "$build/" in "$src"/*) ;; *) mount -t tmpfs -o ro,size=1m hidden "$build" ;; esac
[ -z "$(ls -A "$src")" ] || fail "the source tree is still visible"

mkdir -p "$work/elsewhere" && cd "$work/elsewhere"
"$root/usr/games/quillmoor" --help > help.txt || fail "the unpacked game's --help failed"
env -u QUILLMOOR_ASSETS "$root/usr/games/quillmoor" --headless --size 640x360 --frames 90 \
  --screenshot "$work/shot.png" --data-dir "$work/data" > game.log 2>&1 ||
  { cat game.log; fail "the unpacked game did not run"; }
grep -q "assets from $root/usr/share/games/quillmoor: 1000/1000/1000 winning deals" game.log ||
  { cat game.log; fail "the unpacked game did not read its packaged data"; }
width=$(od -An -tu1 -j16 -N4 "$work/shot.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
[ "$width" = 640 ] || fail "no 640 px screenshot from the unpacked game"

# The service's own command line: its settings file, its ExecStart, with a free port and a store here.
set -a
. "$root/etc/default/quillmoor-scores"
set +a
PORT=0 DB=$work/scores.db
command=$(sed -n 's/^ExecStart=//p' "$root/$unit_dir/quillmoor-scores.service")
command=${command//\/usr\//$root\/usr\/}
eval "set -- $command"
"$@" > server.out 2> server.err &
server=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's#^listening on http://127.0.0.1:\([0-9]*\)$#\1#p' server.out)
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || { cat server.err; fail "the unpacked server stopped"; }
  sleep 0.1
done
[ -n "$port" ] || { kill "$server"; cat server.err; fail "the unpacked server did not listen"; }
exec 3<> "/dev/tcp/127.0.0.1/$port"
printf 'GET /score/score.php?action=get&app_id=package-check HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
reply=$(cat <&3)
exec 3<&-
kill -TERM "$server"
wait "$server" || { cat server.err; fail "the unpacked server did not stop cleanly"; }
head -n1 <<< "$reply" | grep -q '^HTTP/1.1 200' || { echo "$reply"; fail "the unpacked server did not answer the get"; }
tail -n1 <<< "$reply" | grep -q '^\[' || { echo "$reply"; fail "the get was not answered with a board"; }
[ -s "$work/scores.db" ] || fail "the server kept no store in the folder its settings name"
EOF
hide=
for way in "unshare -m" "unshare -rm"; do
  if $way true 2>/dev/null; then hide=$way; break; fi
done
[ -n "$hide" ] || skip "cannot hide the source tree (unshare needs root or user namespaces)"
$hide bash "$work/run-unpacked.sh" "$src" "$build" "$work" "$root" "$unit_dir"
echo "debian packages: passed ($(basename "$game_deb"), $(basename "$scores_deb"))"
