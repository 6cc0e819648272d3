/*
 * Keeps a parsed markup tree for the caption and uses it for both measuring and drawing. The tree
 * is built only when the caption or theme changes; while there is none, the plain label's size and
 * drawing are used.
 */
#include "toolkit/commandbars/CXTPControlMarkupLabel.h"

#include <climits>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/markup/DAVMarkup.h"

IMPLEMENT_SERIAL(CXTPControlMarkupLabel, CXTPControlLabel, 42 | VERSIONABLE_SCHEMA)

CXTPControlMarkupLabel::~CXTPControlMarkupLabel()
{
    DAVMarkupReleaseElement(&m_pMarkupElement);
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

// Element and context are replaced as a pair, the element released first as in the destructor. The
// old pair has to go before the new pointers are stored, or it would leak.
void CXTPControlMarkupLabel::ParseCaption()
{
    DAVMarkupReleaseElement(&m_pMarkupElement);
    DAVMarkupReleaseContext(&m_pMarkupContext);
    m_pMarkupContext = DAVMarkupCreateContext(nullptr, TRUE);
    m_pMarkupElement = DAVMarkupParseText(m_pMarkupContext, GetCaption());
}

void CXTPControlMarkupLabel::OnCaptionChanged()
{
    ParseCaption();
}

void CXTPControlMarkupLabel::OnThemeChanged()
{
    ParseCaption();
}

CFont* CXTPControlMarkupLabel::GetTextFont() const
{
    if (m_pParent == nullptr)
        return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return m_pParent->GetPaintManager()->GetRegularFont();
}

CSize CXTPControlMarkupLabel::GetSize(CDC* pDC)
{
    if (m_pMarkupElement == nullptr)
        return CXTPControlLabel::GetSize(pDC);
    // The default font is set again before each measure and each draw, because the parent's
    // regular font can differ from the one in use at parse time. Measuring needs no real text
    // colour.
    DAVMarkupSetDefaultFont(m_pMarkupContext, static_cast<HFONT>(GetTextFont()->GetSafeHandle()),
                            static_cast<COLORREF>(-1));
    // INT_MAX in both directions leaves the element unconstrained, so this is its natural size.
    return DAVMarkupMeasureElement(m_pMarkupElement, INT_MAX, INT_MAX);
}

void CXTPControlMarkupLabel::Draw(CDC* pDC)
{
    if (m_pMarkupElement == nullptr) {
        CXTPControlLabel::Draw(pDC);
        return;
    }
    // Without a parent there is no paint manager to ask, so the system button text colour is used.
    COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    if (m_pParent != nullptr)
        clrText = m_pParent->GetPaintManager()->GetRectangleTextColor(FALSE, FALSE, GetEnabled(), FALSE, FALSE,
                                                                      m_pParent->GetType(), m_pParent->GetPosition());
    DAVMarkupSetDefaultFont(m_pMarkupContext, static_cast<HFONT>(GetTextFont()->GetSafeHandle()), clrText);
    DAVMarkupRenderElement(m_pMarkupElement, pDC->GetSafeHdc(), &m_rcControl);
}
