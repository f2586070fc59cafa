#!/usr/bin/env bash
# Regenerates the raster application icons from src/app/icons/kilnwise.svg.
# The images are committed, so the build never runs this; run it by hand
# after editing the SVG. Needs ImageMagick (`convert`) with an SVG reader.
#
#   kilnwise-32.png, kilnwise-16.png   full colour with alpha, for Qt and the
#                                      Linux icon theme
#   kilnwise.ico                       the Windows icon group: 32x32 and 16x16
#                                      in 16 colours (4 bits per pixel); 15
#                                      palette colours plus the transparency mask
set -euo pipefail
icons="$(cd "$(dirname "$0")/../src/app/icons" && pwd)"
command -v convert >/dev/null || { echo "error: ImageMagick 'convert' is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 32 16; do
    # Render at 8x and scale down: sharper edges than rendering at the final size.
    convert -background none -density $((96 * 8)) "$icons/kilnwise.svg" \
        -resize "${size}x${size}" -depth 8 "PNG32:$work/kilnwise-$size.png"
    # Strip timestamps so that regenerating an unchanged SVG changes no bytes.
    convert "$work/kilnwise-$size.png" -strip -define png:exclude-chunks=date,time \
        "PNG32:$icons/kilnwise-$size.png"
done

convert \( "$icons/kilnwise-32.png" -colors 15 \) \( "$icons/kilnwise-16.png" -colors 15 \) \
    "$icons/kilnwise.ico"

echo "Wrote $icons/kilnwise-32.png, kilnwise-16.png and kilnwise.ico"
