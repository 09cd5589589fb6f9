// How long a host takes to load the LV2 plug-in: one measurement per process, so that every run
// pays what a host pays the first time (the library mapped and its static data set up, the
// instrument created), not a cached second load. tools/plugin-load-time.sh runs it many times.
//
//   velmora_load_time [bundle folder]     prints: instantiate <ms> first-block <ms> total <ms>
//
// "instantiate" is lilv_plugin_instantiate alone (dlopen, the plug-in's static set-up and the
// processor's construction); "first-block" adds activating it and running one block; "total" also
// counts reading the bundle's description.

#include "LilvHost.h"

#include <chrono>
#include <cstdio>

namespace
{
double millisecondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main (int argc, char** argv)
{
    using namespace velmora::lilvHost;
    const auto start = std::chrono::steady_clock::now();
    World world (argc > 1 ? std::string (argv[1]) : std::string (VELMORA_LV2_BUNDLE));
    if (world.plugin() == nullptr)
    {
        std::fprintf (stderr, "No Velmora plug-in in that bundle.\n");
        return 2;
    }

    const auto loaded = std::chrono::steady_clock::now();
    auto* instance = lilv_plugin_instantiate (world.plugin(), Instance::sampleRate, world.features());
    const double instantiate = millisecondsSince (loaded);
    if (instance == nullptr)
    {
        std::fprintf (stderr, "The plug-in did not instantiate.\n");
        return 2;
    }
    lilv_instance_free (instance);

    // A second instance in the same process, connected and run once, as a host starting playback.
    const auto second = std::chrono::steady_clock::now();
    {
        Instance running (world);
        running.run (Instance::blockSize);
    }
    std::printf ("instantiate %.2f first-block %.2f total %.2f\n", instantiate, instantiate + millisecondsSince (second),
                 millisecondsSince (start));
    return 0;
}
