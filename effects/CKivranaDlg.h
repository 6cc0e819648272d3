#pragma once
#include "controls/CMultipleSelector.h"
#include "controls/CPreviewWndSimple.h"
#include "effects/CVFBoxProcess.h"
#include "imaging/CQuickBitmap.h"
#include "imaging/CQuickBitmap8.h"
#include "platform/classlib/CButton.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CStatic.h"
#include "resources/Resource.h"

class CISImageEx;
class CScrollBar;

// The effect browser: lists the effect files of one library sub-folder with
// their thumbnails, previews the chosen effect while its parameters are
// edited in the engine's own control, imports effect files, opens one in the
// engine's editor, and runs the effect on the whole image (Process). The
// caller sets the input and reads m_output after IDOK, in the input's size.
class CKivranaDlg : public CDialogEx
{
    DECLARE_DYNAMIC(CKivranaDlg)
public:
    enum { IDD = IDD_KIVRANA };
    enum { kDoneId = 2055, kSecondId = 2056, kProgressMessage = 2054, timerPreview = 1 };
    using PFNSHELLEXECUTE = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

    explicit CKivranaDlg(CWnd* pParent = nullptr);
    ~CKivranaDlg() override;

    // "my_effect.vfbox" -> "My Effect".
    static CString MakeDisplayName(const CString& path);
    // The head of an effect file: true with the thumbnail (if it has one)
    // when the file starts with the effect magic.
    static BOOL ReadEffectPreview(const CString& path, CISImageEx& thumbnail, BOOL& bHasThumbnail);
    // Installs the shell's opener for Edit (null: the shell's); returns the previous one.
    static PFNSHELLEXECUTE SetShellExecute(PFNSHELLEXECUTE pfn);

    // Inputs.
    const BYTE* m_pInput = nullptr;
    int m_nInputWidth = 0;
    int m_nInputHeight = 0;
    CString m_strSubFolder = L"Kivrana";
    BOOL m_bShapeMode = FALSE;

    CVFBoxProcess m_vfbox;
    CQuickBitmap m_source;
    CQuickBitmap8 m_alpha;
    int m_nFullWidth = 200;
    int m_nFullHeight = 200;
    CQuickBitmap m_output;
    BOOL m_bFullRun = FALSE;
    BOOL m_bShowProgress = FALSE;

    CPreviewWndSimple m_preview;
    CMultipleSelector m_list;
    CStatic m_previewPlace;
    CStatic m_listPlace;
    CStatic m_status;
    CStatic m_controlsPlace;
    CButton m_cancel;
    CStatic m_version;

    void FillEffectList();
    void SetSourceImage();
    void RunPreview();
    CString FindEffectFile(const CString& name);
    void FetchFullResult();

    afx_msg void OnProcess();
    void OnCancel() override;
    afx_msg void OnEditEffect();
    afx_msg void OnImport();
    afx_msg void OnResultReady();
    afx_msg void OnSecondNotice();
    afx_msg LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void ReloadListAndSelect(const CString& path);
    void PumpThreadMessages();
};
