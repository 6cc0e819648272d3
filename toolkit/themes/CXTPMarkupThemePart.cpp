/*
 * Turns a zipped markup document into an element tree, then lets callers measure, draw, retitle
 * and recolour it. LoadPart unzips the item, widens its text to UTF-16, parses it and keeps the
 * result in m_pElement, which the other methods work on. The setters find an element by name
 * through FindNamed and replace property values in the tree itself. Their changes therefore last
 * until the tree is replaced or released, and have to be made again after another LoadPart.
 */
#include "toolkit/themes/CXTPMarkupThemePart.h"

#include <vector>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/markup/CXTPMarkupBorder.h"
#include "toolkit/markup/CXTPMarkupCanvas.h"
#include "toolkit/markup/CXTPMarkupShape.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTextBlock.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/CXTPMarkupUIElementCollection.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// Parts are small documents; a larger recorded size means a damaged archive.
constexpr DWORD kMaxPartSize = 16 * 1024 * 1024;

// The element of that exact name when it is of the wanted type, else null.
template <class T>
T* FindNamed(CXTPMarkupUIElement* pRoot, LPCWSTR lpszName)
{
    // The setters pass m_pElement here unchecked, so this test is what turns them into no-ops on
    // an empty part.
    if (pRoot == nullptr)
        return nullptr;
    return static_cast<T*>(MarkupDynamicCast(T::s_pMarkupType, pRoot->FindName(lpszName)));
}

} // namespace

CXTPMarkupThemePart::~CXTPMarkupThemePart()
{
    ReleaseElement();
}

void CXTPMarkupThemePart::ReleaseElement()
{
    DAVMarkupReleaseElement(&m_pElement);
}

BOOL CXTPMarkupThemePart::LoadPart(HZIP hZip, LPCWSTR lpszPartName, CXTPMarkupContext* pContext)
{
    int nIndex = -1;
    DAV_ZIP_ENTRY entry = {};
    // The size limit is tested before the buffer is allocated. A return here happens before the
    // release below, so a failed lookup leaves the earlier tree in place.
    if (ZipFindItem(hZip, lpszPartName, TRUE, &nIndex, &entry) != ZR_OK || nIndex < 0 ||
        entry.nUncompressedSize > kMaxPartSize)
        return FALSE;

    // The extra byte is a terminator, needed because the conversion below gets -1 as its length
    // and reads up to the first zero. An item of 100 bytes gets a buffer of 101, of which the
    // unzip may fill 100.
    std::vector<char> buffer(entry.nUncompressedSize + 1, '\0');
    const DWORD dwResult = ZipUnzipItem(hZip, nIndex, buffer.data(), entry.nUncompressedSize);
    // A partly read item is parsed from what arrived; the rest stays zero.
    buffer.back() = '\0';
    // The first call asks for the length, terminator included, and the second converts. If the
    // conversion fails and gives 0, text still holds one zero, so the parser receives an empty
    // string instead of a null pointer.
    const int nChars = ::MultiByteToWideChar(CP_THREAD_ACP, 0, buffer.data(), -1, nullptr, 0);
    std::vector<WCHAR> text(nChars > 0 ? nChars : 1, L'\0');
    if (nChars > 0)
        ::MultiByteToWideChar(CP_THREAD_ACP, 0, buffer.data(), -1, text.data(), nChars);

    // Loading again replaces the earlier tree instead of leaking it.
    DAVMarkupReleaseElement(&m_pElement);
    m_pElement = DAVMarkupParseText(pContext, text.data());
    // Reports the unzip alone and says nothing about whether the parser accepted the markup.
    return dwResult == ZR_OK;
}

CSize CXTPMarkupThemePart::MeasurePart(int cxMax, int cyMax) const
{
    if (m_pElement == nullptr)
        return CSize(0, 0);
    const SIZE sz = DAVMarkupMeasureElement(m_pElement, cxMax, cyMax);
    return CSize(sz.cx, sz.cy);
}

void CXTPMarkupThemePart::RenderPart(CDC* pDC, const CRect* pRect) const
{
    if (m_pElement == nullptr || pDC == nullptr || pDC->GetSafeHdc() == nullptr || pRect == nullptr)
        return;
    DAVMarkupRenderElement(m_pElement, pDC->GetSafeHdc(), pRect);
}

