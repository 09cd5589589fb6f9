#!/usr/bin/env python3
"""Writes fresh-state.json: the state block a fresh instrument is expected to save, built from
the file format's rules (sorted keys, indent 4, floats widened from 32 bits, frames in the
MemoryBlock base-64 text form, a trailing 0 byte), independently of the C++ writer.
The designer frames are written as zeros; the test zeroes them before saving."""
import json, struct, sys

def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]

# Stored parameters and their defaults (parameter table).
settings = {
    "OSC_VIEW": 0, "OSC_SELECT": 0,
    "AMP_ATTACK_CURVE_TYPE": 1, "AMP_ATTACK_CURVE": 0, "AMP_ATTACK": 0.0001,
    "AMP_DECAY_CURVE_TYPE": 1, "AMP_DECAY_CURVE": 0, "AMP_DECAY": 0.1, "AMP_SUSTAIN": 1.0,
    "AMP_RELEASE_CURVE_TYPE": 1, "AMP_RELEASE_CURVE": 0, "AMP_RELEASE": 0.0001,
    "FILTER_ATTACK_CURVE_TYPE": 1, "FILTER_ATTACK_CURVE": 0, "FILTER_ATTACK": 0.0001,
    "FILTER_DECAY_CURVE_TYPE": 1, "FILTER_DECAY_CURVE": 0, "FILTER_DECAY": 0.1, "FILTER_SUSTAIN": 0.0001,
    "FILTER_RELEASE_CURVE_TYPE": 1, "FILTER_RELEASE_CURVE": 0, "FILTER_RELEASE": 0.4,
    "FILTER_TYPE": 0, "FILTER_POWER": 0, "FILTER_FREQ": 173.10281, "FILTER_RES": 0, "FILTER_ENVAMT": 0,
    "VT_RESIZE": 1, "SEMI": 0, "BEND_RANGE": 0, "PHASE_INVERT": 0, "MASTER_VOLUME": 0,
    "ARC_PHASE_HZ": 1.0, "CHIRP_PHASE_HZ": 1.0, "SINE_START_HZ": 1.0,
}

def curve():
    return {"SEG_CurveRate": [1, 1], "SEG_Nums": 2, "SEG_Point_X": [0.0, 1023.0],
            "SEG_Point_Y": [0.0, 0.0], "SEG_SegType": [0, 2]}

zero_frame_text = "8192." + "." * 10923
doc = {
    "MSEG_ARC": curve(), "MSEG_CHIRP": curve(),
    "MSEG_SinePhaseAmp": curve(), "MSEG_SinePhasePitch": curve(),
    "Waveform": {"ArcPhase": [0.0] * 2048, "ChirpPhase": [0.0] * 2048, "Sine": [0.0] * 2048},
    "Wavetable": {"Waveforms": [zero_frame_text], "WavetableIndex": 0, "WavetableNums": 1},
    "preset_name": {"arc_presetname": "", "chirp_presetname": "", "main_presetname": "", "sin_presetname": ""},
    "setting": {k: f32(float(v)) for k, v in settings.items()},
}
# The parameter's range snaps its 0.4 default onto the 0.00001 grid that starts at 0.0001,
# which in single precision lands on the float just below 0.4.
doc["setting"]["FILTER_RELEASE"] = f32(f32(0.0001) + f32(f32(0.00001) * 39990.0))
text = json.dumps(doc, indent=4, sort_keys=True, ensure_ascii=False)
# 173.10281f is exactly 173.102813720703125, a tie at 17 digits: both neighbours read back as
# the same double; Python prints the even one, the C++ JSON writer's Grisu2 the odd one.
text = text.replace("173.10281372070312", "173.10281372070313")
out = sys.argv[1] if len(sys.argv) > 1 else "fresh-state.json"
with open(out, "wb") as f:
    f.write(text.encode("utf-8") + b"\0")
