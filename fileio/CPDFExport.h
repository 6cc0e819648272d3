#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// "PDF Properties": the page width, height and margin in inches (kept in the
// profile section "PDFExport" as hundredths), a preset list of paper sizes,
// the orientation (0 Auto, 1 Portrait, 2 Landscape) and the number of pages,
// which the caller fills.
class CPDFExport : public CDialog
{
public:
    enum {
        IDD = IDD_PDF_PROPERTIES,
        IDC_PRESET = IDC_PDF_PROPERTIES_PRESET,
        IDC_ORIENTATION = IDC_PDF_PROPERTIES_ORIENTATION,
        IDC_PAGES = IDC_PDF_PROPERTIES_PAGES,
        IDC_WIDTH = IDC_PDF_PROPERTIES_WIDTH,
        IDC_HEIGHT = IDC_PDF_PROPERTIES_HEIGHT,
        IDC_MARGIN = IDC_PDF_PROPERTIES_MARGIN
    };

    explicit CPDFExport(CWnd* pParent = nullptr);

    double m_width;
    double m_height;
    double m_margin;
    int m_preset;
    int m_orientation;
    int m_pages;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChangePreset();
    DECLARE_MESSAGE_MAP()
};
