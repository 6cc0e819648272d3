#pragma once
#include <windows.h>

class CXTPMarkupContext;
class CXTPMarkupDependencyProperty;
class CXTPMarkupObject;

// Turns a parsed markup document into objects of a context. So far the
// parts the object model and the value types call: error reports, the
// number reader, named colours and value conversion; Build comes with the
// parser.
class CXTPMarkupBuilder
{
public:
    explicit CXTPMarkupBuilder(CXTPMarkupContext* pContext);
    virtual ~CXTPMarkupBuilder();

    CXTPMarkupBuilder(const CXTPMarkupBuilder&) = delete;
    CXTPMarkupBuilder& operator=(const CXTPMarkupBuilder&) = delete;

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // Throw a CXTPMarkupBuilderException with the formatted message, or with
    // the system's text for the HRESULT.
    [[noreturn]] static void ThrowError(LPCWSTR lpszFormat, ...);
    [[noreturn]] static void ThrowComError(HRESULT hr);
    // The system's text for hr without its line end, else a fallback text.
    static void FormatComError(HRESULT hr, LPWSTR lpszText, int nMaxText);

    // A new value of the property's type converted from pValue; throws
    // when it cannot be converted.
    CXTPMarkupObject* ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // Reads a number at *pCursor (spaces, sign, digits, one '.'), then the
    // spaces and one separator after it; with bMustEnd nothing may follow.
    static BOOL ReadNumber(LPCWSTR& lpszCursor, double* pNumber, WCHAR chSeparator, BOOL bMustEnd);
    // A colour keyword (any case) as 0xAABBGGRR.
    static BOOL LookupColorName(LPCWSTR lpszName, COLORREF* pColor);

private:
    HRESULT m_hrComInit;
    CXTPMarkupContext* m_pMarkupContext;
};