void CXTPMarkupThemePart::SetCaptionString(LPCWSTR lpszName, LPCWSTR lpszText)
{
    // A null text is stored as an empty string, so passing null blanks the caption.
    if (auto* pText = FindNamed<CXTPMarkupTextBlock>(m_pElement, lpszName))
        pText->SetValue(CXTPMarkupTextBlock::m_pTextProperty,
                        CXTPMarkupString::CreateString(lpszText != nullptr ? lpszText : L""));
}

void CXTPMarkupThemePart::SetCaptionText(LPCWSTR lpszText)
{
    SetCaptionString(L"CaptionText", lpszText);
}

void CXTPMarkupThemePart::SetCaption(LPCWSTR lpszText)
{
    SetCaptionString(L"Caption", lpszText);
}

void CXTPMarkupThemePart::SetCaptionTextColor(COLORREF clr)
{
    if (auto* pText = FindNamed<CXTPMarkupTextBlock>(m_pElement, L"CaptionText"))
        pText->SetValue(CXTPMarkupTextBlock::m_pForegroundProperty, new CXTPMarkupSolidColorBrush(clr));
}

void CXTPMarkupThemePart::SetBorderBackground(COLORREF clr)
{
    if (auto* pBorder = FindNamed<CXTPMarkupBorder>(m_pElement, L"Border"))
        pBorder->SetValue(CXTPMarkupBorder::m_pBackgroundProperty,
                          clr == COLORREF(-1) ? nullptr : new CXTPMarkupSolidColorBrush(clr));
}

void CXTPMarkupThemePart::SetBorderColors(COLORREF clrBorder, COLORREF clrBackground)
{
    if (auto* pBorder = FindNamed<CXTPMarkupBorder>(m_pElement, L"Border")) {
        // Both colours become brushes without a test for -1, so this setter cannot be used to take
        // the background away.
        pBorder->SetValue(CXTPMarkupBorder::m_pBorderBrushProperty, new CXTPMarkupSolidColorBrush(clrBorder));
        pBorder->SetValue(CXTPMarkupBorder::m_pBackgroundProperty, new CXTPMarkupSolidColorBrush(clrBackground));
    }
}

void CXTPMarkupThemePart::SetCaptionButtonColors(const CXTPPaintManagerColor& clrBackground,
                                                 const CXTPPaintManagerColor& clrBorder,
                                                 const CXTPPaintManagerColor& clrFill)
{
    // This comes before the Canvas lookup, so a part with a Border but no Canvas still gets its
    // background. The colour converts to a COLORREF on the way, and -1 keeps its meaning of no
    // background.
    SetBorderBackground(clrBackground);
    auto* pCanvas = FindNamed<CXTPMarkupCanvas>(m_pElement, L"Canvas");
    if (pCanvas == nullptr)
        return;
    // Just the direct children of the Canvas are visited; shapes nested deeper keep the brushes
    // from their markup.
    for (int i = 0; i < pCanvas->GetChildren()->GetCount(); i++) {
        auto* pShape = static_cast<CXTPMarkupShape*>(
            MarkupDynamicCast(CXTPMarkupShape::s_pMarkupType, pCanvas->GetChildren()->GetItem(i)));
        if (pShape == nullptr)
            continue;
        const auto* pName = static_cast<const CXTPMarkupString*>(MarkupDynamicCast(
            CXTPMarkupString::s_pMarkupType, pShape->GetValue(CXTPMarkupObject::m_pNameProperty)));
        // Unnamed shapes are left as the markup drew them.
        if (pName == nullptr || pName->GetLength() == 0)
            continue;
        // The border colour goes to "Outline" alone. "Stroke" and "Fill" both take clrFill, the
        // first for its line and the second for line and interior, so a glyph built from both
        // kinds of shape has one colour.
        if (_wcsicmp(pName->GetBuffer(), L"Outline") == 0) {
            pShape->SetValue(CXTPMarkupShape::m_pStrokeProperty, new CXTPMarkupSolidColorBrush(clrBorder));
        } else if (_wcsicmp(pName->GetBuffer(), L"Stroke") == 0) {
            pShape->SetValue(CXTPMarkupShape::m_pStrokeProperty, new CXTPMarkupSolidColorBrush(clrFill));
        } else if (_wcsicmp(pName->GetBuffer(), L"Fill") == 0) {
            pShape->SetValue(CXTPMarkupShape::m_pStrokeProperty, new CXTPMarkupSolidColorBrush(clrFill));
            pShape->SetValue(CXTPMarkupShape::m_pFillProperty, new CXTPMarkupSolidColorBrush(clrFill));
        }
    }
}
