#!/usr/bin/env bash
# Corrects the LV2 description that JUCE 7.0.5 generates into the bundle and adds what it lacks (run
# after JUCE's own post-build step has written the .ttl files; running it again changes nothing), so
# that the bundle validates against the LV2 schemas (sord_validate) and hosts read it as meant:
#
# dsp.ttl
#  - the maker's e-mail is written as <address>, a relative IRI: it becomes <mailto:address>;
#  - doap:maintainer and doap:release describe a doap:Project: the plug-in is declared one too;
#  - every parameter is described as an atom:Float: whole numbers and choices become atom:Int and
#    switches atom:Bool (hosts take a parameter's kind from its rdfs:range), and a parameter
#    measured in a unit names it (units:unit);
#  - lv2:portProperty belongs to ports only: the enumeration and toggled properties JUCE gives
#    choice and switch parameters are dropped (their range and scale points say the same);
#  - the scale points of a choice parameter carry normalised values (0, 1/(n-1), ... 1) while the
#    parameter's range is in plain units (for "Filter Type" 0..23): point k gets
#    minimum + k * (maximum - minimum) / (n - 1), so a host that offers the labels selects the
#    right choice;
#  - the property the plug-in keeps its whole state under (plug:StateString) is defined, so that
#    presets and saved states that use it validate.
# ui.ttl
#  - ui:noUserResize is a feature, not extension data, and opts:interface is extension data, not a
#    feature: each is dropped from the list it does not belong to.
# manifest.ttl and the preset
#  - the one generated preset (the processor's single, unnamed program) gets a label, and instead
#    of a program number that restores nothing it refers to PRESET_FILE, which holds the state of a
#    fresh instance (written by the tool): loading it brings back the default instrument.
#
# Usage: fix-lv2-description.sh BUNDLE_DIR PRESET_LABEL PLUGIN_URI DESCRIPTION_TOOL
#   DESCRIPTION_TOOL is velmora-lv2-description (tools/lv2-description/DescriptionFacts.cpp).
set -euo pipefail
bundle="$1"; label="$2"; plugin="$3"; tool="$4"
dsp="$bundle/dsp.ttl"; manifest="$bundle/manifest.ttl"; ui="$bundle/ui.ttl"
presetFile="default-preset.ttl"
for f in "$dsp" "$manifest" "$ui"; do
  [ -f "$f" ] || { echo "fix-lv2-description: $f is missing" >&2; exit 1; }
done

rewrite() { # file, then an awk program given as the remaining arguments
  local file="$1"; shift
  local tmp="$file.fixing"
  awk "$@" "$file" "$file" >"$tmp" && mv "$tmp" "$file"
}

facts=$("$tool" parameters)

# Pass 1 counts the scale points of each parameter block (blocks start with "plug:" and end with a
# line ending in " ."), pass 2 rewrites the blocks.
rewrite "$dsp" -v facts="$facts" -v plugin="$plugin" '
  BEGIN {
    n = split (facts, lines, "\n")
    for (i = 1; i <= n; ++i) { split (lines[i], f, " "); type[f[1]] = f[2]; unit[f[1]] = f[3] }
  }
  function flush() { if (block > 0) points[block] = n }
  NR == FNR {
    if ($0 ~ /^plug:/) { flush(); block++; n = 0 }
    if ($0 ~ /rdf:value/) n++
    if ($0 ~ /^plug:StateString$/) stateDefined = 1
    next
  }
  FNR == 1 { flush(); block = 0 }
  /^plug:/ { block++; k = 0; hasMin = hasMax = 0; id = substr ($1, 6) }
  /^\trdfs:range atom:[A-Za-z]+ ;$/ && (id in type) {
    print "\trdfs:range " type[id] " ;"
    if (unit[id] != "-") print "\tunits:unit " unit[id] " ;"
    next
  }
  /^\tunits:unit / && (id in type) { next } # written with the range above
  /^\tlv2:portProperty / && (id in type) { next }
  /^\tlv2:minimum / { lo = $2 + 0; hasMin = 1 }
  /^\tlv2:maximum / { hi = $2 + 0; hasMax = 1 }
  /^\t\trdf:value / && hasMin && hasMax && points[block] > 1 {
    v = lo + k * (hi - lo) / (points[block] - 1); k++
    printf "\t\trdf:value %.10g ;\n", v
    next
  }
  /^\t\tfoaf:mbox <[^>:]+@[^>]+> ;$/ { sub(/<[^>]+>/, "<mailto:" substr($2, 2, length($2) - 2) ">") }
  $0 == "<" plugin ">" { id = ""; inPlugin = 1 }
  inPlugin && /^\ta lv2:[A-Za-z]*Plugin ;$/ { sub(/ ;$/, " , doap:Project ;") }
  { print }
  END {
    if (! stateDefined)
      printf "\nplug:StateString\n\ta rdf:Property ;\n\trdfs:label \"plug-in state\" ;\n" \
             "\trdfs:comment \"The whole state of the plug-in, as text.\" .\n"
  }'

rewrite "$ui" '
  NR == FNR { next }
  /^\tlv2:/ { list = $1 }
  list == "lv2:extensionData" && /^\t\tui:noUserResize ,$/ { next }
  list == "lv2:optionalFeature" && /^\t\topts:interface ,$/ { next }
  { print }'

# The preset JUCE generates is the only pset:Preset of the manifest.
preset=$(awk '/^\ta pset:Preset ;$/ { print subject; exit } { subject = $0 }' "$manifest")
preset="${preset#<}"; preset="${preset%>}"
[ -n "$preset" ] || { echo "fix-lv2-description: no preset in $manifest" >&2; exit 1; }
"$tool" preset "$bundle" "$plugin" "$preset" "$label" "$bundle/$presetFile.fixing"
mv "$bundle/$presetFile.fixing" "$bundle/$presetFile"

rewrite "$manifest" -v label="$label" -v presetFile="$presetFile" '
  NR == FNR { next }
  /^\trdfs:label "" ;$/ { print "\trdfs:label \"" label "\" ;"; next }
  /^\tstate:state \[ <[^>]*:Program> "[0-9]+"\^\^xsd:int ; \] \.$/ { print "\trdfs:seeAlso <" presetFile "> ."; next }
  { print }'
