#!/usr/bin/env bash
# Makes k417.exe's icon, app/win32/k417.ico, with ImageMagick: letters of
# mixed sizes (the arbitrary-size texts) become letters of one size (a text
# type). 16 and 24 pixels are drawn pixel by pixel, since scaled shapes blur
# at those sizes; 32, 48 and 256 are drawn as shapes on a 16-unit square.
# The same ImageMagick gives the same bytes; the .ico is committed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
out=app/win32/k417.ico
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tile='#1d5aa6' pale='#a8c8ee' white='#ffffff' arrow='#ffc233'

# Pixel maps: B tile, L the pale letters, W the white letters, Y the arrow.
pixels() {  # size, then the rows on stdin
  local size=$1
  {
    echo '/* XPM */'
    echo 'static char *icon[] = {'
    echo "\"$size $size 5 1\", \". c None\", \"B c $tile\", \"L c $pale\", \"W c $white\", \"Y c $arrow\","
    sed 's/.*/"&",/'
    echo '};'
  } >"$work/$size.xpm"
  convert "$work/$size.xpm" "png32:$work/$size.png"
}

pixels 16 <<'ROWS'
.BBBBBBBBBBBBBB.
BBBBBBBBBBBBBBBB
BBBLBBBBBBBWWWBB
BBLLLBBBBBWBBBWB
BLLBLLBBBBWWWWWB
BLLBLLBBBBWBBBWB
BLLLLLBYBBWBBBWB
BLLBLLBYYBBBBBBB
BLLBLLBYYYBBBBBB
BBBBBBBYYBBWWWBB
BBBBBBBYBBWBBBWB
BBBLBBBBBBWWWWWB
BBLLLBBBBBWBBBWB
BBLBLBBBBBWBBBWB
BBBBBBBBBBBBBBBB
.BBBBBBBBBBBBBB.
ROWS

pixels 24 <<'ROWS'
..BBBBBBBBBBBBBBBBBBBB..
.BBBBBBBBBBBBBBBBBBBBBB.
BBBBBBBBBBBBBBBBBBBBBBBB
BBBBLLLBBBBBBBBBBWWWBBBB
BBBLLBLLBBBBBBBBWWBWWBBB
BBBLLBLLBBBBBBBWWBBBWWBB
BBLLBBBLLBBBBBBWWBBBWWBB
BBLLBBBLLBBBBBBWWWWWWWBB
BBLLLLLLLBBBBBBWWBBBWWBB
BBLLLLLLLBYBBBBWWBBBWWBB
BBLLBBBLLBYYBBBWWBBBWWBB
BBLLBBBLLBYYYBBBBBBBBBBB
BBLLBBBLLBYYYYBBBBBBBBBB
BBLLBBBLLBYYYBBBBWWWBBBB
BBBBBBBBBBYYBBBBWWBWWBBB
BBBBBBBBBBYBBBBWWBBBWWBB
BBBBBBBBBBBBBBBWWBBBWWBB
BBBBLLLBBBBBBBBWWWWWWWBB
BBBLBBBLBBBBBBBWWBBBWWBB
BBBLLLLLBBBBBBBWWBBBWWBB
BBBLBBBLBBBBBBBWWBBBWWBB
BBBLBBBLBBBBBBBBBBBBBBBB
.BBBBBBBBBBBBBBBBBBBBBB.
..BBBBBBBBBBBBBBBBBBBB..
ROWS

# Shapes on the 16-unit square: a bold "A" in a box (its counter cut out in
# the tile's colour), the tile and the arrow.
letter() {  # x y width height colour
  awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v c="$5" -v t="$tile" 'BEGIN {
    n = split("0 1 0.36 0 0.64 0 1 1 0.74 1 0.655 0.74 0.345 0.74 0.26 1", outline, " ")
    printf "polygon %s", c
    for (i = 1; i < n; i += 2) printf " %g %g", x + outline[i] * w, y + outline[i + 1] * h
    n = split("0.4 0.54 0.5 0.2 0.6 0.54", counter, " ")
    printf "\npolygon %s", t
    for (i = 1; i < n; i += 2) printf " %g %g", x + counter[i] * w, y + counter[i + 1] * h
    printf "\n"
  }'
}
shapes="roundrectangle $tile 0 0 16 16 3 3
$(letter 1.2 2.4 5.8 8.2 "$pale")
$(letter 2.2 11.6 3 3 "$pale")
polygon $arrow 7.4 5.7 9.8 8 7.4 10.3
$(letter 10.2 2.2 4.6 5.2 "$white")
$(letter 10.2 9.2 4.6 5.2 "$white")"

# Drawn at eight times the size and averaged down, for even edges.
for size in 32 48 256; do
  draw=()
  while read -r kind colour coordinates; do
    points=$(awk -v scale="$(( size * 8 ))" '{
      for (i = 1; i < NF; i += 2) printf "%s%g,%g", (i > 1 ? " " : ""), $i * scale / 16, $(i + 1) * scale / 16
    }' <<<"$coordinates")
    draw+=(-fill "$colour" -draw "$kind $points")
  done <<<"$shapes"
  convert -size $(( size * 8 ))x$(( size * 8 )) xc:none "${draw[@]}" -filter box \
    -resize ${size}x${size} "png32:$work/$size.png"
done

convert "$work"/{16,24,32,48,256}.png "$out"
echo "make-icon: wrote $out"
