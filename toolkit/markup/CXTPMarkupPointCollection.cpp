/*
 * Holds a list of integer points with bounds computed once at construction, and builds such lists
 * from text. ConvertFrom calls ReadListInteger twice per point on a shared cursor, scales the pair
 * if there is a context, and hands the finished array to the constructor. One malformed number
 * makes the whole conversion return null.
 */
#include "toolkit/markup/CXTPMarkupPointCollection.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupPointCollection::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupPointCollection", &MarkupCreateObject<CXTPMarkupPointCollection>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

CXTPMarkupType* CXTPMarkupPointCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupPointCollection::CXTPMarkupPointCollection(const CPointArray& arrPoints)
{
    m_arrPoints.Copy(arrPoints);
    if (arrPoints.GetSize() == 0)
        return;
    // The rectangle starts inside out so that the first point replaces all four sides. Points
    // (3,4) and (10,2) give left 3, top 2, right 10, bottom 4. An empty list has returned already,
    // keeping the zero bounds.
    RECT rc = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
    for (INT_PTR i = 0; i < arrPoints.GetSize(); ++i) {
        const POINT& pt = arrPoints[i];
        rc.left = std::min(rc.left, pt.x);
        rc.top = std::min(rc.top, pt.y);
        rc.right = std::max(rc.right, pt.x);
        rc.bottom = std::max(rc.bottom, pt.y);
    }
    m_rcBounds = rc;
}

namespace {

// One integer of a point list: spaces, an optional '-', digits; a space or
// a comma after the digits ends it and is consumed.
BOOL ReadListInteger(LPCWSTR& p, int* pValue)
{
    while (*p == L' ')
        ++p;
    BOOL bNegative = FALSE;
    if (*p == L'-') {
        bNegative = TRUE;
        ++p;
    }
    // Unsigned so that a very long number wraps instead of overflowing.
    unsigned nValue = 0;
    BOOL bDigits = FALSE;
    // In "10,5 20,8" the first call returns 10 and eats the comma, the second returns 5 and eats
    // the space, leaving the cursor at "20,8".
    for (BOOL bFirst = TRUE; *p != 0; ++p, bFirst = FALSE) {
        const WCHAR ch = *p;
        if (ch >= L'0' && ch <= L'9') {
            nValue = nValue * 10 + static_cast<unsigned>(ch - L'0');
            bDigits = TRUE;
        } else if (ch == L' ' || ch == L',') {
            // A separator before any digit is an error, so "1 ,2" fails: the space ends the 1 and
            // the next call starts at the comma. "1, 2" works, since leading spaces are skipped.
            if (bFirst)
                return FALSE;
            ++p;
            break;
        } else {
            return FALSE;
        }
    }
    // A missing number (an odd count of numbers, a lone '-') fails rather
    // than reading as 0.
    if (!bDigits)
        return FALSE;
    *pValue = static_cast<int>(bNegative ? 0u - nValue : nValue);
    return TRUE;
}

} // namespace

CXTPMarkupObject* CXTPMarkupPointCollection::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    CXTPMarkupContext* pContext = pBuilder != nullptr ? pBuilder->GetMarkupContext() : nullptr;
    CPointArray arrPoints;
    LPCWSTR p = pString->GetBuffer();
    // Empty text never enters the loop and gives an empty collection, not null.
    while (*p != 0) {
        int x = 0;
        int y = 0;
        if (!ReadListInteger(p, &x) || !ReadListInteger(p, &y))
            return nullptr;
        // Without this, spaces left at the end of the text would start another pair and fail the
        // conversion.
        while (*p == L' ')
            ++p;
        if (pContext != nullptr) {
            x = pContext->ScaleX(x);
            y = pContext->ScaleY(y);
        }
        arrPoints.Add(POINT{x, y});
    }
    return new CXTPMarkupPointCollection(arrPoints);
}
