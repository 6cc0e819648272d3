/*
 * Moves a paint-style preset between its members and a file. LoadPreset opens the file in the
 * direction asked for and runs Serialize over an archive on it.
 */
#include "objects/CNPRPreset.h"

void CNPRPreset::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_on << m_pen << m_penColor << m_overlapEnds << m_penStrength << m_fillStrength << m_penSize << m_paper;
        ar << m_paintType << m_randomWave << m_waveShadow << m_texturizeShadow << m_clampShadowBlur << m_options;
        ar << m_waveStrength << m_smear << m_fillOption << m_useLayerTransp << m_changeWithSize << m_multistage;
        ar << m_relativeIntensity << 255 << m_colorSource << -1;
        return;
    }
    ar >> m_on;
    // A preset that is off ends the reading here, and the other members keep the values they had.
    if (m_on == 0)
        return;
    ar >> m_pen >> m_penColor;
    // This stands unless the record carries a colour source of its own, read at the end.
    m_colorSource = ColorSourceOf(m_penColor);
    ar >> m_overlapEnds >> m_penStrength >> m_fillStrength >> m_penSize >> m_paper;
    ar >> m_paintType >> m_randomWave >> m_waveShadow >> m_texturizeShadow >> m_clampShadowBlur >> m_options;
    ar >> m_waveStrength >> m_smear >> m_fillOption >> m_useLayerTransp >> m_changeWithSize >> m_multistage;
    ar >> m_relativeIntensity;
    int marker = 0;
    ar >> marker;
    // An end mark of -1 here means the record has no colour source; the 255 written by the storing
    // branch announces one.
    if (marker == -1)
        return;
    int end = 0;
    ar >> m_colorSource >> end;
}

BOOL CNPRPreset::LoadPreset(BOOL load, const CString& path)
{
    CFile file;
    if (load) {
        if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES || !file.Open(path, CFile::modeRead))
            return FALSE;
        try {
            CArchive ar(&file, CArchive::load, 4096);
            Serialize(ar);
            ar.Close();
        } catch (CException* e) {
            e->Delete();
        }
        return TRUE;
    }
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        // Closing flushes the buffer, so it stays inside the try: a failed last write then returns
        // FALSE too.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
