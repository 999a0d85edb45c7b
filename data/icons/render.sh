#!/usr/bin/env bash
# Renders the committed PNG sizes of the program icon from its SVG sources
# (needs rsvg-convert, Debian package librsvg2-bin). The 16 and 32 pixel sizes
# have their own pixel-grid drawings so they stay sharp; the larger sizes come
# from the scalable icon. Run it after changing an SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
id=org.example.VeskCalculator2
for size in 16 32 48 64 128 256; do
  source=hicolor/scalable/apps/$id.svg
  [ -f source/$id-$size.svg ] && source=source/$id-$size.svg
  mkdir -p hicolor/${size}x${size}/apps
  rsvg-convert --width "$size" --height "$size" "$source" -o hicolor/${size}x${size}/apps/$id.png
done
