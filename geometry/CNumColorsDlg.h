#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "resources/Resource.h"

// The "Color Separation" dialog (template 733): the settings of colour
// reduction, colour tracing and separation into colour plates. The caller
// fills the fields (from its settings) and reads them back after OK; the
// ranges named beside the boxes are advice, not checked.
class CNumColorsDlg : public CDialog
{
public:
    enum { IDD = IDD_COLOR_SEPARATION };

    explicit CNumColorsDlg(CWnd* pParent = nullptr);

    UINT m_colors;
    int m_layerMode;
    int m_noiseFilter;
    int m_noiseWindow;
    int m_despeckle;
    int m_fidelity;
    int m_blackOnTop;
    int m_fidelityDisabled;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
