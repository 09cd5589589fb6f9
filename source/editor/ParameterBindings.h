#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

#include "ui/ParameterControl.h"

namespace velmora
{
/** Binds the editor's controls to the instrument's parameters: each with the framework's attachment
    its kind takes (a slider's, a combo box's or a button's), the tooltip of the parameter's row (what
    it does, then how this kind of control is worked) and, for a value box, the row's value format.
    A curve square's preview follows the amount it was just given. Message thread.

    Destroy it (or clear it) before the controls. */
class ParameterBindings
{
public:
    using ParameterOf = std::function<juce::RangedAudioParameter& (Param)>;

    explicit ParameterBindings (ParameterOf parameterOf);
    ~ParameterBindings();

    /** Binds control (a slider, a combo box or a button) to p. */
    void bind (Param p, juce::Component& control);
    void bind (const ParameterControls& controls);

    /** Removes every attachment, the last bound first. */
    void clear();

    int size() const noexcept { return (int) attachments.size(); }
    bool isBound (Param p) const noexcept;

private:
    struct Attachment
    {
        virtual ~Attachment() = default;
    };
    template <typename FrameworkAttachment, typename Control>
    void attach (Param p, Control& control);

    ParameterOf parameterOf;
    std::vector<std::pair<Param, std::unique_ptr<Attachment>>> attachments;

    JUCE_DECLARE_NON_COPYABLE (ParameterBindings)
};
} // namespace velmora
