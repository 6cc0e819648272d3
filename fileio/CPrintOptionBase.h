#pragma once
#include "fileio/CPrintPrvWnd.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

class CDIBSection;

// What the two print option dialogs share: the layout they edit, the facts
// of the default printer, the canvas, the page preview and the correction of
// typed values. The caller fills the public values, runs the dialog and reads
// them back after the first button.
class CPrintOptionBase : public CDialog
{
public:
    CPrintOptionBase(UINT nIDTemplate, CWnd* pParent);

    // The printable page in inches; false unless the printer and canvas
    // values allow any size to be computed.
    bool PageSize(double& width, double& height) const;

    CDIBSection* m_pPicture; // may be null
    int m_nMode; // -1 selects no layout
    int m_nDpi;
    double m_width; // inches
    double m_height;
    int m_nCanvasWidth;
    int m_nCanvasHeight;

    int m_nResX; // printable pixels of the default printer
    int m_nResY;
    int m_nPixelsX; // its pixels per inch
    int m_nPixelsY;
    int m_nOrientation; // 1 portrait, 2 landscape
    CString m_printerName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The caller's values come back: only Set or Print hand values over.
    void OnCancel() override;
    // Fills the printer values; a test replaces it.
    virtual void ReadPrinterInfo();
    virtual void UpdateSizes() = 0;
    virtual void EnableControls() = 0;

    // The layout from the controls and back; the edits' change handlers do
    // not run while the values are written.
    virtual void ReadControls();
    virtual void WriteControls();
    void SetItemText(int id, const CString& text);
    void ShowWarning(bool show);
    void CopyToPreview();

    afx_msg void OnLayoutMode();
    afx_msg void OnChangeDpi();
    afx_msg void OnChangeWidth();
    afx_msg void OnChangeHeight();
    DECLARE_MESSAGE_MAP()

    CPrintPrvWnd m_preview;
    bool m_bWriting;
    int m_nCallerMode = -1;
    int m_nCallerDpi = 0;
    double m_callerWidth = 0.0;
    double m_callerHeight = 0.0;

private:
    void CorrectSize(int id, double& value);
};
