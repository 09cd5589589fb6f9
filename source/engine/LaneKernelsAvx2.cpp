// The lane kernels with eight floats per vector. This file alone is built with AVX2 enabled (and no
// contraction into fused multiply-adds); it runs only where the processor has AVX2.
#include "engine/LaneKernels.h"

#define VELMORA_LANE_WIDTH 8
#define VELMORA_LANE_KERNEL renderAvx2
#define VELMORA_LANE_ISA voiceLanes::avx2
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
