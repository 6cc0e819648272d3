#pragma once
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CPropertyPage.h"
#include "platform/classlib/CSpinButtonCtrl.h"
#include "toolkit/propertygrid/CXTPColorLum.h"
#include "toolkit/propertygrid/CXTPColorWnd.h"

class CXTPColorDialog;

// HSL bytes of a colour (each 0..255, truncated): luminance, saturation, hue.
void DAVColorToHsl(COLORREF clr, int& nLum, int& nSat, int& nHue);

// The colour dialog's "Custom" page: the hue/saturation field, the
// luminance bar and six number boxes (hue, saturation, luminance, red,
// green, blue, each 0..255) kept in step with each other and the sheet.
// A typed value outside 0..255 is refused with the framework's range
// message and the earlier values stay in use.
class CXTPColorPageCustom : public CPropertyPage
{
    DECLARE_DYNAMIC(CXTPColorPageCustom)
public:
    explicit CXTPColorPageCustom(CXTPColorDialog* pParentSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    CXTPColorWnd& GetField() { return m_wndColorWnd; }
    CXTPColorLum& GetLumBar() { return m_wndLum; }
    int GetRed() const { return m_nRed; }
    int GetGreen() const { return m_nGreen; }
    int GetBlue() const { return m_nBlue; }
    int GetHue() const { return m_nHue; }
    int GetSat() const { return m_nSat; }
    int GetLum() const { return m_nLum; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The boxes show the values.
    void RefreshBoxes();
    // Field and bar (and the hue, saturation and luminance values) to a colour.
    void ShowHsl(COLORREF clr);
    // The red, green and blue values and boxes to a colour.
    void ShowRgb(COLORREF clr);
    // A colour to the sheet (where it differs) and to the red, green and blue values.
    void CommitColor(COLORREF clr);
    // Moves field and bar to a colour from the sheet or the boxes, and the
    // values with them; bFromSheet keeps the sheet as it is.
    void TakeColor(COLORREF clr, BOOL bFromSheet);
    // After hue, saturation or luminance changed: the colour to the sheet
    // and the red, green and blue values.
    void CommitHsl();
    // Reads every box; FALSE (values unchanged) when one is refused.
    BOOL ReadBoxes();

    afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChangeRgb();
    afx_msg void OnChangeHue();
    afx_msg void OnChangeSat();
    afx_msg void OnChangeLum();
    DECLARE_MESSAGE_MAP()

    CXTPColorWnd m_wndColorWnd;
    CXTPColorLum m_wndLum;
    CSpinButtonCtrl m_wndSpin[6];
    CEdit m_wndEdit[6];
    int m_nRed = 0;
    int m_nBlue = 0;
    int m_nGreen = 0;
    int m_nHue = 0;
    int m_nLum = 0;
    int m_nSat = 0;
    CXTPColorDialog* m_pParentSheet;
    BOOL m_bUpdating = FALSE;
};
