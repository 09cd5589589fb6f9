#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bank/model/PresetResult.h"
#include "engine/MsegPoint.h"
#include "engine/VelmoraConstants.h"
#include "engine/WaveFrame.h"

namespace velmora
{
/** The instrument. Owns the parameters, the synthesiser and its voices, the designers' curves and
    output frames, the wavetable bank, the keyboard state and the meter. Everything the editor shows
    lives here, so closing and reopening the editor loses nothing.

    Threading: the audio thread runs processBlock; everything else runs on the message thread.
    Every message-thread write to data that voices read (the designer frames, the bank's frames,
    frame list and index, and currentWave) happens under getCallbackLock(). */
class VelmoraAudioProcessor : public juce::AudioProcessor
{
public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    //==============================================================================================
    const juce::String getName() const override { return productName; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    /** Set by the plug-in target to build the real editor; without it the generic one is shown. */
    static std::function<juce::AudioProcessorEditor* (VelmoraAudioProcessor&)> editorFactory;

    //==============================================================================================
    // Plug-in state (JSON text + one 0 byte).
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The curve object of one curve code (1, 2, 4, 5) and its rate parameter under "setting". */
    void writeCurveJson (nlohmann::json& document, int code) const;
    /** Refills that curve from `document` and repairs it into a valid curve; the rate parameter
        is set only when every point was read. False on a decoding failure. */
    bool readCurveJson (const nlohmann::json& document, int code);
    /** "Wavetable" (encoded bank frames, count, index) and "Waveform" (the designer frames). */
    void writeWavetableJson (nlohmann::json& document) const;
    /** Restores what `document` holds of the bank and designer frames, under the callback lock;
        the bank keeps its invariants whatever the input. False on a decoding failure. */
    bool readWavetableJson (const nlohmann::json& document);

    //==============================================================================================
    // Preset files (kinds 0 main, 1 Arc Phase, 2 Chirp Phase, 3 Sine). Message thread only.
    /** Documents/Thistledown Reed/Velmora/Presets/<kind folder>, created if missing; an
        invalid File when the kind is unknown or there is no documents folder. */
    juce::File getPresetFolder (int kind) const;
    /** Names of the kind's preset files, in scan order. */
    juce::StringArray getPresetList (int kind) const;
    /** Loads entry itemIndex of a fresh list; the caller refreshes the views afterwards. */
    PresetResult loadPreset (int kind, int itemIndex);
    /** Appends the compact designer block of kind 1..3 and its 0 byte. */
    void getDesignerState (juce::MemoryBlock& destData, int kind) const;
    /** Reads one curve (code 1, 2, 4 or 5) of a designer block. False when it cannot be decoded. */
    bool setDesignerState (const void* data, int sizeInBytes, int code);
    /** Saves the kind's preset into `file` (chosen by the caller's dialog) through a temporary
        file, after taking the file's preset name as the kind's current name. */
    PresetResult savePreset (int kind, const juce::File& file);

    //==============================================================================================
    // Parameter access.
    /** The raw (denormalised) value of a parameter, read through the tree's atomic. */
    float getRawParameter (const char* id) const;

    //==============================================================================================
    // Wavetable bank. Message thread only; each takes the callback lock itself.
    void updateCurrentWave();
    void selectFrame (int index);
    void appendFrame();
    void removeFrame (int index);
    void moveFrame (int from, int to);
    void swapFrames (int a, int b);
    void copyFrame (int from, int to);
    void setFrame (int index, const WaveFrame& source);
    void sendToWavetable (const WaveFrame& source);
    void copyFrameToClipboard (int index);
    void pasteClipboardToFrame (int index);
    void initAllFrames();
    void removeAllFrames();
    void resizeWavetable (int count);

    /** Computes the three designer frames from the current curves and rate parameters, so a
        fresh instance sounds before any editor has opened. */
    void initialiseDesigners();

    /** Writes one of the voice-read frames (a designer output or a bank frame) under the lock. */
    void writeFrameLocked (WaveFrame& target, const WaveFrame& source);

    //==============================================================================================
    // Meter: the last published reading in decibels (floor -100), safe to read from any thread.
    float getMeterLevelDb() const noexcept { return meterLevelPublished.load (std::memory_order_relaxed); }

    //==============================================================================================
    // Members, in construction order.
    juce::String mainPresetName, arcPresetName, chirpPresetName, sinPresetName;
    juce::AudioProcessorValueTreeState apvts;

    // Designer curves: Arc, Chirp, Sine pitch, Sine amplitude, and the table of pointers to them.
    std::vector<MsegPoint> arcCurve, chirpCurve, sinePitchCurve, sineAmpCurve;
    std::array<std::vector<MsegPoint>*, 4> curvePointLists { &arcCurve, &chirpCurve, &sinePitchCurve, &sineAmpCurve };
    std::array<int, 4> curveKinds { 1, 2, 4, 5 };

    // Designer working data: published curve values, the harmonic amplitude table (1 / (n + 1)),
    // and the magnitude and phase tables of each designer.
    std::array<std::array<float, curveWidth>, 4> curveValues {};
    std::array<double, numHarmonics> amplitudeTable {};
    std::array<double, numHarmonics> arcMagnitudes {}, arcPhases {};
    std::array<double, numHarmonics> chirpMagnitudes {}, chirpPhases {};
    std::array<double, numHarmonics> sineMagnitudes {}, sinePhases {};

    // Wave editor working data: the spectrum and offset of the current bank frame as shown and
    // edited in its tables. Message thread only; not part of the saved state.
    std::array<double, numHarmonics> waveMagnitudes {}, wavePhases {};
    float waveDcOffset = 0.0f;

    WaveFrame arcWave {}, chirpWave {}, sineWave {}, clipboardWave {};

    std::vector<WaveFrame> wavetable;
    int wavetableNums = 1;
    int wavetableIndex = 0;
    int wavetableMaxNums = maxFrames;

    /** The frame every voice plays; voices hold the address of this member. */
    WaveFrame* currentWave = nullptr;

    juce::LinearSmoothedValue<float> meterLevel;
    juce::MidiKeyboardState keyboardState;
    std::array<double, 170> factorialTable {};
    float sizeRatio = 1.0f;
    juce::Synthesiser synth;
    int numVoices = 4;

    /** Developer setting: when not empty, every saved state is also written to this file. */
    juce::String stateDebugCopyPath;

private:
    void updateCurrentWaveUnlocked();
    void updateMeter (const juce::AudioBuffer<float>& buffer);

    std::atomic<float> meterLevelPublished { -100.0f };

    static constexpr int midiScratchBytes = 16384;
    juce::MidiBuffer blockMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
} // namespace velmora
