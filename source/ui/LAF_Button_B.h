#pragma once

#include "ui/LAF_Button_A.h"

namespace velmora
{
/** Look-and-feel of the small "+" and "-" frame buttons: like LAF_Button_A, but a toggled-on
    button is filled lighter and the label keeps the context's current font.

    Usage: owned by the main editor and assigned to the two frame buttons; detach before
    destroying it. */
class LAF_Button_B : public LAF_Button_A
{
public:
    LAF_Button_B() : LAF_Button_A (juce::Colour (palette::buttonFace), false) {}
};
} // namespace velmora
