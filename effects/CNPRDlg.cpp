/*
 * Moves one paint style record between m_preset and a file: LoadPreset opens the file for either
 * direction and Serialize streams the fields through the archive. The fields carry no names, so
 * the reading and writing branches must keep the same order and types. Reading fills m_preset
 * directly, while writing goes to a separate path and takes effect only with the final Commit.
 */
#include "effects/CNPRDlg.h"

#include "platform/classlib/CAtomicFile.h"

namespace {

// A text is taken only when it was read whole: a file cut inside it keeps
// the record's earlier text.
void ReadText(CArchive& ar, CString& text)
{
    CString read;
    ar >> read;
    text = read;
}

} // namespace

CNPRDlg::CNPRDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CNPRDlg::Serialize(CArchive& ar)
{
    CNPRPreset& p = m_preset;
    if (ar.IsStoring()) {
        ar << p.m_on << p.m_pen << p.m_penColor << p.m_overlapEnds << p.m_penStrength << p.m_fillStrength << p.m_penSize
           << p.m_paper;
        ar << p.m_paintType << p.m_randomWave << p.m_waveShadow << p.m_texturizeShadow << p.m_clampShadowBlur
           << p.m_options;
        ar << p.m_waveStrength << p.m_smear << p.m_fillOption << p.m_useLayerTransp << p.m_changeWithSize
           << p.m_multistage;
        ar << p.m_relativeIntensity << 255 << p.m_colorSource << -1;
        return;
    }
    ar >> p.m_on;
    // A record that is switched off leaves the other fields as they were.
    if (p.m_on == 0)
        return;
    ReadText(ar, p.m_pen);
    ar >> p.m_penColor;
    // This derived value stands when the marker below is -1; otherwise the stored colour source
    // replaces it.
    p.m_colorSource = CNPRPreset::ColorSourceOf(p.m_penColor);
    ar >> p.m_overlapEnds >> p.m_penStrength >> p.m_fillStrength >> p.m_penSize;
    ReadText(ar, p.m_paper);
    ar >> p.m_paintType >> p.m_randomWave >> p.m_waveShadow >> p.m_texturizeShadow >> p.m_clampShadowBlur >>
        p.m_options;
    ar >> p.m_waveStrength >> p.m_smear >> p.m_fillOption >> p.m_useLayerTransp >> p.m_changeWithSize >> p.m_multistage;
    ar >> p.m_relativeIntensity;
    int marker = 0;
    ar >> marker;
    if (marker == -1)
        return;
    int ignored = 0;
    ar >> p.m_colorSource >> ignored;
}

BOOL CNPRDlg::LoadPreset(BOOL load, const CString& path)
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
    CAtomicFile out(path);
    if (!file.Open(out.GetWritingPath(), CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        ar.Close();
        // The file must be closed before Commit, and an error while closing still lands in the
        // handler, which leaves the output uncommitted.
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return FALSE;
    }
    return out.Commit();
}
