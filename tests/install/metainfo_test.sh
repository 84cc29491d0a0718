#!/usr/bin/env bash
# The AppStream metainfo: valid for appstreamcli offline (warnings fail too), its
# newest release the project's version, and once screenshots are listed, every
# picture of data/screenshots/ at the given address. Skips (77) without appstreamcli.
#   metainfo_test.sh VERSION SOURCE_DIR METAINFO METAINFO_WITH_SCREENSHOTS
set -euo pipefail
version=$1
source=$2
metainfo=$3
with_screenshots=$4
command -v appstreamcli >/dev/null || { echo "appstreamcli is missing (scripts/install-deps --test)"; exit 77; }
# shellcheck source=tests/support/expect.sh
source "$(dirname "$0")/../support/expect.sh"

for file in "$metainfo" "$with_screenshots"; do
  if report=$(appstreamcli validate --no-net "$file" 2>&1); then status=valid; else status=invalid; fi
  expect "appstreamcli validate $(basename "$file")" "$status" valid
  [[ $status == valid ]] || echo "$report"
done
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
expect "newest release" "$newest" "$version"

listed=$(grep -o 'https://veltrix.invalid/screenshots/[^<]*' "$with_screenshots" | sort | tr '\n' ' ')
pictures=$(cd "$source/data/screenshots" && printf 'https://veltrix.invalid/screenshots/%s\n' *.png | sort | tr '\n' ' ')
expect "screenshots listed" "$listed" "$pictures"
end_of_expectations
