// The lane kernels with eight floats per vector. Built for x86-64 only; this file alone is built
// with AVX2 enabled (and no contraction into fused multiply-adds), and it runs only where the
// processor has AVX2.
#include "engine/LaneKernels.h"

#define VELMORA_LANE_WIDTH 8
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
