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
        kIdLayered = IDC_RECORD_SETTINGS_LAYERED,
        kIdRateChoice = IDC_RECORD_SETTINGS_RATE_CHOICE,
        kIdStartKey = IDC_RECORD_SETTINGS_START_KEY,
        kIdStopKey = IDC_RECORD_SETTINGS_STOP_KEY,
        kIdCaptureRate = IDC_RECORD_SETTINGS_CAPTURE_RATE,
        kIdHeadRate = IDC_RECORD_SETTINGS_HEAD_RATE,
        kIdHeadOptions = IDC_RECORD_SETTINGS_HEAD_OPTIONS,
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
