#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// The Mega Render options: the whole-number magnification (index + 2, "2 x"
// to "10 x"), the final size it gives, and whether texture fills and
// transparency textures grow with it for all objects, for none, or for the
// objects whose labels are listed one a line. The caller fills the members
// before the page opens and reads them back after Proceed.
class CMegaresizeDlg : public CDialog
{
public:
    enum {
        IDD = IDD_MEGARESIZE,
        IDC_FACTOR = IDC_MEGARESIZE_FACTOR,
        IDC_TEXTURE_ORIGINAL = IDC_MEGARESIZE_TEXTURE_ORIGINAL,
        IDC_TEXTURE_ALL = IDC_MEGARESIZE_TEXTURE_ALL,
        IDC_TEXTURE_LABELS = IDC_MEGARESIZE_TEXTURE_LABELS,
        IDC_TRANSP_ORIGINAL = IDC_MEGARESIZE_TRANSP_ORIGINAL,
        IDC_TRANSP_ALL = IDC_MEGARESIZE_TRANSP_ALL,
        IDC_TRANSP_LABELS = IDC_MEGARESIZE_TRANSP_LABELS,
        IDC_TEXTURE_NAMES = IDC_MEGARESIZE_TEXTURE_NAMES,
        IDC_TRANSP_NAMES = IDC_MEGARESIZE_TRANSP_NAMES,
        IDC_FINAL_SIZE = IDC_MEGARESIZE_FINAL_SIZE
    };

    explicit CMegaresizeDlg(CWnd* pParent = nullptr);

    // The page as a modeless child of the parent.
    using CDialog::Create;
    BOOL Create(CWnd* pParent);
    // "%d x %d" of the magnified canvas.
    CString FinalSizeText() const;

    int m_nMagnification;
    int m_nTextureMode; // 0 original, 1 all objects, 2 the labelled ones; -1 none chosen
    int m_nTranspMode;
    CString m_strTextureNames;
    CString m_strTranspNames;
    int m_nCanvasWidth;
    int m_nCanvasHeight;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnFactorChange();
    afx_msg void OnModeClick();
    void EnableNameEdits();
    DECLARE_MESSAGE_MAP()
};
