#!/bin/bash
# The release binaries must run on any x86-64 processor. Only the lane kernels built for AVX2 and
# AVX-512 (picked at run time after a check of the processor) may use VEX or EVEX instructions;
# anything else that does (for example an inline function emitted by a kernel's source file and
# kept by the linker) would crash on an SSE2-only machine.
#
# Usage: portable-instructions.sh BINARY...
set -euo pipefail

# The kernels are templates on their vector width: 8 floats (AVX2) and 16 (AVX-512). Functions of
# an anonymous namespace have internal linkage: one with AVX instructions can only come from a
# kernel's own source file (no other file is built with them), is called from that kernel alone,
# and cannot stand in for another file's copy at link time, so the compiler may outline them.
allowed='(OscillatorLanes::render|::processLanes)<(8|16)>\(|^<([a-z]+ )?velmora::\(anonymous namespace\)::'
status=0
for binary in "$@"; do
    if [ ! -f "$binary" ]; then
        echo "missing binary: $binary" >&2
        exit 1
    fi
    offenders=$(objdump -d --no-show-raw-insn "$binary" \
        | awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
               /\t(v[a-z0-9]+|k[a-z]+[bwdq]) / && $2 !~ /^(verr|verw)$/ { print fn }' \
        | sort -u | c++filt | grep -Ev "$allowed" || true)
    if [ -n "$offenders" ]; then
        echo "$binary: functions outside the lane kernels use AVX instructions:" >&2
        echo "$offenders" | head -20 >&2
        status=1
    else
        echo "$binary: only the lane kernels use AVX instructions"
    fi
done
exit $status
