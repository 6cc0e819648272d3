#pragma once
#include <windows.h>

#include "platform/classlib/CEdit.h"
#include "platform/classlib/CPropertySheet.h"
#include "toolkit/propertygrid/CXTPEyeDropper.h"

class CDC;
class CXTPColorPageCustom;
class CXTPColorPageStandard;

// The modal "Colors" sheet in which the user picks one colour: the
// Standard page (hexagon chart) and the Custom page (hue and saturation
// field, luminance bar, number boxes), OK and Cancel in a column right of
// the pages, optionally a read-only hex box, the swatches of the new and
// the current colour, and optionally an eye dropper. The sheet keeps the
// new colour: pages and dropper report to it, and it passes changes on to
// the pages (0x2742, lParam the sheet). After OK the caller reads GetColor.
class CXTPColorDialog : public CPropertySheet
{
    DECLARE_DYNAMIC(CXTPColorDialog)
public:
    // Option bits.
    enum : DWORD { xtpColorDlgHexEdit = 0x100, xtpColorDlg3DFrame = 0x200, xtpColorDlgEyeDropper = 0x400 };
    // A colour changed on a page, the chart, the field or the bar, or in the sheet.
    static constexpr UINT kMsgColorChanged = 0x2742;
    // A double click on a colour: the dialog ends with OK.
    static constexpr UINT kMsgColorDblClick = 0x274A;
    static constexpr UINT kHexEditId = 101;
    static constexpr UINT kEyeDropperId = 1203;
    // The pages' template size in dialog units.
    static constexpr int kPageWidthDlu = 147;
    static constexpr int kPageHeightDlu = 161;

    CXTPColorDialog(COLORREF clrNew, COLORREF clrCurrent, DWORD dwOptions = 0, CWnd* pParentWnd = nullptr);
    ~CXTPColorDialog() override;

    INT_PTR DoModal() override;

    // With bNotify every page moves to the colour.
    void SetNewColor(COLORREF clr, BOOL bNotify);
    COLORREF GetColor() const { return m_clrNew; }
    COLORREF GetCurrentColor() const { return m_clrCurrent; }
    DWORD GetOptions() const { return m_dwOptions; }
    // Puts a page into the tab control's display area.
    void FitPage(CPropertyPage* pPage);
    // Ends the dialog as OK (from a double click on a page).
    void EndWithOK();

    CXTPColorPageStandard* GetStandardPage() const { return m_pPageStandard; }
    CXTPColorPageCustom* GetCustomPage() const { return m_pPageCustom; }
    CEdit& GetHexEdit() { return m_wndHexEdit; }
    CXTPEyeDropper& GetEyeDropper() { return m_wndEyeDropper; }
    // Swatch halves in client coordinates (valid once the sheet is laid out).
    CRect GetNewColorRect() const { return m_rcNewColor; }
    CRect GetCurrentColorRect() const { return m_rcCurrentColor; }
    // "#RRGGBB".
    static CString FormatHex(COLORREF clr);

protected:
    void Layout();
    // The swatch area and its two halves.
    CRect CalcSwatchArea();
    void PaintSwatches(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnInitDialogMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEyeDropperDragging(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEyeDropperPicked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwOptions;
    CEdit m_wndHexEdit;
    CXTPEyeDropper m_wndEyeDropper;
    CRect m_rcNewColor;
    CRect m_rcCurrentColor;
    COLORREF m_clrNew;
    COLORREF m_clrCurrent;
    int m_nTextHeight = 0;
    int m_nMargin = 0;
    CXTPColorPageStandard* m_pPageStandard = nullptr;
    CXTPColorPageCustom* m_pPageCustom = nullptr;
    BOOL m_bEndWithOK = FALSE;
};
