#!/usr/bin/env python3
"""Writes resources/demo.mid, the short phrase `make run` renders where no display exists:
four bars of a one-voice arpeggio at 112 bpm and a held closing note (format 0, 480 ticks).
One voice at a time: the default sound plays each note at full scale, so chords would clip."""
import os, struct, sys

TICKS = 480
def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)

notes = []  # (start tick, length, note, velocity)
arp = [[57, 60, 64, 69], [53, 57, 60, 65], [55, 59, 62, 67], [52, 56, 59, 64]]
for bar, chord in enumerate(arp):
    base = bar * 4 * TICKS
    for step in range(8):
        notes.append((base + step * TICKS // 2, TICKS // 2 - 30, chord[(step % 4)], 80 + (step % 2) * 15))
end = 4 * 4 * TICKS
notes.append((end, 3 * TICKS, 57, 85))

events = []
for start, length, note, vel in notes:
    events.append((start, 1, bytes([0x90, note, vel])))
    events.append((start + length, 0, bytes([0x80, note, 0])))
events.sort(key=lambda e: (e[0], e[1]))

track = bytearray()
track += vlq(0) + b"\xFF\x51\x03" + (60_000_000 // 112).to_bytes(3, "big")
track += vlq(0) + b"\xFF\x03" + vlq(12) + b"Velmora demo"
now = 0
for tick, _, data in events:
    track += vlq(tick - now) + data
    now = tick
track += vlq(0) + b"\xFF\x2F\x00"

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources", "demo.mid")
with open(out, "wb") as f:
    f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
    f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
