/*
 * Declares the font chooser and the getters that read its answer from m_lf, m_cf and m_szStyleName
 * after DoModal.
 */
#pragma once
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CString.h"

class CDC;

// The system's font chooser; the chosen font is in m_lf.
class CFontDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFontDialog)
public:
    // CF_EFFECTS brings up the colour, underline and strikeout controls that the matching getters
    // report on.
    explicit CFontDialog(LPLOGFONTW lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFontDialog() override = default;

    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONTW lplf) const { *lplf = m_lf; }
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    CString GetStyleName() const { return CString(m_szStyleName); }
    int GetSize() const { return m_cf.iPointSize; } // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    // Semibold (600) and heavier count as bold, not just FW_BOLD (700).
    BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONTW m_cf;
    LOGFONTW m_lf;

protected:
    // ChooseFontW needs room for at least LF_FACESIZE (32) characters here.
    WCHAR m_szStyleName[64];
};
