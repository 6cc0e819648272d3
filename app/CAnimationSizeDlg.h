#pragma once
#include <windows.h>

#include "app/CAnimSizeWnd.h"
#include "controls/CBlackSlider.h"
#include "controls/CHeadStatic.h"
#include "controls/CMultipleSelector.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CStringArray.h"
#include "resources/Resource.h"

class CArchive;
class CScrollBar;

// "Animation Frame Size/Rate": the frame size, the frame rate (30, 25 or 24)
// and the Mega-Render mode of an animation, chosen from factory presets, the
// user's own presets ("usersizes.lib") or typed, with a live preview. The
// caller sets the four values before DoModal and reads them after IDOK.
class CAnimationSizeDlg : public CDialogEx
{
    DECLARE_DYNAMIC(CAnimationSizeDlg)
public:
    enum { IDD = IDD_ANIMATION_SIZE };
    enum {
        kIdSelector = IDC_ANIMATION_SIZE_SELECTOR,
        kIdRate = IDC_ANIMATION_SIZE_RATE,
        kIdHeight = IDC_ANIMATION_SIZE_HEIGHT,
        kIdExportHeight = IDC_ANIMATION_SIZE_EXPORT_HEIGHT,
        kIdWidth = IDC_ANIMATION_SIZE_WIDTH,
        kIdExportWidth = IDC_ANIMATION_SIZE_EXPORT_WIDTH,
        kIdPresetName = IDC_ANIMATION_SIZE_PRESET_NAME,
        kIdSave = IDC_ANIMATION_SIZE_SAVE,
        kIdAddPreset = IDC_ANIMATION_SIZE_ADD_PRESET,
        kIdRemovePreset = IDC_ANIMATION_SIZE_REMOVE_PRESET,
        kIdPreview = IDC_ANIMATION_SIZE_PREVIEW,
        kIdFactor = IDC_ANIMATION_SIZE_FACTOR,
        kIdHeadFrame = IDC_ANIMATION_SIZE_HEAD_FRAME,
        kIdHeadPresets = IDC_ANIMATION_SIZE_HEAD_PRESETS,
        kIdRateLabel = IDC_ANIMATION_SIZE_RATE_LABEL,
        kIdExportLabel = IDC_ANIMATION_SIZE_EXPORT_LABEL
    };
    // Data values of the factory presets; user presets count from 0.
    enum { kFirstFactoryPreset = 1000, kFactoryPresetCount = 7 };

    explicit CAnimationSizeDlg(CWnd* pParent = nullptr);
    ~CAnimationSizeDlg() override;

    // Runs the dialog on the four values; they change only on OK.
    static bool Edit(CWnd* pParent, int& nMegaRender, int& nFrameRate, int& nWidth, int& nHeight);

    BOOL OnInitDialog() override;
    void Serialize(CArchive& ar) override;

    void FillPresets();
    void UpdateExportSize();
    BOOL LoadUserPresets(LPCTSTR lpszPath);
    BOOL SaveUserPresets(LPCTSTR lpszPath);
    // "usersizes.lib" in the user's Animation folder, unless set before.
    CString GetUserPresetsPath();
    CString GetThumbnailFolder() const;

    // The caller's values.
    int m_nFrameRate = 30;
    int m_nMegaRender = 0;
    int m_nFrameWidth = 640;
    int m_nFrameHeight = 480;

    // The user presets, three lists of the same length.
    CStringArray m_presetNames;
    CStringArray m_presetDescriptions;
    CStringArray m_presetCodes;
    CString m_strPresetName;

    // Where the user presets and the thumbnails are; empty for the usual places.
    CString m_strUserPresetsPath;
    CString m_strThumbnailFolder;

    CAnimSizeWnd m_preview;
    CMultipleSelector m_selector;
    CBlackSlider m_slider;
    CHeadStatic m_headFactor;
    CHeadStatic m_headFrame;
    CHeadStatic m_headPresets;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void ShowNewPresetFields(BOOL bShow);
    void ApplySizeCode(CString code);
    void ReadUserLists(CArchive& ar);

    afx_msg void OnSavePreset();
    afx_msg void OnAddUserPreset();
    afx_msg void OnRemoveUserPreset();
    afx_msg void OnChangeWidth();
    afx_msg void OnChangeHeight();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
