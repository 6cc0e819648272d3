#pragma once
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CString.h"

// The system's print and print-setup dialogs, and the printer context made
// from the choice.
class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override = default;

    INT_PTR DoModal() override;
    // The default printer without showing anything.
    BOOL GetDefaults();
    HDC CreatePrinterDC();
    static HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode);
    HDC GetPrinterDC() const { return m_pd.hDC; }

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The printer settings; valid as long as m_pd.hDevMode lives.
    LPDEVMODEW GetDevMode() const;
    int GetCopies() const;
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    PRINTDLGW m_pd;
};
