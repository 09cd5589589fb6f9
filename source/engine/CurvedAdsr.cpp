#include "engine/CurvedAdsr.h"

#include <algorithm>
#include <cmath>

namespace velmora
{
void CurvedAdsr::setParameters (const Settings& newSettings) noexcept
{
    settings = newSettings;
    sustainLevel = newSettings.sustain;
    checkStages();
}

void CurvedAdsr::checkStages() noexcept
{
    if (stage == attack && attackCounter >= attackLength)
        stage = decayCounter < decayLength ? sustain : decay;
    else if (stage == decay && decayCounter >= decayLength)
        stage = sustain;
    else if (stage == release && releaseCounter >= releaseLength)
        finishRelease();
}

void CurvedAdsr::noteOn() noexcept
{
    heldLevel = value = startLevel;
    attackCounter = decayCounter = releaseCounter = 0;
    stage = idle;

    if (settings.attackTime > minimumTime)
        stage = attack;
    else if (settings.attackTime == minimumTime)
    {
        if (settings.decayTime > minimumTime)
            stage = decay;
        else if (settings.decayTime == minimumTime)
            stage = sustain;
    }
}

void CurvedAdsr::noteOff() noexcept
{
    releaseCounter = 0;
    // Any sounding stage releases. A release whose length last came out as 0 samples (minimum
    // time at a rate below 10 kHz) would otherwise leave the note held forever; nextValue()
    // finishes such a short release at once.
    if (stage != idle)
        stage = release;
}

float CurvedAdsr::nextValue() noexcept
{
    // A stage shorter than two samples has no room for its curve (the formulas divide by
    // length - 1): it hands over at once, so the level jumps to the stage's end value.
    if (stage == attack)
    {
        attackLength = lengthInSamples (settings.attackTime);
        if (attackLength >= 2)
        {
            segmentStart = startLevel;
            segmentDelta = peakLevel - startLevel;
            const float v = curveValue (settings.attackCurveType, curveScale * settings.attackCurve, attackLength, attackCounter);
            heldLevel = value = v;
            if (++attackCounter == attackLength - 1)
                stage = decay;
            return v;
        }
        stage = decay;
    }

    if (stage == decay)
    {
        decayLength = lengthInSamples (settings.decayTime);
        if (decayLength >= 2)
        {
            segmentStart = peakLevel;
            segmentDelta = sustainLevel - peakLevel;
            const float v = curveValue (settings.decayCurveType, -curveScale * settings.decayCurve, decayLength, decayCounter);
            heldLevel = value = v;
            if (++decayCounter == decayLength - 1)
                stage = sustain;
            return v;
        }
        stage = sustain;
    }

    if (stage == sustain)
    {
        heldLevel = value = sustainLevel;
        return value;
    }

    if (stage == release)
    {
        releaseLength = lengthInSamples (settings.releaseTime);
        if (releaseLength >= 2)
        {
            segmentStart = heldLevel;
            segmentDelta = -heldLevel;
            value = curveValue (settings.releaseCurveType, -curveScale * settings.releaseCurve, releaseLength, releaseCounter);
            if (++releaseCounter == releaseLength)
            {
                finishRelease();
                return startLevel;
            }
            return value;
        }
        finishRelease();
        return startLevel;
    }

    return 0.0f;
}

void CurvedAdsr::reset() noexcept
{
    stage = idle;
    heldLevel = value = startLevel;
    attackCounter = decayCounter = releaseCounter = 0;
}

void CurvedAdsr::setSampleRate (double newRate) noexcept
{
    reset();
    sampleRate = newRate;
}

void CurvedAdsr::finishRelease() noexcept
{
    heldLevel = value = startLevel;
    attackCounter = decayCounter = releaseCounter = 0;
    stage = idle;
}

int CurvedAdsr::lengthInSamples (float seconds) const noexcept
{
    const double samples = (double) seconds * sampleRate;
    // Bounded for broken settings: negative or NaN gives 0, huge values stop well inside int.
    if (! (samples > 0.0))
        return 0;
    return (int) std::min (samples, 1.0e9);
}

float CurvedAdsr::curveValue (int type, float x, int length, int counter) const noexcept
{
    // Past a shortened end (the length shrank mid-stage) the stage holds its end value until
    // the next block's stage check moves it on, instead of extrapolating the curve.
    const int k = std::min (counter, length - 1);
    const float S = segmentStart;
    const float D = segmentDelta;

    if (x == 0.0f)
        return D / (float) (length - 1) * (float) k + S;

    if (type == exponentialCurve)
    {
        const float ePos = std::exp (x);
        const float eNeg = std::exp (-x);
        const double A = (double) D / ((double) ePos - (double) eNeg);
        const float slope = 2.0f * x / (float) (length - 1);
        const float eK = std::exp (x - slope * (float) k);
        return (float) (A * (double) ePos + (double) S - A * (double) eK);
    }

    if (type == powerCurve)
    {
        const double base = (double) k / (double) (length - 1);
        const float exponent = std::exp2 (-x);
        return (float) ((double) S + (double) D * std::pow (base, (double) exponent));
    }

    return 0.0f;
}
} // namespace velmora
