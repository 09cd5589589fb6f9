// Velmora under the treatment strict hosts and plug-in validators give a plug-in, through the built
// VST3 and LV2 bundles: every parameter at random values (extremes and every choice included) on
// every block, random block sizes and MIDI, releases and re-prepares at sample rates from 8 to
// 192 kHz, the state saved and restored from the message thread while the audio thread renders, the
// editor opened and closed while audio runs, and the bundle loaded and unloaded again and again.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "MessagePump.h"
#include "HostSupport.h"
#include "RandomMidi.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace velmora::hostTesting;
using velmora::numParameters;

namespace
{
/** The loudest sample accepted. The instrument has no limiter: four voices, each at most its frame's
    peak (1 for the designers' normalised frames; the bank here holds silence) times the anti-alias
    filter's overshoot (under 1.2) times the filter's resonant gain times the amplitude envelope (at
    most 1), summed and raised by the master volume (at most +6 dB, x2). The resonant gain stays
    below 64: an "SVF 48" at its highest Q of 2 peaks near 2.07^4 = 18.4, and the ladder, whose
    feedback is held at 95 % of its stability limit, peaks near 1 / (1 - 0.95) = 20 times its input
    gain of at most 1 + 4 x 0.95 x 1.9 (its feedback also scales the input). So 4 x 1.2 x 64 x 2 =
    614.4; the bound rounds that up to 1000 (+60 dBFS). What it catches is the unbounded growth of an
    unstable filter, which runs to infinity within a second, not loudness. */
constexpr float peakBound = 1000.0f;

/** Editor open/close rounds. */
constexpr int editorRounds = 6;

/** Random host behaviour, reproducible from a seed. */
struct RandomHost
{
    explicit RandomHost (unsigned seed) : random (seed) {}

    float unit() { return std::uniform_real_distribution<float> (0.0f, 1.0f) (random); }
    int between (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); }

    /** The instrument's parameters (instrumentParameters) at random normalised values; one in
        five at exactly 0 or 1. */
    void randomiseParameters (const std::vector<juce::AudioProcessorParameter*>& parameters)
    {
        for (auto* p : parameters)
            p->setValue (unit() < 0.2f ? (float) between (0, 1) : unit());
    }

    /** Note-ons, note-offs, all-notes-off and pitch wheel at random offsets of an n-sample block. */
    void randomMidi (juce::MidiBuffer& midi, int n)
    {
        midi.clear();
        velmora::testing::addRandomMidi (midi, random, n, 4, 0, 127);
    }

    std::mt19937 random;
};

/** What the output held: its peak, and whether every sample was finite. */
struct OutputCheck
{
    void scan (const juce::AudioBuffer<float>& buffer, int n)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < n; ++i)
            {
                const float s = buffer.getSample (ch, i);
                if (! std::isfinite (s))
                    finite = false;
                else
                    peak = std::max (peak, std::abs (s));
            }
    }

    void expectSound (const char* what) const
    {
        EXPECT_TRUE (finite) << what << ": a sample was not finite";
        EXPECT_LT (peak, peakBound) << what;
        std::cout << "[ peak     ] " << what << ": " << peak << " (" << juce::Decibels::gainToDecibels (peak) << " dBFS)" << std::endl;
    }

    float peak = 0.0f;
    bool finite = true;
};

/** One block of n samples (n <= the buffer's capacity) with random MIDI, scanned by check. */
void renderBlock (juce::AudioPluginInstance& plugin, RandomHost& host, juce::AudioBuffer<float>& buffer,
                  juce::MidiBuffer& midi, OutputCheck& check, int n)
{
    host.randomMidi (midi, n);
    buffer.setSize (2, n, false, false, true);
    buffer.clear();
    plugin.processBlock (buffer, midi);
    check.scan (buffer, n);
}

/** Renders `seconds` of audio in random blocks of 1 .. maxBlock samples with random parameters and MIDI. */
void renderTortured (juce::AudioPluginInstance& plugin, RandomHost& host, OutputCheck& check, double rate, int maxBlock, double seconds)
{
    const auto parameters = instrumentParameters (plugin);
    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    for (double done = 0.0; done < seconds;)
    {
        const int n = host.unit() < 0.3f ? host.between (1, std::min (32, maxBlock)) : host.between (1, maxBlock);
        host.randomiseParameters (parameters);
        renderBlock (plugin, host, buffer, midi, check, n);
        done += n / rate;
    }
}

