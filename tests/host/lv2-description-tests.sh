#!/usr/bin/env bash
# The built LV2 bundle as lilv (the library most LV2 hosts use to read descriptions) sees it: it
# parses, is an instrument, names its maker with a homepage and a mailto: address, and its preset has
# a name; and it validates against the LV2 schemas (sord_validate, with the schema bundles of
# lv2-dev): every property it uses is defined and used on subjects and objects of the right kinds.
# Usage: lv2-description-tests.sh BUNDLE_DIR URI
set -uo pipefail
bundle=$(cd "$1" && pwd); uri="$2"
schemas=(/usr/lib/lv2)
info=$(LV2_PATH="$(dirname "$bundle"):${schemas[0]}" lv2info "$uri" 2>&1) || { echo "lv2info failed: $info"; exit 1; }
status=0
check() { # description, pattern
  if grep -Eq "$2" <<<"$info"; then echo "ok: $1"; else echo "FAILED: $1"; status=1; fi
}
check "instrument class" '^[[:space:]]*Class:[[:space:]]+Instrument Plugin$'
check "maker e-mail" '^[[:space:]]*Author Email:[[:space:]]+mailto:[^@[:space:]]+@[^[:space:]]+$'
check "maker homepage" '^[[:space:]]*Author Homepage:[[:space:]]+https://'
check "named preset" '^[[:space:]]*Presets:[[:space:]]*$'
preset=$(awk '/^[[:space:]]*Presets:/ { getline; gsub(/^[[:space:]]+|[[:space:]]+$/, ""); print; exit }' <<<"$info")
if [ -n "$preset" ]; then echo "ok: preset label \"$preset\""; else echo "FAILED: the preset has no label"; status=1; fi

# The schemas only (other bundles installed beside them are not ours to judge).
mapfile -t schemaFiles < <(dpkg -L lv2-dev | grep '^/usr/lib/lv2/.*\.ttl$')
if [ ${#schemaFiles[@]} -eq 0 ]; then echo "FAILED: no LV2 schemas (package lv2-dev)"; exit 1; fi
validation=$(sord_validate -l "${schemaFiles[@]}" "$bundle"/*.ttl 2>&1)
if [ $? -eq 0 ] && grep -q '^Found 0 errors' <<<"$validation"; then
  echo "ok: sord_validate: $(tail -n 1 <<<"$validation")"
else
  echo "FAILED: sord_validate:"; grep -v '^Skipping' <<<"$validation"; status=1
fi
exit $status
