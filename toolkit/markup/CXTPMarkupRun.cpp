/*
 * Holds text and lets layout walk, measure and draw it piece by piece in one font. A position is a
 * character's address in the text buffer cast to an integer, so a piece is a pair of addresses and
 * is meaningful only while that buffer lives. PrepareDrawingContext works out the font and its
 * descent and stores both in the run. MeasureInline and RenderInline use the stored font, so it
 * has to run before them, and again after a font setting changes.
 */
#include "toolkit/markup/CXTPMarkupRun.h"

#include <cstring>
#include <cwchar>

#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupFont.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

CXTPMarkupDependencyProperty* CXTPMarkupRun::m_pTextProperty = nullptr;

CXTPMarkupType* const CXTPMarkupRun::s_pMarkupType =
    new CXTPMarkupType(L"Run", L"CXTPMarkupRun", &MarkupCreateObject<CXTPMarkupRun>,
                       [] { return CXTPMarkupInline::s_pMarkupType; }, &CXTPMarkupRun::RegisterProperties);

BEGIN_DISPATCH_MAP(CXTPMarkupRun, CXTPMarkupInline)
    DISP_PROPERTY_GET_ID(L"Text", 700, OleGetText)
    DISP_PROPERTY_PUT_ID(L"Text", 700, OleSetText)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupRun::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRun::RegisterProperties()
{
    // Text is flagged as affecting measure because the size of a piece depends on its characters.
    m_pTextProperty = CXTPMarkupDependencyProperty::Register(
        L"Text", CXTPMarkupString::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

void CXTPMarkupRun::OnFinalRelease()
{
    // The run owns one reference to its font and gives it back here. The base call comes last
    // because the object may be gone afterwards.
    if (m_pFont != nullptr)
        m_pFont->Release();
    m_pFont = nullptr;
    CXTPMarkupInline::OnFinalRelease();
}

CXTPMarkupObject* CXTPMarkupRun::GetText() const
{
    return MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, GetValue(m_pTextProperty));
}

LPCWSTR CXTPMarkupRun::GetTextBuffer() const
{
    // The plain cast relies on GetText having checked the type already.
    const auto* pString = static_cast<const CXTPMarkupString*>(GetText());
    // The empty literal keeps the result non-null, so GetFirstPosition yields the address of a
    // terminating zero even for a run without text.
    return pString != nullptr && pString->GetBuffer() != nullptr ? pString->GetBuffer() : L"";
}

void CXTPMarkupRun::SetText(CXTPMarkupObject* pString)
{
    SetValue(m_pTextProperty, pString);
}

void CXTPMarkupRun::SetText(LPCWSTR lpszText)
{
    // The new string's reference passes on to the property, so it is not released here. A null
    // pointer clears the text.
    SetValue(m_pTextProperty, lpszText != nullptr ? CXTPMarkupString::CreateString(lpszText) : nullptr);
}

void CXTPMarkupRun::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    // SetText takes over a reference, while the caller keeps its own to pContent, hence the extra
    // one.
    pContent->AddRef();
    SetText(pContent);
}

WCHAR CXTPMarkupRun::CharAt(INT_PTR nPosition)
{
    // Reads memory directly, so callers first rule out 0 and kEndPosition.
    return *reinterpret_cast<const WCHAR*>(nPosition);
}

INT_PTR CXTPMarkupRun::GetFirstPosition() const
{
    return reinterpret_cast<INT_PTR>(GetTextBuffer());
}

void CXTPMarkupRun::GetNextPosition(INT_PTR& nPosition) const
{
    if (nPosition == 0 || nPosition == kEndPosition)
        return;
    // The terminating zero is a position of its own. With "ab" at address 1000 the walk gives
    // 1000, 1002, 1004 (the zero) and then kEndPosition.
    nPosition = CharAt(nPosition) != 0 ? nPosition + static_cast<INT_PTR>(sizeof(WCHAR)) : kEndPosition;
}

BOOL CXTPMarkupRun::IsWordBreakPosition(INT_PTR nPosition) const
{
    if (nPosition == 0 || nPosition == kEndPosition)
        return FALSE;
    const WCHAR ch = CharAt(nPosition);
    // A newline breaks words as well as lines, but IsWhiteSpacePosition leaves it out.
    return ch == L' ' || ch == L'\t' || ch == L'\n';
}

BOOL CXTPMarkupRun::IsLineBreakPosition(INT_PTR nPosition) const
{
    return nPosition != 0 && nPosition != kEndPosition && CharAt(nPosition) == L'\n';
}

BOOL CXTPMarkupRun::IsSkipPosition(INT_PTR nPosition) const
{
    // Skipping the carriage return makes "\r\n" count as one line break, at the newline.
    return nPosition != 0 && nPosition != kEndPosition && CharAt(nPosition) == L'\r';
}

BOOL CXTPMarkupRun::IsWhiteSpacePosition(INT_PTR nPosition) const
{
    if (nPosition == 0 || nPosition == kEndPosition)
        return FALSE;
    const WCHAR ch = CharAt(nPosition);
    return ch == L' ' || ch == L'\t';
}

