#pragma once
#include "controls/CBlackProfile.h"
#include "controls/CHeadStatic.h"
#include "controls/CPreviewWndSimple.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

class CKeyFR;

// "Custom Motion": the user draws one keyframe's custom easing curve.
//
//   CProfileGraphDlg dlg(pParent);
//   dlg.m_pKey = pKey;            // the keyframe to edit; required for OK
//   if (dlg.DoModal() == IDOK) ... // pKey->Easing is 100, pKey->Profile holds
//                                  // the curve's points and 256-byte table
//
// Cancel leaves the keyframe untouched. The dialog keeps a library of named
// curves as ".profile" files (the curve editor's own point record) in the
// "Animation" library folder, the user's copy merged with the factory copy,
// and plays a looping preview of the curve driven by timer 0 every 33 ms.
class CProfileGraphDlg : public CDialog
{
public:
    explicit CProfileGraphDlg(CWnd* pParent = nullptr);
    ~CProfileGraphDlg() override;

    enum { kTimerPreview = 0, kTimerPeriod = 33 };

    CKeyFR* m_pKey = nullptr;

    CBlackProfile m_graph;
    CPreviewWndSimple m_preview;
    CHeadStatic m_headGraph;
    CHeadStatic m_headPreview;
    CHeadStatic m_headLibrary;
    CListBox m_presetList;
    CStringArray m_presetPaths;
    CString m_presetName = L"MyEaseFunc";
    BOOL m_bNaming = FALSE;

    int PreviewFrames = 30;
    int PreviewMode = 0;
    int PreviewFrame = 0;
    int PreviewPause = 0;
    int SquareSize = 30;

    // Control ids of the dialog template.
    enum {
        IDD = IDD_EASING_PROFILE,
        kGraph = IDC_EASING_GRAPH,
        kPreview = IDC_EASING_PREVIEW,
        kHeadGraph = IDC_EASING_HEAD_GRAPH,
        kHeadPreview = IDC_EASING_HEAD_PREVIEW,
        kHeadLibrary = IDC_EASING_HEAD_LIBRARY,
        kPresetList = IDC_EASING_PRESET_LIST,
        kSaveCurrent = IDC_EASING_SAVE_CURRENT,
        kName = IDC_EASING_NAME,
        kNameLabel = IDC_EASING_NAME_LABEL,
        kSave = IDC_EASING_SAVE,
        kCancelSave = IDC_EASING_CANCEL_SAVE,
        kDeleteSelected = IDC_EASING_DELETE_SELECTED,
        kLength1 = IDC_EASING_LENGTH1,
        kLength2 = IDC_EASING_LENGTH2,
        kLength5 = IDC_EASING_LENGTH5,
        kModeColor = IDC_EASING_MODE_COLOR,
        kModeSize = IDC_EASING_MODE_SIZE,
    };

    // Test seam: when set, the dialog starts no timer, so that a test steps
    // the preview by calling OnTimer itself instead of waiting.
    static inline BOOL s_bNoTimer = FALSE;

    void RefreshPresets();
    // The file a preset name is stored in: characters a file name cannot hold
    // become "_", ".profile" is appended, the folder is the user's.
    static CString PresetPathFor(const CString& name);
    // The user's folder of presets, made when missing.
    static CString UserPresetFolder();

    // One preview step; public so that tests can step without waiting.
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSaveCurrent();
    afx_msg void OnCancelSave();
    afx_msg void OnSavePreset();
    afx_msg void OnPresetSelected();
    afx_msg void OnDeleteSelected();
    afx_msg void OnLength1();
    afx_msg void OnLength2();
    afx_msg void OnLength5();
    afx_msg void OnModeColor();
    afx_msg void OnModeSize();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDestroy();

    void ShowNamingControls(BOOL bShow);
    void DrawPreviewBackground();
    BOOL LoadPreset(const CString& path);
    DECLARE_MESSAGE_MAP()
};
