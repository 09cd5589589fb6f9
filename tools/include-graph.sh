#!/usr/bin/env bash
# Prints which source folders include which, and checks that every arrow points down the layers.
#
#   tools/include-graph.sh          the graph, one line per folder, then the arrows that break a rule
#   tools/include-graph.sh --dot    the same graph for Graphviz (dot -Tpng)
#
# The layers, lowest first. A folder may include its own files and those of folders with a lower
# rank; folders of equal rank do not include each other. Subfolders belong to the layer of the
# longest listed prefix. The README's layout table describes the same layers.
# Exits 1 when an arrow points up or sideways, or a folder is missing from the list.
set -euo pipefail
cd "$(dirname "$0")/../source"

layers=(
  "units 0"
  "text 1"
  "parameters 2"
  "engine 3"
  "effects 4"
  "design 5"
  "bank 6"
  "files 7"
  "state 8"
  "factory 9"
  "processor 10"
  "ui 11"
  "views/shared 12"
  "views/bank 13"
  "views/design 13"
  "views/voice 13"
  "views/effects 13"
  "views/modulation 14"
  "editor 15"
  "plugin 16"
)
# Folders that only the listed layers may include, whatever their rank.
seen_only_by=(
  "processor editor plugin"
)

find . -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) | sed 's|^\./||' | sort |
while read -r file; do
  { grep -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' "$file" || true; } | sed 's/.*"\(.*\)"/\1/' |
    while read -r target; do printf '%s %s\n' "$file" "$target"; done
done |
awk -v layerList="$(printf '%s\n' "${layers[@]}")" -v onlyList="$(printf '%s\n' "${seen_only_by[@]}")" -v dot="${1:-}" '
  BEGIN {
    n = split (layerList, lines, "\n")
    for (i = 1; i <= n; ++i) { split (lines[i], f, " "); rank[f[1]] = f[2]; order[i] = f[1] }
    numLayers = n
    m = split (onlyList, lines, "\n")
    for (i = 1; i <= m; ++i) {
      k = split (lines[i], f, " ")
      restricted[f[1]] = 1
      for (j = 2; j <= k; ++j) allowed[f[1] SUBSEP f[j]] = 1
    }
  }
  function layerOf (path,   best, name) {
    best = ""
    for (name in rank)
      if ((index (path, name "/") == 1) && length (name) > length (best)) best = name
    return best
  }
  {
    from = layerOf ($1); to = layerOf ($2)
    if (from == "") { unknown[$1] = 1; next }
    if (to == "") next                        # a file beside the includer, or outside source/
    if (from == to) next
    count[from SUBSEP to]++
    if (rank[to] >= rank[from] || ((to in restricted) && ! ((to SUBSEP from) in allowed)))
      bad[from SUBSEP to] = bad[from SUBSEP to] "\n      " $1 " includes " $2
  }
  END {
    if (dot == "--dot") {
      print "digraph layers {\n  rankdir=BT;\n  node [shape=box];"
      for (key in count) { split (key, p, SUBSEP); printf "  \"%s\" -> \"%s\" [label=%d%s];\n", p[1], p[2], count[key], (key in bad) ? ", color=red" : "" }
      print "}"
      exit (length (bad) > 0 || length (unknown) > 0)
    }
    for (i = numLayers; i >= 1; --i) {
      from = order[i]; line = ""
      for (j = numLayers; j >= 1; --j) {
        to = order[j]
        if ((from SUBSEP to) in count) line = line sprintf ("%s%s (%d)%s", line == "" ? "" : ", ", to, count[from SUBSEP to], ((from SUBSEP to) in bad) ? " UP" : "")
      }
      printf "%-13s %d  -> %s\n", from, rank[from], line == "" ? "nothing" : line
    }
    problems = 0
    for (key in bad) { split (key, p, SUBSEP); printf "\nnot allowed: %s -> %s%s\n", p[1], p[2], bad[key]; ++problems }
    for (file in unknown) { printf "\nin no layer: %s\n", file; ++problems }
    if (problems == 0) print "\nEvery arrow points down."
    exit (problems > 0)
  }'
