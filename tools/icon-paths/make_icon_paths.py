#!/usr/bin/env python3
"""Writes the three icon outlines of the editor in JUCE's binary path format
(juce::Path::loadPathFromData): a byte marker per command followed by little-endian floats.
The shapes are drawn on a 24 x 24 grid; buttons scale them keeping proportions.

Run from the repository root: python3 tools/icon-paths/make_icon_paths.py
"""
import math
import struct
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "resources"


class PathWriter:
    def __init__(self, non_zero=True):
        self.data = bytearray(b"n" if non_zero else b"z")

    def _op(self, marker, *coords):
        self.data += marker.encode()
        for c in coords:
            self.data += struct.pack("<f", c)

    def move(self, x, y): self._op("m", x, y)
    def line(self, x, y): self._op("l", x, y)
    def close(self): self._op("c")

    def polygon(self, points):
        self.move(*points[0])
        for p in points[1:]:
            self.line(*p)
        self.close()

    def circle(self, cx, cy, r, clockwise=True, steps=48):
        pts = []
        for i in range(steps):
            a = 2 * math.pi * i / steps * (1 if clockwise else -1)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts)

    def finish(self):
        self.data += b"e"
        return bytes(self.data)


def arc_points(cx, cy, r, a0, a1, steps):
    return [(cx + r * math.sin(a0 + (a1 - a0) * i / steps), cy - r * math.cos(a0 + (a1 - a0) * i / steps))
            for i in range(steps + 1)]


def power_icon():
    """The classic stand-by symbol: a ring open at the top and a bar through the gap."""
    w = PathWriter()
    gap = math.radians(40)
    outer = arc_points(12, 13, 10.0, gap, 2 * math.pi - gap, 40)
    inner = arc_points(12, 13, 7.4, 2 * math.pi - gap, gap, 40)
    # Round caps at both ends of the ring.
    def cap(a, start_angle):
        mid_r = 8.7
        cx, cy = 12 + mid_r * math.sin(a), 13 - mid_r * math.cos(a)
        return [(cx + 1.3 * math.sin(start_angle + math.pi * i / 8), cy - 1.3 * math.cos(start_angle + math.pi * i / 8))
                for i in range(1, 8)]
    end = 2 * math.pi - gap
    ring = outer + cap(end, end) + inner + cap(gap, gap + math.pi)
    w.polygon(ring)
    # Bar with rounded ends.
    bar = [(10.7, 2.3)]
    bar += [(12 - 1.3 * math.cos(math.pi * i / 8), 2.3 - 1.3 * math.sin(math.pi * i / 8)) for i in range(9)]
    bar += [(13.3, 12.2)]
    bar += [(12 + 1.3 * math.cos(math.pi * i / 8), 12.2 + 1.3 * math.sin(math.pi * i / 8)) for i in range(9)]
    w.polygon(bar)
    return w.finish()


def save_icon():
    """A floppy disk: clipped body, shutter and label holes (even-odd fill)."""
    w = PathWriter(non_zero=False)
    w.polygon([(2, 2), (18, 2), (22, 6), (22, 22), (2, 22)])
    w.polygon([(6, 2.8), (16, 2.8), (16, 8.5), (6, 8.5)])
    w.polygon([(5.5, 13), (18.5, 13), (18.5, 20.5), (5.5, 20.5)])
    w.polygon([(13, 3.8), (15, 3.8), (15, 7.5), (13, 7.5)])
    return w.finish()


def phase_invert_icon():
    """The phase sign: a ring crossed by a slash (non-zero fill, hole wound the other way)."""
    w = PathWriter()
    w.circle(12, 12, 8.0, clockwise=True, steps=40)
    w.circle(12, 12, 6.0, clockwise=False, steps=40)
    w.polygon([(18.6, 2.6), (20.0, 4.0), (5.4, 21.4), (4.0, 20.0)])
    return w.finish()


if __name__ == "__main__":
    for name, data in (("icon_power.path", power_icon()),
                       ("icon_save.path", save_icon()),
                       ("icon_phase_invert.path", phase_invert_icon())):
        (OUT / name).write_bytes(data)
        print(OUT / name, len(data), "bytes")
