#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace velmora
{
/** The about overlay: dims the whole editor and shows a rounded panel with the title, credits,
    the studio picture and the ten zoom buttons. A click on the dimmed area hides it again; clicks
    inside the panel never reach the overlay. The editor wires the zoom buttons to its zoom. */
class GlobalInfo : public juce::Component
{
public:
    /** The rounded panel in the middle of the overlay. */
    class GlobalInfoWindow : public juce::Component
    {
    public:
        GlobalInfoWindow();

        void paint (juce::Graphics&) override;
        void resized() override;

        /** "50%" … "200%", in the order of the zoom list. */
        std::array<juce::TextButton, 10> zoomButtons;

        /** Lights the button of the zoom the editor is shown at (shown, an index of the zoom list,
            -1 for a size that is none of them) and, when the zoom chosen (chosen, likewise) is not
            the one shown because the display has no room for it, marks its button and says so in
            its tooltip. */
        void showZoom (int shown, int chosen);

    private:
        juce::Image aboutImage;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalInfoWindow)
    };

    GlobalInfo();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

    GlobalInfoWindow window;

    static constexpr const char* title = "Thistledown Reed : VELMORA Plugin. Ver 0.5 beta ";
    static constexpr const char* credits = "Programming and interface design: Thistledown Reed";
    static constexpr const char* notice = "(c) Thistledown Reed. All rights reserved.";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalInfo)
};
} // namespace velmora
