#!/usr/bin/env python3
"""Draws the about-window picture (500 x 500 PNG with transparency) with ImageMagick: a dark disc
holding a stack of single-cycle waves morphing from sine to saw in the accent colour (a wavetable
seen in perspective), and the studio's name. The about window shows only the picture's left
463 x 400 pixels, over the panel's text lines at the top left, so the background is transparent
and the drawing keeps clear of the text rows (y < 120 left of x 170) and of the zoom buttons (y > 345).

Run from the repository root: python3 tools/about-image/make_about_image.py
"""
import math
import subprocess
from pathlib import Path

OUT = Path(__file__).resolve().parents[2] / "resources" / "logo_studiomark.png"
CONVERT = "/usr/bin/convert"


def wave(t, morph):
    """One cycle at phase t in [0, 1): a sine blended towards a band-limited saw."""
    sine = math.sin(2 * math.pi * t)
    saw = sum(math.sin(2 * math.pi * k * t) / k for k in range(1, 12)) * 0.6
    return (1 - morph) * sine + morph * saw


def main():
    draw = []
    frames = 16
    for i in range(frames):
        depth = i / (frames - 1)
        x0 = 215 + 40 * depth
        y0 = 225 - 70 * depth
        width = 180 - 35 * depth
        amp = 40 - 14 * depth
        alpha = 1.0 - 0.8 * depth
        pts = []
        for n in range(121):
            t = n / 120
            pts.append("%.1f,%.1f" % (x0 + width * t, y0 - amp * wave(t, depth)))
        draw += ["-stroke", "rgba(157,141,241,%.2f)" % alpha, "-strokewidth", "2.0" if i == 0 else "1.2",
                 "-fill", "none", "-draw", "polyline " + " ".join(pts)]
    cmd = [CONVERT, "-size", "500x500", "xc:none",
           # a dark disc with a soft red ring behind the waves
           "-fill", "rgba(22,23,30,0.85)", "-stroke", "rgba(255,84,79,0.45)", "-strokewidth", "3",
           "-draw", "circle 300,200 300,90",
           ] + draw + [
           "-stroke", "none", "-fill", "#e6e6e6", "-font", "DejaVu-Sans", "-pointsize", "18",
           "-draw", "text 226,338 'Thistledown Reed'",
           "-depth", "8", "-strip", str(OUT)]
    subprocess.run(cmd, check=True)
    print(OUT, OUT.stat().st_size, "bytes")


if __name__ == "__main__":
    main()