/** The plug-in loaded and prepared for stereo output at rate and maxBlock; null when it does not load. */
std::unique_ptr<juce::AudioPluginInstance> loadPrepared (juce::AudioPluginFormat& format, const Format& f, double rate, int maxBlock)
{
    auto plugin = load (format, f, rate, maxBlock);
    if (plugin != nullptr)
    {
        plugin->setPlayConfigDetails (0, 2, rate, maxBlock);
        plugin->prepareToPlay (rate, maxBlock);
    }
    return plugin;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    return block;
}

void pump (int ms) { velmora::testing::runMessageLoopFor (ms); }

/** An audio thread that renders blocks with notes (and, when asked, random parameters) until
    stopped, either as fast as it can or paced like a host's audio device at 48 kHz. */
struct AudioThread
{
    enum class Pace { flatOut, realTime };

    AudioThread (juce::AudioPluginInstance& p, int maxBlock, bool automate, Pace pace = Pace::flatOut)
        : plugin (p), thread ([this, maxBlock, automate, pace] { run (maxBlock, automate, pace); })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }

    void run (int maxBlock, bool automate, Pace pace)
    {
        RandomHost host (7);
        const auto parameters = instrumentParameters (plugin);
        juce::AudioBuffer<float> buffer (2, maxBlock);
        juce::MidiBuffer midi;
        const auto start = std::chrono::steady_clock::now();
        double seconds = 0.0;
        while (running)
        {
            const int n = host.between (1, maxBlock);
            if (automate && host.unit() < 0.1f)
                host.randomiseParameters (parameters);
            renderBlock (plugin, host, buffer, midi, check, n);
            ++blocks;
            seconds += n / 48000.0;
            if (pace == Pace::realTime)
                std::this_thread::sleep_until (start + std::chrono::duration_cast<std::chrono::steady_clock::duration> (
                                                           std::chrono::duration<double> (seconds)));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    OutputCheck check; // read after stop()
    std::thread thread;
};
} // namespace

class StrictHost : public ::testing::TestWithParam<int> {};

TEST_P (StrictHost, RandomParametersBlocksMidiAndSampleRates)
{
    const auto f = formats()[(size_t) GetParam()];
    auto format = f.make();
    auto plugin = load (*format, f, 48000.0, 512);
    ASSERT_NE (plugin, nullptr) << f.label;

    RandomHost host (2026u + (unsigned) GetParam());
    OutputCheck check;
    const struct { double rate; int maxBlock; } cases[] {
        { 48000.0, 512 }, { 8000.0, 64 }, { 192000.0, 4096 }, { 44100.0, 1 }, { 22050.0, 1024 }, { 96000.0, 333 }, { 11025.0, 2048 },
    };
    for (const auto& c : cases)
    {
        plugin->releaseResources();
        plugin->setPlayConfigDetails (0, 2, c.rate, c.maxBlock);
        plugin->prepareToPlay (c.rate, c.maxBlock);
        renderTortured (*plugin, host, check, c.rate, c.maxBlock, c.maxBlock == 1 ? 0.25 : 2.0);
    }
    plugin->releaseResources();
    check.expectSound (f.label);
}

TEST_P (StrictHost, StateSavedAndRestoredWhileTheAudioThreadRenders)
{
    const auto f = formats()[(size_t) GetParam()];
    auto format = f.make();
    auto plugin = loadPrepared (*format, f, 48000.0, 256);
    ASSERT_NE (plugin, nullptr) << f.label;

    RandomHost host (99);
    const auto parameters = instrumentParameters (*plugin);
    ASSERT_EQ (parameters.size(), (size_t) numParameters) << f.label;
    host.randomiseParameters (parameters);
    const auto first = stateOf (*plugin);
    {
        AudioThread audio (*plugin, 256, true);
        for (int i = 0; i < 40; ++i)
        {
            // What a host does when saving a session, undoing, or switching presets while playing.
            const auto now = stateOf (*plugin);
            plugin->setStateInformation (now.getData(), (int) now.getSize());
            plugin->setStateInformation (first.getData(), (int) first.getSize());
            pump (5);
        }
        audio.stop();
        EXPECT_GT (audio.blocks.load(), 40) << f.label << ": the audio thread hardly ran";
        audio.check.expectSound (f.label);
    }

    // With the audio stopped, a restored state is the state that was saved.
    host.randomiseParameters (parameters);
    pump (50);
    const auto saved = stateOf (*plugin);
    host.randomiseParameters (parameters);
    pump (50);
    plugin->setStateInformation (saved.getData(), (int) saved.getSize());
    pump (50);
    EXPECT_EQ (stateOf (*plugin), saved) << f.label;
    plugin->releaseResources();
}

