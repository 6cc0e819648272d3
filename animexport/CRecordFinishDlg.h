#pragma once
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CProgressCtrl.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

class CBlockStorage;
class CISImageEx;

// "Create FBF Animation File": writes the screen recorder's JPEG frames into
// a frame-by-frame file. A frame that repeats the last kept one becomes a
// small "RefTo" record pointing at it, and with reference frames on every
// frame is repeated so that the file plays at the project's rate. The
// recorded files are deleted once the file is written.
class CRecordFinishDlg : public CDialogEx
{
public:
    enum { IDD = IDD_RECORD_FINISH };
    enum {
        kIdRemoveRedundant = IDC_RECORD_FINISH_REMOVE_REDUNDANT,
        kIdAddReferences = IDC_RECORD_FINISH_ADD_REFERENCES,
        kIdStatus = IDC_RECORD_FINISH_STATUS,
        kIdCaptureRate = IDC_RECORD_FINISH_CAPTURE_RATE,
        kIdProjectRate = IDC_RECORD_FINISH_PROJECT_RATE,
        kIdFrameCount = IDC_RECORD_FINISH_FRAME_COUNT,
        kIdProgress = IDC_RECORD_FINISH_PROGRESS,
    };

    explicit CRecordFinishDlg(CWnd* parent = nullptr);

    // Asks for the file and writes it: TRUE when it was written.
    BOOL SaveFBF();
    // Writes the frames into a store created at the path: FALSE when the
    // store could not be created (nothing written then).
    BOOL WriteFrames(const CString& path);
    static CString FormatByteSize(UINT32 bytes);
    // Deletes the recorder's frame files from a folder (the per-user Recording one when empty).
    static void DeleteRecordedFrames(const CString& folder = CString());

    CStringArray m_frames;
    CString m_resultPath;
    int m_projectRate = 0;
    int m_busy = 0;
    int m_captureRate = 0;
    CProgressCtrl m_progress;
    int m_addReferences = 1;
    int m_removeRedundant = 1;
    int m_projectRateShown = 0;
    int m_frameCountShown = 0;
    // The recording folder the frames came from; the per-user one when empty.
    CString m_frameFolder;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void SetBusy(BOOL busy);
};
