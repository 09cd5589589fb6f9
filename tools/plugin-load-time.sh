#!/usr/bin/env bash
# How long a host takes to load the LV2 plug-in: runs build/tests/host/velmora_load_time (one load per
# process) RUNS times for each bundle given and prints the median of each figure.
#
#   tools/plugin-load-time.sh [bundle folder ...]     default: the built bundle; RUNS=30 by default
#
# Give two bundles (an older build's and this one) to compare them; the runs alternate between the
# bundles so that a busy machine slows both alike.
set -euo pipefail
tool="${LOAD_TIME_TOOL:-$(dirname "$0")/../build/tests/host/velmora_load_time}"
runs="${RUNS:-30}"
[ -x "$tool" ] || { echo "Build velmora_load_time first (cmake --build build --target velmora_load_time)." >&2; exit 2; }
[ $# -gt 0 ] || set -- ""

declare -A results
for ((i = 0; i < runs; ++i)); do
  for bundle in "$@"; do
    # shellcheck disable=SC2086
    line="$("$tool" $bundle)"
    results["$bundle"]+="$line"$'\n'
  done
done

for bundle in "$@"; do
  printf '%s\n' "${bundle:-built bundle}"
  printf '%s' "${results[$bundle]}" | awk -v runs="$runs" '
    { for (i = 1; i < NF; i += 2) { name[i] = $i; value[i, NR] = $(i + 1) } fields = NF }
    END {
      for (i = 1; i < fields; i += 2) {
        n = 0; for (r = 1; r <= NR; ++r) v[++n] = value[i, r]
        for (a = 1; a <= n; ++a) for (b = a + 1; b <= n; ++b) if (v[b] < v[a]) { t = v[a]; v[a] = v[b]; v[b] = t }
        median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "  %-12s median %7.2f ms  (min %.2f, max %.2f, %d runs)\n", name[i], median, v[1], v[n], n
      }
    }'
done