SIZE CXTPMarkupRun::MeasureInline(CXTPMarkupDrawingContext* pDC, INT_PTR nFrom, INT_PTR nTo)
{
    if (nFrom == 0 || nFrom == kEndPosition || nTo == 0 || nTo == kEndPosition)
        return SIZE{0, 0};
    pDC->SetFont(m_pFont);
    // An empty piece has no width but keeps the height of a space, so a blank line does not
    // collapse.
    if (nFrom == nTo)
        return SIZE{0, pDC->GetTextExtent(L" ", 1).cy};
    // The addresses differ in bytes and nTo is exclusive: 1000 to 1006 is 3 characters.
    const int nCount = static_cast<int>((nTo - nFrom) / static_cast<INT_PTR>(sizeof(WCHAR)));
    return pDC->GetTextExtent(reinterpret_cast<LPCWSTR>(nFrom), nCount);
}

void CXTPMarkupRun::RenderInline(CXTPMarkupDrawingContext* pDC, const RECT& rc, INT_PTR nFrom, INT_PTR nTo)
{
    if (nFrom == 0 || nFrom == kEndPosition || nTo == 0 || nTo == kEndPosition || nFrom == nTo)
        return;
    pDC->SetFont(m_pFont);
    const UINT nCount = static_cast<UINT>((nTo - nFrom) / static_cast<INT_PTR>(sizeof(WCHAR)));
    pDC->DrawTextLine(reinterpret_cast<LPCWSTR>(nFrom), nCount, rc);
}

void CXTPMarkupRun::PrepareDrawingContext(CXTPMarkupDrawingContext* pDC)
{
    LOGFONT lf;
    GetLogFont(&lf);
    LOGFONT lfCurrent = {};
    if (m_pFont != nullptr)
        m_pFont->m_Font.GetLogFont(&lfCurrent);
    CXTPMarkupContext* pContext = GetMarkupContext();
    // The font is fetched again only when the wanted LOGFONT differs from the current one. Without
    // a context the run keeps the font it has.
    if ((m_pFont == nullptr || std::memcmp(&lf, &lfCurrent, sizeof(LOGFONT)) != 0) && pContext != nullptr) {
        // The new font is obtained before the old one is released. Its reference stays in m_pFont
        // until the next replacement or the final release.
        CXTPMarkupFont* pFont = pContext->GetFont(&lf);
        if (m_pFont != nullptr)
            m_pFont->Release();
        m_pFont = pFont;
    }
    pDC->SetFont(m_pFont);
    HDC hDC = pDC->GetDC();
    if (hDC != nullptr) {
        // The GDI+ device keeps its own font: the metrics come from the run's.
        HGDIOBJ hOld = m_pFont != nullptr ? ::SelectObject(hDC, m_pFont->m_Font.GetSafeHandle()) : nullptr;
        TEXTMETRICW tm = {};
        // If the metrics cannot be read, the previous descent stays in use.
        if (::GetTextMetricsW(hDC, &tm))
            m_nFontDescent = tm.tmDescent;
        // The DC gets its former font back before it is released, so the run's font is not left
        // selected in it.
        if (hOld != nullptr)
            ::SelectObject(hDC, hOld);
        pDC->ReleaseDC(hDC);
    }
}

void CXTPMarkupRun::GetLogFont(LOGFONT* pLogFont) const
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    if (pContext != nullptr) {
        *pLogFont = pContext->GetDefaultFont();
    } else {
        *pLogFont = LOGFONT{};
        ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), pLogFont);
    }
    // A negative lfHeight asks GDI for character height instead of cell height: size 12 becomes
    // -12.
    if (GetValue(m_pFontSizeProperty) != nullptr)
        pLogFont->lfHeight = -GetFontSize();
    if (GetValue(m_pFontWeightProperty) != nullptr)
        pLogFont->lfWeight = GetFontWeight();
    if (GetValue(m_pFontStyleProperty) != nullptr)
        pLogFont->lfItalic = static_cast<BYTE>(GetFontStyle() != 0 ? 1 : 0);
    // Where the system lacks ClearType support, the quality of the default font is kept.
    if (GetValue(m_pFontQualityProperty) != nullptr && DAVGetSystemVersion()->IsClearTypeTextQualitySupported())
        pLogFont->lfQuality = static_cast<BYTE>(GetFontQuality());
    if (GetValue(m_pFontCharsetProperty) != nullptr)
        pLogFont->lfCharSet = static_cast<BYTE>(GetFontCharset());
    // wcsncpy fills the unused part of its 31 characters with zeros, so no remains of the default
    // name reach the byte compare in PrepareDrawingContext.
    if (LPCWSTR lpszFamily = GetFontFamily()) {
        // A LOGFONT holds 31 characters of a face name; the rest is cut.
        wcsncpy(pLogFont->lfFaceName, lpszFamily, LF_FACESIZE - 1);
        pLogFont->lfFaceName[LF_FACESIZE - 1] = 0;
    }
    pLogFont->lfEscapement = 0;
}

VARIANT CXTPMarkupRun::OleGetText()
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BSTR;
    // The caller receives its own copy of the text and has to free it.
    v.bstrVal = ::SysAllocString(GetTextBuffer());
    return v;
}

void CXTPMarkupRun::OleSetText(VARIANT* pText)
{
    // This BSTR belongs to the method, which frees it once the text is set.
    BSTR bstrText = MarkupAutomation::VariantToText(pText);
    SetText(bstrText);
    ::SysFreeString(bstrText);
}
