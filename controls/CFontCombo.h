#pragma once
#include <windows.h>

#include "controls/CTipWnd.h"
#include "platform/classlib/CComboBox.h"
#include "platform/classlib/CImageList.h"

class CFontObj;

// An owner-drawn drop-down list of the installed font families, with up to
// six recently chosen fonts repeated at its top (item data 1), an icon for
// TrueType and printer fonts, and a preview tip beside the open list that
// writes the highlighted name in its own face. The families come from the
// application's font table, filled on first use. Settings: "Settings"
// "maxFont" (default 1000) limits the list; "Font" "MRU0".."MRU5" hold the
// recent faces, saved when the box goes.
class CFontCombo : public CComboBox
{
public:
    enum { timerPreview = 1, kPreviewPeriod = 250, kRecentMax = 6 };

    CFontCombo();
    ~CFontCombo() override;

    // From WM_CREATE, or by an owner that subclassed a template's box.
    void Initialize();
    // The selected index, or CB_ERR (the LOGFONT untouched) with none.
    int GetSelectedLogFont(LOGFONT& lf) const;
    void AddToRecent(const CString& strName);

    // Fills the application's font table once: the screen's families, and
    // the default printer's device fonts when there is a printer.
    static void FillFontTable();
    static CFontObj* FindFont(const CString& strName);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CTipWnd m_tip;
    CString m_strRemembered;
    CImageList m_images; // 0 printer font, 1 TrueType font

protected:
    void RestoreTextIfUnknown();
    void SaveRecent();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetFocusReflect();
    afx_msg BOOL OnKillFocusReflect();
    afx_msg BOOL OnCloseUpReflect();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