TEST_P (StrictHost, LoadedUsedAndUnloadedAgain)
{
    const auto f = formats()[(size_t) GetParam()];
    RandomHost host (5);
    OutputCheck check;
    for (int round = 0; round < 5; ++round)
    {
        auto format = f.make();
        auto plugin = loadPrepared (*format, f, 44100.0, 512);
        ASSERT_NE (plugin, nullptr) << f.label << ", round " << round;
        renderTortured (*plugin, host, check, 44100.0, 512, 0.5);
        plugin->releaseResources();
        plugin.reset();
        format.reset();
        pump (20);
    }
    check.expectSound (f.label);
}

TEST_P (StrictHost, UnloadedWhileTheDesignersRecalculate)
{
    // A host may unload the plug-in from its own thread while the plug-in's message thread is
    // recomputing a designer whose rate was just automated (the LV2 wrapper runs a message thread
    // of its own). Unloading has to wait for that work rather than free what it is writing; an
    // instrumented build reports the use after free otherwise.
    const auto f = formats()[(size_t) GetParam()];
    RandomHost host (11);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer none;
    for (int round = 0; round < 12; ++round)
    {
        auto format = f.make();
        auto plugin = loadPrepared (*format, f, 48000.0, 256);
        ASSERT_NE (plugin, nullptr) << f.label << ", round " << round;
        std::vector<juce::AudioProcessorParameter*> rates;
        for (const char* name : { "ArcPhaseHz", "ChirpPhaseHz", "SineStartHz" })
            if (auto* p = parameterNamed (*plugin, name))
                rates.push_back (p);
        ASSERT_EQ (rates.size(), 3u) << f.label;

        // New rates every millisecond for a while, handed over with the blocks, then unloaded
        // at once: the last ones are still being computed.
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) host.between (20, 80);
        while (juce::Time::getMillisecondCounter() < until)
        {
            for (auto* p : rates)
                p->setValue (host.unit());
            buffer.clear();
            plugin->processBlock (buffer, none);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        plugin->releaseResources();
        plugin.reset();
        format.reset();
    }
}

TEST_P (StrictHost, EditorOpenedAndClosedWhileAudioRuns)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no display (this case runs under Xvfb)";

    const auto f = formats()[(size_t) GetParam()];
    auto format = f.make();
    auto plugin = loadPrepared (*format, f, 48000.0, 256);
    ASSERT_NE (plugin, nullptr) << f.label;

    // Paced like a sound card: automation arrives with real-time blocks, as it does from a host.
    // Unpaced, an automated parameter changes thousands of times a second, and JUCE's LV2 editor
    // wrapper, which handles the plug-in's pending messages until none is left on each idle call
    // from the host, may never return to the host while an instrumented build paints slowly.
    AudioThread audio (*plugin, 256, true, AudioThread::Pace::realTime);
    for (int round = 0; round < editorRounds; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << f.label;
        editor->setOpaque (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pump (150);
        EXPECT_GT (editor->getWidth(), 100) << f.label;
        // JUCE's hosting side embeds the plug-in's window in an XEmbedComponent that answers a
        // ConfigureNotify with MessageManager::callAsync ([this] ...); deleted while such a call is
        // still queued, the host itself would crash (seen about once in thirty runs on a loaded
        // machine when the queue was only pumped for a while). Hide the window and run the queue
        // until it is empty, as a host does before it destroys an editor.
        editor->setVisible (false);
        pump (50);
        EXPECT_TRUE (velmora::testing::runMessageLoopUntilIdle (2000)) << f.label << ": the message queue never ran empty";
        editor.reset();
        pump (50);
    }
    audio.stop();
    EXPECT_GT (audio.blocks.load(), 20) << f.label;
    audio.check.expectSound (f.label);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Velmora, StrictHost, ::testing::Values (0, 1),
                          [] (const auto& info) { return std::string (info.param == 0 ? "VST3" : "LV2"); });
