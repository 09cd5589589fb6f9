#!/usr/bin/env python3
"""Writes the seed corpus of the wavetable fuzzer into tests/fuzz/wavetable-seeds: small WAV files
in each layout the reader accepts (kept short, so the fuzzer spends its time on structure)."""
import math, os, struct

here = os.path.dirname(os.path.abspath(__file__))
seeds = os.path.join(here, "wavetable-seeds")
os.makedirs(seeds, exist_ok=True)

def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

def fmt(tag, channels, bits, rate=44100, extensible=False):
    block = channels * bits // 8
    body = struct.pack("<HHIIHH", 0xFFFE if extensible else tag, channels, rate, rate * block, block, bits)
    if extensible:
        body += struct.pack("<HHI", 22, bits, 4) + struct.pack("<H", tag) + bytes.fromhex("000000001000800000aa00389b71")
    return chunk(b"fmt ", body)

def sample(tag, bits, v):
    if tag == 3:
        return struct.pack("<f" if bits == 32 else "<d", v)
    full = 1 << (bits - 1)
    level = max(-full, min(full - 1, round(v * full)))
    if bits == 8:
        return bytes([level + 128])
    return level.to_bytes(bits // 8, "little", signed=True)

def wav(name, tag, bits, samples, channels=1, clm=None, extensible=False, extra=b""):
    data = b"".join(sample(tag, bits, s) * channels for s in samples)
    body = b"WAVE" + fmt(tag, channels, bits, extensible=extensible) + extra
    if clm is not None:
        body += chunk(b"clm ", clm.encode())
    body += chunk(b"data", data)
    with open(os.path.join(seeds, name), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)

def sine(n, h=1):
    return [math.sin(2 * math.pi * h * i / n) for i in range(n)]

wav("float-clm-16x2", 3, 32, sine(16) + sine(16, 3), clm="<!>16 10000000 wavetable (seed)")
wav("pcm16-clm-32", 1, 16, sine(32, 2), clm="<!>32")
wav("pcm8-one-cycle-24", 1, 8, sine(24))
wav("pcm24-extensible-stereo-12", 1, 24, sine(12), channels=2, extensible=True)
wav("float64-clm-8x3", 3, 64, sine(8) * 3, clm="<!>8")
wav("pcm32-list-chunk-10", 1, 32, sine(10), extra=chunk(b"LIST", b"INFOISFT\x04\x00\x00\x00seed"))
wav("float-2048", 3, 32, sine(2048))
