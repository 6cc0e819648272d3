#pragma once
#include <functional>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CColorDialog.h"
#include "resources/Resource.h"

// The capture "Settings" dialog. The caller fills the values before DoModal
// and reads them back after OK.
class CSettingsDlg : public CDialog
{
public:
    enum { IDD = IDD_CAPTURE_SETTINGS };
    static constexpr UINT kMaxJpegQuality = 100;

    explicit CSettingsDlg(CWnd* pParent = nullptr);

    UINT m_nJpegQuality = 0;
    int m_nDragType = -1;
    COLORREF m_color = 0;
    BOOL m_bStartInvisible = FALSE;
    UINT m_nWait = 0;
    BOOL m_bMaskCapture = FALSE;
    BOOL m_bClipboardDib = FALSE;
    UINT m_nValue = 0;
    BOOL m_bWindowText = FALSE;
    UINT m_nKeepTrack = 0;

    // Runs the colour dialog of the Set button; tests answer it instead.
    std::function<INT_PTR(CColorDialog& dialog)> m_pfnRunColorDialog;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSetColor();
    DECLARE_MESSAGE_MAP()
};
