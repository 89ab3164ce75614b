#!/usr/bin/env bash
# Makes the zip a Windows player takes: the program, stripped of its
# debugging data, the manual page as plain text and the licence, in a
# folder named for the version. Text files get Windows' line ends, for
# every editor there. Every build makes the same bytes: the files' times
# are the release's (SOURCE_DATE_EPOCH, else the date of debian/changelog's
# latest entry), in UTC, in a fixed order, with no owner or extra fields.
#
# Usage: windows_zip.sh PROGRAM OBJCOPY GROFF SOURCE_DIR VERSION OUTPUT
set -euo pipefail
program=$1 objcopy=$2 groff=$3 source=$4 version=$5 output=$6

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  released=$(sed -n 's/^ -- .*>  //p' "$source/debian/changelog" | head -1)
  SOURCE_DATE_EPOCH=$(date -u -d "$released" +%s)
fi
# objcopy writes it into the program's header as its time.
export SOURCE_DATE_EPOCH
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=skyquell-$version
mkdir "$stage/$folder"

"$objcopy" --strip-all "$program" "$stage/$folder/skyquell.exe"
# Plain text in UTF-8, as the page has signs ASCII lacks, with the byte-order
# mark by which Windows' editors tell UTF-8; no bold or underline by
# backspacing, no escape sequences.
{
  printf '\xef\xbb\xbf'
  "$groff" -man -Tutf8 -P-c -P-b -P-u "$source/man/skyquell.6" | sed 's/$/\r/'
} >"$stage/$folder/manual.txt"
sed 's/$/\r/' "$source/LICENSE" >"$stage/$folder/LICENSE.txt"

files=("$folder/skyquell.exe" "$folder/manual.txt" "$folder/LICENSE.txt")
chmod 644 "$stage/$folder"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage/$folder"/*
rm -f "$output"
(cd "$stage" && TZ=UTC zip -X -D -q -9 "$output.new" "${files[@]}")
mv "$output.new" "$output"
