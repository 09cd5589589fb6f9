// The lane kernels with four floats per vector: built for every x86-64 processor.
#include "engine/LaneKernels.h"

#define VELMORA_LANE_WIDTH 4
#define VELMORA_LANE_KERNEL renderSse2
#define VELMORA_LANE_ISA voiceLanes::sse2
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
