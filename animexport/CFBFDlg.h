#pragma once
#include "controls/CHeadStatic.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

// "FBF Animation File": the playback settings of an object that shows a
// frame-by-frame file, and the button that asks for a copy of the file in
// the per-user cache.
class CFBFDlg : public CDialogEx
{
public:
    enum { IDD = IDD_FBF_OBJECT };
    enum {
        kIdExternalFile = IDC_FBF_EXTERNAL_FILE,
        kIdInternalId = IDC_FBF_INTERNAL_ID,
        kIdLoop = IDC_FBF_LOOP,
        kIdReverse = IDC_FBF_REVERSE,
        kIdRepeating = IDC_FBF_REPEATING,
        kIdStretch = IDC_FBF_STRETCH,
        kIdPremultiplied = IDC_FBF_PREMULTIPLIED,
        kIdNormal = IDC_FBF_NORMAL,
        kIdSpeed = IDC_FBF_SPEED,
        kIdFrames = IDC_FBF_FRAMES,
        kIdFileFrameRate = IDC_FBF_FILE_FRAME_RATE,
        kIdCopy = IDC_FBF_COPY,
        kIdHeadBlending = IDC_FBF_HEAD_BLENDING,
        kIdHeadPlayback = IDC_FBF_HEAD_PLAYBACK,
        kIdHeadDisplay = IDC_FBF_HEAD_DISPLAY,
    };

    explicit CFBFDlg(CWnd* parent = nullptr);

    int m_copyRequested = 0;
    CString m_externalFile;
    int m_internalId = 0;
    int m_loop = 0;
    int m_reverse = 0;
    // 0 repeating pattern, 1 stretched to the object's size.
    int m_display = 0;
    // 0 pre-multiplied, 1 normal.
    int m_blending = 0;
    float m_speed = 0;
    int m_frames = 0;
    int m_fileFrameRate = 0;
    CHeadStatic m_headBlending;
    CHeadStatic m_headPlayback;
    CHeadStatic m_headDisplay;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnCopyToMyDocuments();
    DECLARE_MESSAGE_MAP()
};
