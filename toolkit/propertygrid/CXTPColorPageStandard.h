#pragma once
#include "platform/classlib/CPropertyPage.h"
#include "toolkit/propertygrid/CXTPColorHex.h"

class CXTPColorDialog;

// The colour dialog's "Standard" page: the hexagon chart, kept in step
// with the sheet's new colour.
class CXTPColorPageStandard : public CPropertyPage
{
    DECLARE_DYNAMIC(CXTPColorPageStandard)
public:
    explicit CXTPColorPageStandard(CXTPColorDialog* pParentSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CXTPColorHex& GetChart() { return m_wndHex; }

protected:
    afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorDblClick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CXTPColorHex m_wndHex;
    CXTPColorDialog* m_pParentSheet;
};
