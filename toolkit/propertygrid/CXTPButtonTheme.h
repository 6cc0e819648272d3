#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/propertygrid/CXTPControlTheme.h"

class CDC;
class CXTPButton;
class CXTPWinThemeWrapper;

// Draws every kind of CXTPButton: push buttons with image, caption and
// drop-down arrow, check boxes, radio buttons and group boxes, with their
// focus rectangles. This base is the classic look, drawn through the
// system's "BUTTON" visual style when the button allows it; the other looks
// derive from it. A theme keeps no window state: every call reads the
// button's state afresh. Colours refresh into their standard values only,
// so custom colours an owner set survive.
class CXTPButtonTheme : public CXTPControlTheme
{
public:
    // Parts of GetPartRect.
    enum {
        xtpPartCheckGlyph = 1,
        xtpPartRadioGlyph,
        xtpPartCheckLabel,
        xtpPartRadioLabel,
        xtpPartGroupCaption,
        xtpPartGroupFrame,
        xtpPartPushContent
    };

    CXTPButtonTheme();
    ~CXTPButtonTheme() override;

    virtual void DrawFace(CDC* pDC, CXTPButton* pButton);
    virtual void DrawFocusFrame(CDC* pDC, CXTPButton* pButton);
    virtual void DrawButton(CDC* pDC, CXTPButton* pButton);
    virtual void DrawStyledFace(CDC* pDC, CXTPButton* pButton);
    virtual void RefreshMetrics(CXTPButton* pButton);
    virtual void DrawCaption(CDC* pDC, CXTPButton* pButton);
    virtual void DrawFaceImage(CDC* pDC, CXTPButton* pButton);
    virtual void DrawDropDownMark(CDC* pDC, CXTPButton* pButton);
    virtual COLORREF GetCaptionColor(CXTPButton* pButton);
    virtual void DrawCheckGlyph(CDC* pDC, CXTPButton* pButton);
    virtual void DrawRadioGlyph(CDC* pDC, CXTPButton* pButton);
    virtual void DrawGroupFrame(CDC* pDC, CXTPButton* pButton);

    CRect GetPartRect(CDC* pDC, CXTPButton* pButton, int nPart);
    // Caption rectangle and format and image rectangle of a push button;
    // every output is optional.
    void LayoutFace(CDC* pDC, CXTPButton* pButton, CRect* pCaptionRect, UINT* pFormat, CRect* pImageRect);
    void DrawLabel(CDC* pDC, CXTPButton* pButton);
    BOOL IsStyleDrawn(const CXTPButton* pButton) const;
    // An anti-aliased disc filling rc, edge pixels blended with what lies beneath.
    static void DrawSmoothDisc(CDC* pDC, const CRect& rc, COLORREF clrEdge, COLORREF clrFill);

    CXTPWinThemeWrapper* GetVisualStyle() const { return m_pVisualStyle; }
    BOOL IsPushedOffset() const { return m_bPushedOffset; }
    int GetFocusInset() const { return m_nFocusInset; }

    CXTPPaintManagerColor m_crTextDisabled;
    CXTPPaintManagerColor m_crLightEdge; // the hot border in the derived looks
    CXTPPaintManagerColor m_crShadow; // the normal border in the derived looks
    CXTPPaintManagerColor m_crHighlight;
    CXTPPaintManagerColor m_crDarkShadow;
    CXTPPaintManagerColor m_crBack;
    CXTPPaintManagerColor m_crText;
    CXTPPaintManagerColor m_crTextCheck;

protected:
    // Button states as the looks read them.
    static BOOL IsPressed(CXTPButton* pButton);
    static BOOL IsChecked(CXTPButton* pButton);
    static BOOL IsEnabled(CXTPButton* pButton);
    static BOOL IsDefault(CXTPButton* pButton);
    static BOOL IsCheckKind(UINT nKind);
    static BOOL IsRadioKind(UINT nKind);
    // The early exits of every background: a flat button at rest gets none,
    // and the visual style draws when it may. TRUE when the background is done.
    BOOL DrawFaceEarlyExit(CDC* pDC, CXTPButton* pButton);
    // Fill, then a one-pixel frame.
    static void FillFramed(CDC* pDC, CRect rc, COLORREF clrBack, COLORREF clrBorder);
    // The offset of caption, image and arrow while pressed or checked.
    CSize PushedShift(CXTPButton* pButton) const;
    void PaintCaption(CDC* pDC, CXTPButton* pButton, CSize szShift);
    void PaintFaceImage(CDC* pDC, CXTPButton* pButton, CSize szShift);
    // The square of the arrow; empty for drop-down styles without one.
    CRect GetDropDownRect(CXTPButton* pButton, CSize szShift, CRect* pArea);
    void PaintDropDownGlyph(CDC* pDC, CXTPButton* pButton, const CRect& rcSquare, COLORREF clrGlyph);
    // The check mark of the flat looks (glyph 45, mirrored on a right-to-left DC).
    static void DrawCheckMark(CDC* pDC, const CRect& rc, COLORREF clr);
    // The dot of a checked radio button.
    static CRect GetRadioDotRect(const CRect& rcGlyph);
    // Clips the group caption (when there is one) out of the frame.
    void ExcludeGroupCaption(CDC* pDC, CXTPButton* pButton);
    // A check box or radio button glyph: the visual style's part by state,
    // else the classic frame control.
    void DrawStateGlyph(CDC* pDC, CXTPButton* pButton, BOOL bRadio);
    // The height of a space in the DC's font.
    static int GetSpaceHeight(CDC* pDC);

    CXTPWinThemeWrapper* m_pVisualStyle;
    BOOL m_bPushedOffset = TRUE;
    int m_nFocusInset;
    BOOL m_bFlatGlyphs = FALSE;
    int m_nReserved = 0;
    int m_cxBorder;
    int m_cyBorder;
    int m_cyEdge;
    int m_cxEdge;
};
