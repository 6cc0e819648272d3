#pragma once
#include "objects/CNPRPreset.h"
#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"

// The global paint style as a preset file (".prs" of the NPR library's
// "Presets" folder). Only the record is used: the window is never opened.
class CNPRDlg : public CDialog
{
public:
    enum { IDD = 459 };

    explicit CNPRDlg(CWnd* pParent = nullptr);

    // The class library's archive of the record, no header. A record whose
    // first int is 0 ends there; after the relative intensity comes 255 and
    // the colour source, or -1 in older files that derive it from the pen
    // colour. Writing always writes everything.
    void Serialize(CArchive& ar) override;
    // With load: reads the file into the record and returns TRUE, or FALSE
    // (record unchanged) when it cannot be opened. A cut or damaged file
    // keeps what was read before the damage and still counts as loaded.
    // Without load: creates or truncates the file and writes the record.
    BOOL LoadPreset(BOOL load, const CString& path);

    CNPRPreset m_preset;
};
