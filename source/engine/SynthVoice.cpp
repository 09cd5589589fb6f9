// PLACEHOLDER: to be replaced by the real voice.
#include "engine/SynthVoice.h"
#include "engine/PluginProcessor.h"
namespace velmora
{
SynthVoice::SynthVoice (VelmoraAudioProcessor& p, std::unique_ptr<WaveOscillator> o, int count, juce::AudioProcessorValueTreeState& t)
    : processor (p), oscillator (std::move (o)), voiceCount (count), apvts (t) {}
bool SynthVoice::canPlaySound (juce::SynthesiserSound* s) { return s != nullptr; }
void SynthVoice::startNote (int note, float, juce::SynthesiserSound*, int) { noteNumber = note; ampEnvelope.noteOn(); }
void SynthVoice::stopNote (float, bool) { ampEnvelope.noteOff(); clearCurrentNote(); }
void SynthVoice::pitchWheelMoved (int) {}
void SynthVoice::renderNextBlock (juce::AudioBuffer<float>&, int, int) {}
void SynthVoice::prepare (double, int) { prepared = true; }
float SynthVoice::raw (const char* id) const { return apvts.getRawParameterValue (id)->load(); }
} // namespace velmora
