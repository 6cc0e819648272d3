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
        kIdExternalFile = 1030,
        kIdInternalId = 1028,
        kIdLoop = 1013,
        kIdReverse = 1014,
        kIdRepeating = 1057,
        kIdStretch = 1044,
        kIdPremultiplied = 1055,
        kIdNormal = 1056,
        kIdSpeed = 1031,
        kIdFrames = 1029,
        kIdFileFrameRate = 1032,
        kIdCopy = 1048,
        kIdHeadBlending = 1239,
        kIdHeadPlayback = 1240,
        kIdHeadDisplay = 1246,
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
