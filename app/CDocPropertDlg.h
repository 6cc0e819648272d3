#pragma once
#include "controls/CColorSelect.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

class CScrollBar;
class CZelkoraDoc;

// "Document Properties": the document's statistics, Remove Unused for the
// texture bank, and the canvas colour through a colour bar, a preset list
// and a six-digit web colour (RRGGBB). A package editor also gets its two
// package options. The caller fills the values before DoModal and reads
// them after IDOK; the canvas size comes back as it went in.
class CDocPropertDlg : public CDialog
{
    DECLARE_DYNAMIC(CDocPropertDlg)
public:
    enum { IDD = IDD_DOC_PROPERTIES };

    explicit CDocPropertDlg(CWnd* pParent = nullptr);

    // Six hexadecimal digits, red, green and blue, upper case.
    static CString FormatWebColor(COLORREF color);
    // The first six characters of the text padded with zeros; characters
    // that are not hexadecimal digits count 0.
    static COLORREF ParseWebColor(const CString& text);
    // Every character that is not 0-9 or A-F becomes "F"; the length is kept.
    static CString FilterWebColor(const CString& text);

    BOOL OnInitDialog() override;

    COLORREF m_color = RGB(255, 255, 255);
    UINT m_width = 0;
    UINT m_height = 0;
    UINT m_objectCount = 0;
    UINT m_groupCount = 0;
    UINT m_pointCount = 0;
    UINT m_textureCount = 0;
    int m_presetIndex = 0;
    CString m_webColor;
    int m_dynamicPackageSize = 1;
    int m_packageTransparent = 1;
    int m_packageMode = 0;
    CZelkoraDoc* m_doc = nullptr;

    CColorSelect m_colorBar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // UpdateData with the web colour's change notifications held back, so
    // that writing the edit does not feed back into its own handler.
    BOOL Exchange(BOOL bSaveAndValidate);

    afx_msg void OnRemoveUnused();
    afx_msg void OnChangeWebColor();
    afx_msg void OnSelChangePresets();
    afx_msg void OnEditChangeIgnored();
    afx_msg void OnDynamicPackageSize();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    // The size that came in: only a changed size is checked at OK.
    UINT m_initialWidth = 0;
    UINT m_initialHeight = 0;
    BOOL m_bExchanging = FALSE;
};
