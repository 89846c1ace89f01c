#!/usr/bin/env bash
# The game installed into a prefix of its own: the installed program, started from another folder,
# finds its assets and plays hole 1's stored solution headless; the desktop entry, the metainfo and
# the icons are where the desktop looks for them, and their validators accept them.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR OUT_DIR
set -u
build=$1
src=$(cd "$2" && pwd)
out=$3
rm -rf "$out"
mkdir -p "$out"
prefix="$out/prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || fail "install: $(cat "$out/install.log")"
[ -x "$prefix/bin/tovarin" ] || fail "no bin/tovarin"
[ -d "$prefix/share/tovarin/images" ] || fail "no assets under share/tovarin"

# From a folder that has nothing of the game in it.
mkdir -p "$out/elsewhere"
(cd "$out/elsewhere" && "$prefix/bin/tovarin" --headless --hole 1 --seed 7 --data-dir "$out/data" \
  --script "$src/courses/solutions/level1.txt" --trace "$out/trace.jsonl") >"$out/run.log" 2>&1 ||
  fail "the installed game did not play: $(cat "$out/run.log")"
grep -q '"event":"holeEnded"' "$out/trace.jsonl" || fail "the installed game did not finish the hole"
grep -q 'not found' "$out/run.log" && fail "the installed game missed files: $(cat "$out/run.log")"

desktop="$prefix/share/applications/example.tovarin.Tovarin.desktop"
metainfo="$prefix/share/metainfo/example.tovarin.Tovarin.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tovarin.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # The PNG header's width and height, bytes 17 to 24.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

command -v desktop-file-validate >/dev/null || fail "no desktop-file-validate (tools/install-deps.sh installs it)"
desktop-file-validate "$desktop" >"$out/desktop.log" 2>&1 || fail "desktop entry: $(cat "$out/desktop.log")"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$out/metainfo.log" 2>&1 || fail "metainfo: $(cat "$out/metainfo.log")"
fi
echo "install checks passed"
