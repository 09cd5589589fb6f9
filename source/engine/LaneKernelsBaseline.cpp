// The lane kernels with four floats per vector, built with the target's baseline instructions
// (SSE2 on x86-64, NEON on AArch64): they run on every processor the engine is built for.
#include "engine/LaneKernels.h"

#define VELMORA_LANE_WIDTH 4
#include "engine/OscillatorLanesKernel.inl"
#include "engine/FilterLanesKernel.inl"
