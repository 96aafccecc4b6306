#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the workbook that the table button opens: writes its source,
# resources/tv_z.fods (flat OpenDocument, plain XML), from
# tools/make_workbook_source.py, and converts it into the Excel 97-2003
# workbook resources/tv_z.xls with headless LibreOffice (its own profile, so
# the user's LibreOffice is not touched; needs python3-uno).
#   tools/make_workbook.sh              both, in resources/
#   tools/make_workbook.sh SOURCE.fods [OUTPUT_FOLDER]
#                                       only the conversion of SOURCE
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -eq 0 ]; then
    /usr/bin/python3 "$root/tools/make_workbook_source.py" "$root/resources/tv_z.fods"
fi
source=${1:-$root/resources/tv_z.fods}
output=${2:-$root/resources}
target="$output/$(basename "${source%.*}").xls"
/usr/bin/python3 "$root/tools/convert_workbook.py" "$source" "$target"
test -s "$target"
