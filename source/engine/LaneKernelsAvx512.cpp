// The lane kernels with sixteen floats per vector. Built for x86-64 only; this file alone is built
// with AVX-512 (F and VL) enabled (and no contraction into fused multiply-adds), and it runs only
// where the processor has them. Its table reads use the processor's gather instruction.
#include "engine/LaneKernels.h"
#include "engine/LaneGatherX86.h"

#define VELMORA_LANE_WIDTH 16
#define VELMORA_LANE_GATHER velmora::x86::gatherEight
#define VELMORA_LANE_WIDEN velmora::x86::widenFour
#define VELMORA_LANE_PERMUTE velmora::x86::permuteSixteen
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
