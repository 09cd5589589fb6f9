// The lane kernels with eight floats per vector. Built for x86-64 only; this file alone is built
// with AVX2 enabled (and no contraction into fused multiply-adds), and it runs only where the
// processor has AVX2. The table reads of several oscillators use the processor's gather
// instruction.
#include "engine/LaneKernels.h"
#include "engine/LaneGatherX86.h"

#define VELMORA_LANE_WIDTH 8
#define VELMORA_LANE_GATHER velmora::x86::gatherEight
#define VELMORA_LANE_WIDEN velmora::x86::widenFour
#define VELMORA_LANE_PERMUTE velmora::x86::permuteEight
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
