// The lane kernels with sixteen floats per vector. This file alone is built with AVX-512 (F and VL)
// enabled (and no contraction into fused multiply-adds); it runs only where the processor has them.
#include "engine/LaneKernels.h"

#define VELMORA_LANE_WIDTH 16
#define VELMORA_LANE_KERNEL renderAvx512
#define VELMORA_LANE_ISA voiceLanes::avx512
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
