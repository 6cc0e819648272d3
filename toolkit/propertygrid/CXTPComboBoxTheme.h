#pragma once
#include <windows.h>

#include "platform/classlib/CBrush.h"
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"
#include "toolkit/propertygrid/CXTPControlTheme.h"

class CDC;
class CXTPComboBox;
class CXTPWinThemeWrapper;

// Draws the frame and the drop-down button of a CXTPComboBox over what the
// system painted (the system keeps the text part and the list), and gives
// the colours of its edit and list. This base is frame-less: it paints the
// system's 3-D frame and button away in the parent's background and draws
// only the arrow; the looks derive from it. Combo-box themes keep theme id 0.
class CXTPComboBoxTheme : public CXTPControlTheme
{
public:
    CXTPComboBoxTheme();
    ~CXTPComboBoxTheme() override;

    virtual void FillRectangle(HDC hDC, int x, int y, int cx, int cy, HBRUSH hBrush);
    // Bands of nWidth (DPI-scaled) along the four edges of rc.
    virtual void FillEdgeBands(HDC hDC, const CRect& rc, int nWidth, HBRUSH hBrush);
    // TRUE when it drew.
    virtual BOOL DrawCombo(CDC* pDC, CXTPComboBox* pCombo);
    virtual void DrawEdges(CDC* pDC, CXTPComboBox* pCombo);
    virtual void DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton);
    virtual void DrawButtonArrow(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton);
    virtual void RefreshMetrics(CXTPComboBox* pCombo);

    int GetButtonWidth() const { return m_nButtonWidth; }
    HBRUSH GetBackBrush() const { return static_cast<HBRUSH>(m_brBack.m_hObject); }
    CXTPWinThemeWrapper* GetVisualStyle() const { return m_pVisualStyle; }
    // The button's rectangle inside the client area (right, or left with WS_EX_RIGHT).
    CRect GetButtonRect(CXTPComboBox* pCombo) const;

    CXTPPaintManagerColor m_crBorderDisabled;
    CXTPPaintManagerColor m_crBorderHot;
    CXTPPaintManagerColor m_crBorder;
    CXTPPaintManagerColor m_crButtonPushed;
    CXTPPaintManagerColor m_crButtonHot;
    CXTPPaintManagerColor m_crButton;
    CXTPPaintManagerColor m_crArrowPushed;
    CXTPPaintManagerColor m_crArrowHot;
    CXTPPaintManagerColor m_crArrow;
    CXTPPaintManagerColor m_crBack;
    CXTPPaintManagerColor m_crBackDisabled;
    CXTPPaintManagerColor m_crBackHighlight;
    CXTPPaintManagerColor m_crText;
    CXTPPaintManagerColor m_crTextDisabled;
    CXTPPaintManagerColor m_crTextHighlight;
    CXTPPaintManagerColorGradient m_grcButton;
    CXTPPaintManagerColorGradient m_grcButtonHot;
    CXTPPaintManagerColorGradient m_grcButtonPushed;

protected:
    static BOOL IsEnabled(CXTPComboBox* pCombo);
    static BOOL IsDropped(CXTPComboBox* pCombo);
    // Hot or focused: focus draws as hot.
    static BOOL IsHighlighted(CXTPComboBox* pCombo);
    // The frame colour of the flat looks: entry 16 disabled, else hot or plain border.
    COLORREF GetFrameColor(CXTPComboBox* pCombo) const;
    // The flat looks' edges: the background ring, then a one-pixel frame.
    void DrawFramedEdges(CDC* pDC, CXTPComboBox* pCombo);
    void UpdateBrush();

    int m_nButtonWidth;
    CBrush m_brBack;
    CXTPWinThemeWrapper* m_pVisualStyle;
};
