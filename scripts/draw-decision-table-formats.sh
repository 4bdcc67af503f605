#!/usr/bin/env bash
# Draws the four format pictures of the decision-table dialog (resources/pictures/641-644.png):
# a sample table with the conclusion heading (red) and four condition headings (blue) over
# cells of dashes, in the row and the column direction, with the conclusion first or last.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/pictures"
font=$(fc-match -f '%{file}' 'Noto Sans CJK JP')
W=369 H=99

# draw <file> <direction row|column> <conclusion first|last>
draw() {
  local file=$1 direction=$2 position=$3
  local headings=("条件1" "条件2" "条件3" "条件4")
  if [ "$position" = first ]; then headings=("結論" "${headings[@]}"); else headings+=("結論"); fi
  local args=(-size ${W}x${H} xc:white -font "$font" -stroke '#404040' -strokewidth 1)
  local n=${#headings[@]} i x y w h color
  if [ "$direction" = row ]; then
    w=$(( (W - 1) / n )); h=$(( (H - 1) / 3 ))
    for ((i = 0; i < n; i++)); do
      x=$(( i * w ))
      args+=(-fill '#eef2fa' -draw "rectangle $x 0 $((x + w)) $h")
      for y in 1 2; do args+=(-fill white -draw "rectangle $x $((y * h)) $((x + w)) $(((y + 1) * h))"); done
      [ "${headings[$i]}" = 結論 ] && color='#c00000' || color='#0030c0'
      args+=(-stroke none -fill "$color" -pointsize 15 -draw "text $((x + w / 2 - 19)),$((h / 2 + 6)) '${headings[$i]}'")
      for y in 1 2; do args+=(-fill '#404040' -draw "text $((x + w / 2 - 4)),$((y * h + h / 2 + 6)) '-'"); done
      args+=(-stroke '#404040')
    done
  else
    h=$(( (H - 1) / n )); w=$(( (W - 1) / 3 ))
    for ((i = 0; i < n; i++)); do
      y=$(( i * h ))
      args+=(-fill '#eef2fa' -draw "rectangle 0 $y $w $((y + h))")
      for x in 1 2; do args+=(-fill white -draw "rectangle $((x * w)) $y $(((x + 1) * w)) $((y + h))"); done
      [ "${headings[$i]}" = 結論 ] && color='#c00000' || color='#0030c0'
      args+=(-stroke none -fill "$color" -pointsize 13 -draw "text $((w / 2 - 17)),$((y + h / 2 + 5)) '${headings[$i]}'")
      for x in 1 2; do args+=(-fill '#404040' -draw "text $((x * w + w / 2 - 3)),$((y + h / 2 + 5)) '-'"); done
      args+=(-stroke '#404040')
    done
  fi
  convert "${args[@]}" -strip "$out/$file"
}

draw 644.png row first
draw 641.png row last
draw 642.png column first
draw 643.png column last
