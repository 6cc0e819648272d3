#pragma once
#include "controls/CHeadStatic.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

// "Recorder Settings": the capture rate as a part of the project's frame
// rate, the start/pause and stop hot keys typed as key names, and the
// layered-windows option.
class CRecordSettingsDlg : public CDialogEx
{
public:
    enum { IDD = IDD_RECORD_SETTINGS };
    enum {
        kIdLayered = 1013,
        kIdRateChoice = 1023,
        kIdStartKey = 1028,
        kIdStopKey = 1029,
        kIdCaptureRate = 1030,
        kIdHeadRate = 1239,
        kIdHeadOptions = 1240,
    };

    CRecordSettingsDlg(int projectRate, int divisor, int layered, int startKey, int stopKey, CWnd* parent = nullptr);

    // A typed key name as a virtual-key code, 0 when it names none.
    static int ParseKeyName(const CString& text);
    // The name a key code is shown with.
    static CString FormatKeyName(int code);

    int m_divisor;
    int m_projectRate;
    int m_startKey;
    int m_stopKey;
    int m_layered;
    int m_captureRate = 0;
    int m_rateChoice = 0;
    CString m_startKeyText;
    CString m_stopKeyText;
    CHeadStatic m_headRate;
    CHeadStatic m_headOptions;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRateChoiceChanged();
    DECLARE_MESSAGE_MAP()
};
