#!/usr/bin/env bash
# Writes the GSUB and GPOS tables of the Liberation and DejaVu fonts (the
# packages the clock and its tests install) into the folder given, one file
# a table: seeds for the layout-table reader.
set -euo pipefail
out=$1
number() { od -An -tu"$3" --endian=big -j "$2" -N "$3" "$1" | tr -d ' '; }
for font in $(dpkg -L fonts-liberation2 fonts-dejavu-core | grep '\.ttf$'); do
  tables=$(number "$font" 4 2)
  for ((i = 0; i < tables; ++i)); do
    record=$((12 + 16 * i))
    tag=$(dd if="$font" bs=1 skip=$record count=4 status=none)
    if [ "$tag" != GSUB ] && [ "$tag" != GPOS ]; then continue; fi
    offset=$(number "$font" $((record + 8)) 4)
    length=$(number "$font" $((record + 12)) 4)
    dd if="$font" of="$out/$(basename "$font" .ttf).$tag" iflag=skip_bytes,count_bytes bs=64K \
      skip="$offset" count="$length" status=none
  done
done
