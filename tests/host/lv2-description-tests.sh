#!/usr/bin/env bash
# The built LV2 bundle as lilv (the library most LV2 hosts use to read descriptions) sees it:
# it parses, names its maker with a homepage and a mailto: address, and its preset has a name.
# Usage: lv2-description-tests.sh BUNDLE_DIR URI
set -uo pipefail
bundle="$1"; uri="$2"
info=$(LV2_PATH="$(dirname "$bundle")" lv2info "$uri" 2>&1) || { echo "lv2info failed: $info"; exit 1; }
status=0
check() { # description, pattern
  if grep -Eq "$2" <<<"$info"; then echo "ok: $1"; else echo "FAILED: $1"; status=1; fi
}
check "maker e-mail" '^[[:space:]]*Author Email:[[:space:]]+mailto:[^@[:space:]]+@[^[:space:]]+$'
check "maker homepage" '^[[:space:]]*Author Homepage:[[:space:]]+https://'
check "named preset" '^[[:space:]]*Presets:[[:space:]]*$'
preset=$(awk '/^[[:space:]]*Presets:/ { getline; gsub(/^[[:space:]]+|[[:space:]]+$/, ""); print; exit }' <<<"$info")
if [ -n "$preset" ]; then echo "ok: preset label \"$preset\""; else echo "FAILED: the preset has no label"; status=1; fi
exit $status
