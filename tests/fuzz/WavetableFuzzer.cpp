// libFuzzer target over the wavetable file reader (the whole input is the file).
#include "WavetableFuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (! velmora::fuzz::applyWavetableInput (data, size))
        std::abort();
    return 0;
}
