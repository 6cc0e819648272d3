#pragma once
#include "platform/classlib/classlib.h"

// A preset of the global paint style (a ".prs" file of the NPR library's
// "Presets" folder): the outline brush and the fill paper with their
// settings, as the Global Paint Style tab applies them to every object.
//
// File: the class library's archive of the fields in the order below, then
// 255, the colour source and -1. A record whose first int is 0 (paint style
// off) ends there; an older one ends with -1 after the relative intensity,
// its colour source then coming from the pen colour.
class CNPRPreset
{
public:
    void Serialize(CArchive& ar);
    // With load, reads the file into the record: FALSE (record unchanged)
    // when it cannot be opened; a damaged file keeps what was read before
    // the damage and still counts as loaded. Without, writes the record.
    BOOL LoadPreset(BOOL load, const CString& path);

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

private:
    static int ColorSourceOf(int penColor) { return penColor == -1 ? 1 : (penColor == -2 ? 2 : 0); }
};
