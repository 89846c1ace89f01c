#!/usr/bin/env bash
# Lays every 1x image of a build on one labelled sheet, to look the art over at a glance.
#   tools/art/contact-sheet.sh [build folder] [output png]
# defaults: build, <build folder>/contact-sheet.png. Needs ImageMagick's montage.
set -euo pipefail

build=${1:-build}
out=${2:-$build/contact-sheet.png}
images=$build/assets/images

if ! command -v montage >/dev/null; then
    echo "contact-sheet: ImageMagick's montage is not installed" >&2
    exit 1
fi
if [ ! -d "$images" ]; then
    echo "contact-sheet: no images in $images (build the tovarin_assets target first)" >&2
    exit 1
fi

# The 1x files only: every name without an @2x or @4x suffix, in name order.
mapfile -t files < <(find "$images" -maxdepth 1 -name '*.png' ! -name '*@2x.png' ! -name '*@4x.png' | LC_ALL=C sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "contact-sheet: no 1x images in $images" >&2
    exit 1
fi

# A mid-grey checker behind every tile shows transparent parts; large pictures are shrunk to the tile.
montage -label '%t\n%wx%h' -font DejaVu-Sans -pointsize 11 "${files[@]}" \
    -texture 'pattern:checkerboard' \
    -geometry '160x120>+6+6' -tile 10x -background '#8A939E' \
    "$out"
echo "contact-sheet: ${#files[@]} images on $out"
