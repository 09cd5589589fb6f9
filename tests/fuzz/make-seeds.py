#!/usr/bin/env python3
"""Writes the seed corpus of the state fuzzer into tests/fuzz/seeds. Each input starts with one
selector byte (0 plug-in state; 1, 2, 3, 4 designer block of curve code 1, 2, 4, 5)."""
import base64, copy, json, math, os, struct

here = os.path.dirname(os.path.abspath(__file__))
seeds = os.path.join(here, "seeds")
fresh = open(os.path.join(here, "..", "data", "fresh-state.json"), "rb").read()
state = json.loads(fresh.rstrip(b"\0"))

ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
def frame_text(samples):
    data = b"".join(struct.pack("<f", s) for s in samples)
    bits = int.from_bytes(data, "little")
    chars = [ALPHABET[(bits >> (6 * i)) & 63] for i in range((len(data) * 8 + 5) // 6)]
    return "%d.%s" % (len(data), "".join(chars))

def write(name, selector, text):
    with open(os.path.join(seeds, name), "wb") as f:
        f.write(bytes([selector]) + text.encode() + b"\0")

write("fresh-state", 0, fresh.rstrip(b"\0").decode())

# A main preset with shaped curves, three frames and names.
main = copy.deepcopy(state)
main["MSEG_ARC"] = {"SEG_Nums": 4, "SEG_SegType": [0, 3, 1, 2], "SEG_CurveRate": [1, 4, 6, 1],
                    "SEG_Point_X": [0.0, 300.0, 512.0, 1023.0], "SEG_Point_Y": [100.0, 20.0, 200.5, 399.0]}
main["Wavetable"] = {"WavetableNums": 3, "WavetableIndex": 2,
                     "Waveforms": [frame_text([math.sin(2 * math.pi * k * i / 2048) for i in range(2048)]) for k in (1, 2, 3)]}
main["setting"]["OSC_SELECT"] = 3.0
main["preset_name"]["main_presetname"] = "Seed"
write("main-preset", 0, json.dumps(main, indent=4, sort_keys=True))
# The same without the designer frames: small, and restore stops at "Waveform".
small = copy.deepcopy(main)
del small["Waveform"]
write("main-preset-small", 0, json.dumps(small, sort_keys=True, separators=(",", ":")))

curve = {"SEG_CurveRate": [1, 2, 6, 1], "SEG_Nums": 4, "SEG_Point_X": [0.0, 200.0, 700.0, 1023.0],
         "SEG_Point_Y": [0.0, 300.0, 100.0, 399.0], "SEG_SegType": [0, 3, 1, 2]}
compact = lambda d: json.dumps(d, sort_keys=True, separators=(",", ":"))
write("designer-arc", 1, compact({"MSEG_ARC": curve, "setting": {"ARC_PHASE_HZ": 4.0}}))
write("designer-chirp", 2, compact({"MSEG_CHIRP": curve, "setting": {"CHIRP_PHASE_HZ": 16.0}}))
sine = compact({"MSEG_SinePhaseAmp": curve, "MSEG_SinePhasePitch": curve, "setting": {"SINE_START_HZ": 2.0}})
write("designer-sine-pitch", 3, sine)
write("designer-sine-amp", 4, sine)
