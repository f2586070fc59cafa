#!/usr/bin/env bash
# Regenerates the raster application icons from the SVGs in src/app/icons/:
# kilnwise.svg (the Kilnwise window) and kilnwise-workbench.svg (Kilnwise
# Workbench). The images are committed, so the build never runs this; run it
# by hand after editing an SVG. Needs ImageMagick (`convert`) with an SVG
# reader (it hands SVG to rsvg-convert, package librsvg2-bin).
#
# Usage: scripts/make_icons.sh [name...]   (default: both icons)
# Naming one icon leaves the other's images as they are.
#
# For each <name>.svg:
#   <name>-32.png, <name>-16.png   full colour with alpha, for Qt and the
#                                  Linux icon theme
#   <name>.ico                     the Windows icon group: 32x32 and 16x16
#                                  in 16 colours (4 bits per pixel); 15
#                                  palette colours plus the transparency mask
set -euo pipefail
icons="$(cd "$(dirname "$0")/../src/app/icons" && pwd)"
command -v convert >/dev/null || { echo "error: ImageMagick 'convert' is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

names=("$@")
[ "${#names[@]}" -gt 0 ] || names=(kilnwise kilnwise-workbench)
for name in "${names[@]}"; do
    [ -f "$icons/$name.svg" ] || { echo "error: no $icons/$name.svg" >&2; exit 1; }
    for size in 32 16; do
        # Render at 8x and scale down: sharper edges than rendering at the final size.
        convert -background none -density $((96 * 8)) "$icons/$name.svg" \
            -resize "${size}x${size}" -depth 8 "PNG32:$work/$name-$size.png"
        # Strip timestamps so that regenerating an unchanged SVG changes no bytes.
        convert "$work/$name-$size.png" -strip -define png:exclude-chunks=date,time \
            "PNG32:$icons/$name-$size.png"
    done
    convert \( "$icons/$name-32.png" -colors 15 \) \( "$icons/$name-16.png" -colors 15 \) \
        "$icons/$name.ico"
    echo "Wrote $icons/$name-32.png, $name-16.png and $name.ico"
done
