/*
 * Turns text into a list of floats and lets scripts read and change that list. ConvertFrom passes
 * the string to ParseNumberList, which calls ReadListNumber once per number with a shared cursor,
 * and builds a collection only when the whole text was read. The script methods work directly on
 * the stored array and throw on a bad index.
 */
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"

#include "platform/classlib/CException.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupType* const CXTPMarkupDoubleCollection::s_pMarkupType = new CXTPMarkupType(
    L"DoubleCollection", L"CXTPMarkupDoubleCollection", &MarkupCreateObject<CXTPMarkupDoubleCollection>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, nullptr);

// ID 0 is DISPID_VALUE, which makes Item the default member, so a script can write list(2) for
// list.Item(2).
BEGIN_DISPATCH_MAP(CXTPMarkupDoubleCollection, CXTPMarkupObject)
    DISP_FUNCTION_ID(L"Item", 0, OleItem)
    DISP_PROPERTY_GET_ID(L"Count", 1, OleGetCount)
    DISP_FUNCTION_ID(L"Add", 2, OleAdd)
    DISP_FUNCTION_ID(L"Clear", 4, OleClear)
    DISP_FUNCTION_ID(L"RemoveAt", 5, OleRemoveAt)
END_DISPATCH_MAP()

CXTPMarkupType* CXTPMarkupDoubleCollection::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupDoubleCollection::CXTPMarkupDoubleCollection(const CDoubleArray& arr)
{
    m_arr.Copy(arr);
}

namespace {

// One number of a list; no exponent, no '+'.
BOOL ReadListNumber(LPCWSTR& p, float* pValue)
{
    while (*p == L' ')
        ++p;
    BOOL bNegative = FALSE;
    if (*p == L'-') {
        bNegative = TRUE;
        ++p;
    }
    // Text that ends after spaces or a minus sign holds no number, so it fails.
    if (*p == 0)
        return FALSE;
    float fValue = 0;
    float fScale = 0.1f;
    BOOL bFraction = FALSE;
    BOOL bFirst = TRUE;
    // Digits before the point shift the value by ten, later ones are added at a shrinking scale:
    // "2.5" gives 2, then 2 + 5 * 0.1. bFirst rejects a separator where a number should start, so
    // "1,,2" fails.
    for (; *p != 0; ++p, bFirst = FALSE) {
        const WCHAR ch = *p;
        if (ch >= L'0' && ch <= L'9') {
            if (bFraction) {
                fValue += static_cast<float>(ch - L'0') * fScale;
                fScale /= 10;
            } else {
                fValue = fValue * 10 + static_cast<float>(ch - L'0');
            }
        } else if (ch == L'.') {
            if (bFraction)
                return FALSE;
            bFraction = TRUE;
        } else if ((ch == L' ' || ch == L',') && !bFirst) {
            // The separator is consumed here, because a comma left in place would be the next
            // call's first character and make it fail.
            ++p;
            break;
        } else {
            return FALSE;
        }
    }
    *pValue = bNegative ? -fValue : fValue;
    return TRUE;
}

} // namespace

// Numbers are appended to arr, and after a failure it still holds those read before the bad one.
// Empty text succeeds and adds nothing.
BOOL CXTPMarkupDoubleCollection::ParseNumberList(LPCWSTR lpszValue, CDoubleArray& arr)
{
    if (lpszValue == nullptr)
        return FALSE;
    LPCWSTR p = lpszValue;
    while (*p != 0) {
        float fValue = 0;
        if (!ReadListNumber(p, &fValue))
            return FALSE;
        // Skips trailing spaces, so that "1 2 " ends the loop instead of starting a read that
        // finds no number.
        while (*p == L' ')
            ++p;
        arr.Add(fValue);
    }
    return TRUE;
}

CXTPMarkupObject* CXTPMarkupDoubleCollection::ConvertFrom(CXTPMarkupBuilder* /*pBuilder*/,
                                                          CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    CDoubleArray arr;
    if (pString == nullptr || !ParseNumberList(pString->GetBuffer(), arr))
        return nullptr;
    return new CXTPMarkupDoubleCollection(arr);
}

double CXTPMarkupDoubleCollection::OleItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    return m_arr[nIndex];
}

int CXTPMarkupDoubleCollection::OleGetCount()
{
    return GetCount();
}

void CXTPMarkupDoubleCollection::OleAdd(double dValue)
{
    // Storing as float loses precision: 0.1 reads back through Item as about 0.100000001.
    m_arr.Add(static_cast<float>(dValue));
}

void CXTPMarkupDoubleCollection::OleClear()
{
    m_arr.RemoveAll();
}

void CXTPMarkupDoubleCollection::OleRemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        AfxThrowInvalidArgException();
    m_arr.RemoveAt(nIndex);
}
