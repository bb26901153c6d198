#!/bin/sh
# Redraws the PNG sizes of the application icon from its SVG (needs librsvg2-bin). The PNGs
# are kept in the tree, so neither the build nor the package needs an SVG renderer.
set -eu
cd "$(dirname "$0")"
for mida in 16 32 48 64 128 256; do
  mkdir -p "$mida"
  rsvg-convert -w "$mida" -h "$mida" org.vintara.Vintara.svg -o "$mida/org.vintara.Vintara.png"
done
