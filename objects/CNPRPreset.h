#pragma once
#include "platform/classlib/classlib.h"

// The global paint style of a ".prs" preset (the NPR library's "Presets"
// folder): the outline brush and the fill paper with their settings, as the
// paint-style tab applies them to every object. The file is read and
// written by the effects' preset holder.
class CNPRPreset
{
public:
    int m_on = 0;
    CString m_pen; // brush of NPR\Brushes
    int m_penColor = 0; // -1 the object's colour, -2 the same darkened
    int m_overlapEnds = 0;
    float m_penStrength = 1.0f;
    float m_fillStrength = 1.0f;
    float m_penSize = 1.0f;
    CString m_paper; // paper of NPR\Paper
    int m_paintType = 0; // NPRPaperMode
    int m_randomWave = 0;
    int m_waveShadow = 0;
    int m_texturizeShadow = 0;
    int m_clampShadowBlur = 0;
    int m_options = 5;
    int m_waveStrength = 100;
    int m_smear = 0;
    int m_fillOption = 0;
    int m_useLayerTransp = 0;
    int m_changeWithSize = 0;
    int m_multistage = 0;
    int m_relativeIntensity = 0;
    int m_colorSource = 0; // UseFColor

    // The colour source an older file leaves to the pen colour.
    static int ColorSourceOf(int penColor) { return penColor == -1 ? 1 : (penColor == -2 ? 2 : 0); }
};
