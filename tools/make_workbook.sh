#!/usr/bin/env bash
# Converts the workbook's source, resources/tv_z.fods (flat OpenDocument,
# plain XML), into the Excel 97-2003 workbook resources/tv_z.xls that the
# table button opens. Needs LibreOffice Calc; runs it headless on a profile
# of its own, so the user's LibreOffice is not touched.
#   tools/make_workbook.sh [SOURCE.fods [OUTPUT_FOLDER]]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source=${1:-$root/resources/tv_z.fods}
output=${2:-$root/resources}
office=${KVARNEL_SOFFICE:-soffice}

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
"$office" -env:UserInstallation="file://$profile" --headless --norestore \
    --convert-to 'xls:MS Excel 97' --outdir "$output" "$source" >/dev/null
test -s "$output/$(basename "${source%.*}").xls"
