/*
 * Draws a flat button whose colours come from the style's INI section, with built-in values as
 * fallback. RefreshMetrics calls LoadStyleColors, which fills the colour fields from one table;
 * GetButtonColor and DrawButtonArrow then choose among them by state. The frame comes from the
 * inherited DrawEdges, which reads the same border fields.
 */
#include "toolkit/propertygrid/CXTPComboBoxThemeOffice2013.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPComboBoxThemeOffice2013::LoadStyleColors(CXTPComboBox* pCombo, int nDefaults)
{
    // Goes straight to the root theme class for the button width and the colours without a key,
    // skipping the system-theme palettes of the classes between.
    CXTPComboBoxTheme::RefreshMetrics(pCombo);
    using Slot = CXTPPaintManagerColor CXTPComboBoxThemeOffice2013::*;
    // A row ties an INI key to the colour field it fills and to one fallback for each look.
    struct StyleColor
    {
        LPCWSTR lpszKey;
        Slot slot;
        COLORREF clrDefault[2]; // Office 2013, Visual Studio 2015
    };
    // The rows hold member pointers rather than addresses, so one static table serves every
    // instance. The column order must match the xtpDefaults enum: without a style, Border becomes
    // RGB(171, 171, 171) for index 0 and RGB(204, 206, 219) for index 1. A further colour needs
    // only a new row.
    static const StyleColor kColors[] = {
        {L"Back", &CXTPComboBoxThemeOffice2013::m_crBack, {RGB(255, 255, 255), RGB(246, 246, 246)}},
        {L"BackHilite", &CXTPComboBoxThemeOffice2013::m_crBackHighlight, {RGB(136, 195, 255), RGB(51, 153, 255)}},
        {L"Text", &CXTPComboBoxThemeOffice2013::m_crText, {RGB(68, 68, 68), RGB(30, 30, 30)}},
        {L"TextHilite", &CXTPComboBoxThemeOffice2013::m_crTextHighlight, {RGB(0, 0, 0), RGB(255, 255, 255)}},
        {L"TextDisabled", &CXTPComboBoxThemeOffice2013::m_crTextDisabled, {RGB(152, 152, 152), RGB(162, 164, 165)}},
        {L"Border", &CXTPComboBoxThemeOffice2013::m_crBorder, {RGB(171, 171, 171), RGB(204, 206, 219)}},
        {L"BorderHilite", &CXTPComboBoxThemeOffice2013::m_crBorderHot, {RGB(163, 189, 227), RGB(0, 122, 204)}},
        {L"BorderDisabled", &CXTPComboBoxThemeOffice2013::m_crBorderDisabled, {RGB(225, 225, 225), RGB(204, 206, 219)}},
        {L"Button", &CXTPComboBoxThemeOffice2013::m_crButton, {RGB(255, 255, 255), RGB(255, 255, 255)}},
        {L"ButtonHilite", &CXTPComboBoxThemeOffice2013::m_crButtonHot, {RGB(213, 225, 242), RGB(201, 222, 245)}},
        {L"ButtonPushed", &CXTPComboBoxThemeOffice2013::m_crButtonPushed, {RGB(163, 189, 227), RGB(0, 122, 204)}},
        {L"ButtonDisabled", &CXTPComboBoxThemeOffice2013::m_crButtonDisabled, {RGB(253, 253, 253), RGB(238, 238, 242)}},
        {L"Arrow", &CXTPComboBoxThemeOffice2013::m_crArrow, {RGB(119, 119, 119), RGB(113, 113, 113)}},
        {L"ArrowHilite", &CXTPComboBoxThemeOffice2013::m_crArrowHot, {RGB(68, 68, 68), RGB(30, 30, 30)}},
        {L"ArrowPushed", &CXTPComboBoxThemeOffice2013::m_crArrowPushed, {RGB(68, 68, 68), RGB(255, 255, 255)}},
        {L"ArrowDisabled", &CXTPComboBoxThemeOffice2013::m_crArrowDisabled, {RGB(198, 198, 198), RGB(204, 206, 219)}},
    };
    for (const StyleColor& color : kColors)
        (this->*color.slot)
            .SetStandardValue(DAVIniColor(L"Controls.ComboBox", color.lpszKey, color.clrDefault[nDefaults]));
    // The table has no key for the disabled background, so it follows the normal one. This has to
    // wait until the loop has loaded m_crBack.
    m_crBackDisabled.SetStandardValue(m_crBack);
    // The gradients are derived from the loaded button colours, so they agree with the flat fields
    // whatever the style supplies.
    m_grcButton.SetStandardValue(static_cast<COLORREF>(m_crButton));
    m_grcButtonHot.SetStandardValue(static_cast<COLORREF>(m_crButtonHot));
    m_grcButtonPushed.SetStandardValue(static_cast<COLORREF>(m_crButtonPushed));
    // The base call already built a brush, but from the system window colour; it has to be rebuilt
    // now that m_crBack has changed.
    UpdateBrush();
}

void CXTPComboBoxThemeOffice2013::RefreshMetrics(CXTPComboBox* pCombo)
{
    LoadStyleColors(pCombo, xtpDefaultsOffice2013);
}

COLORREF CXTPComboBoxThemeOffice2013::GetButtonColor(CXTPComboBox* pCombo) const
{
    // Disabled is tested first, so a disabled combo never shows its pushed or hot colour.
    if (!IsEnabled(pCombo))
        return m_crButtonDisabled;
    if (IsDropped(pCombo))
        return m_crButtonPushed;
    return IsHighlighted(pCombo) ? m_crButtonHot : m_crButton;
}

void CXTPComboBoxThemeOffice2013::DrawButtonFace(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    pDC->FillSolidRect(rcButton, GetButtonColor(pCombo));
    // The separator appears only on an enabled button that is hot, focused or dropped; an idle or
    // disabled one has just the plain face.
    if (IsEnabled(pCombo) && (IsHighlighted(pCombo) || IsDropped(pCombo)))
        pDC->FillSolidRect(rcButton.left, rcButton.top, DAVGetDpiHelper()->ScaleX(1), rcButton.Height(), m_crBorderHot);
}

void CXTPComboBoxThemeOffice2013::DrawButtonArrow(CDC* pDC, CXTPComboBox* pCombo, CRect rcButton)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    rcButton.DeflateRect(pDpi->ScaleX(1), pDpi->ScaleY(1));
    // Shifts the arrow's area to the right without resizing it: at 100% scaling a button from 85
    // to 99 is deflated to 86 to 98 and ends up at 87 to 99.
    rcButton.OffsetRect(pDpi->ScaleX(1), 0);
    COLORREF clrArrow = m_crArrow;
    if (!IsEnabled(pCombo))
        clrArrow = m_crArrowDisabled;
    else if (IsDropped(pCombo))
        clrArrow = m_crArrowPushed;
    else if (IsHighlighted(pCombo))
        clrArrow = m_crArrowHot;
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTriangleDown, rcButton, clrArrow);
}
