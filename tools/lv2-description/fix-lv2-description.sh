#!/usr/bin/env bash
# Corrects three things in the LV2 description that JUCE 7.0.5 generates into the bundle (run after
# JUCE's own post-build step has written the .ttl files; running it again changes nothing):
#  - the maker's e-mail is written as <address>, a relative IRI: it becomes <mailto:address>;
#  - the one generated preset (the processor's single, unnamed program) gets a label;
#  - the scale points of a choice parameter carry normalised values (0, 1/(n-1), ... 1) while the
#    parameter's range is in plain units (for "Filter Type" 0..23): point k gets
#    minimum + k * (maximum - minimum) / (n - 1), so a host that offers the labels selects the
#    right choice.
# Usage: fix-lv2-description.sh BUNDLE_DIR PRESET_LABEL
set -euo pipefail
bundle="$1"; label="$2"
dsp="$bundle/dsp.ttl"; manifest="$bundle/manifest.ttl"
for f in "$dsp" "$manifest"; do
  [ -f "$f" ] || { echo "fix-lv2-description: $f is missing" >&2; exit 1; }
done

rewrite() { # file, then an awk program given as the remaining arguments
  local file="$1"; shift
  local tmp="$file.fixing"
  awk "$@" "$file" "$file" >"$tmp" && mv "$tmp" "$file"
}

# Pass 1 counts the scale points of each parameter block (blocks end with a line ending in " ."),
# pass 2 rewrites their values from the block's minimum and maximum.
rewrite "$dsp" '
  function flush() { if (block > 0) points[block] = n }
  NR == FNR {
    if ($0 ~ /^plug:/) { flush(); block++; n = 0 }
    if ($0 ~ /rdf:value/) n++
    next
  }
  FNR == 1 { flush(); block = 0 }
  /^plug:/ { block++; k = 0; hasMin = hasMax = 0 }
  /^\tlv2:minimum / { lo = $2 + 0; hasMin = 1 }
  /^\tlv2:maximum / { hi = $2 + 0; hasMax = 1 }
  /^\t\trdf:value / && hasMin && hasMax && points[block] > 1 {
    v = lo + k * (hi - lo) / (points[block] - 1); k++
    printf "\t\trdf:value %.10g ;\n", v
    next
  }
  /^\t\tfoaf:mbox <[^>:]+@[^>]+> ;$/ { sub(/<[^>]+>/, "<mailto:" substr($2, 2, length($2) - 2) ">") }
  { print }'

rewrite "$manifest" -v label="$label" '
  NR == FNR { next }
  /^\trdfs:label "" ;$/ { print "\trdfs:label \"" label "\" ;"; next }
  { print }'
