#include "toolkit/markup/CXTPMarkupBuilder.h"

#include <objbase.h>
#include <cstdarg>
#include <cwchar>

#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupBuilder::CXTPMarkupBuilder(CXTPMarkupContext* pContext)
    : m_hrComInit(::CoInitialize(nullptr)), m_pMarkupContext(pContext)
{}

CXTPMarkupBuilder::~CXTPMarkupBuilder()
{
    if (m_hrComInit == S_OK || m_hrComInit == S_FALSE)
        ::CoUninitialize();
}

void CXTPMarkupBuilder::ThrowError(LPCWSTR lpszFormat, ...)
{
    WCHAR szMessage[512];
    va_list args;
    va_start(args, lpszFormat);
    vswprintf(szMessage, 512, lpszFormat, args);
    va_end(args);
    throw new CXTPMarkupBuilderException(szMessage);
}

void CXTPMarkupBuilder::FormatComError(HRESULT hr, LPWSTR lpszText, int nMaxText)
{
    if (lpszText == nullptr || nMaxText <= 0)
        return;
    lpszText[0] = 0;
    const DWORD nLength = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                           static_cast<DWORD>(hr), 0, lpszText, static_cast<DWORD>(nMaxText), nullptr);
    if (nLength != 0) {
        size_t nEnd = wcslen(lpszText);
        if (nEnd > 0 && lpszText[nEnd - 1] == L'\n')
            lpszText[--nEnd] = 0;
        if (nEnd > 0 && lpszText[nEnd - 1] == L'\r')
            lpszText[--nEnd] = 0;
        return;
    }
    const auto code = static_cast<unsigned long>(hr);
    if (code >= 0x80040201UL && code <= 0x8004FFFFUL)
        swprintf(lpszText, static_cast<size_t>(nMaxText), L"IDispatch error #%d",
                 static_cast<int>(code - 0x80040200UL));
    else
        swprintf(lpszText, static_cast<size_t>(nMaxText), L"Unknown error 0x%0lX", code);
}

void CXTPMarkupBuilder::ThrowComError(HRESULT hr)
{
    WCHAR szMessage[512];
    FormatComError(hr, szMessage, 512);
    throw new CXTPMarkupBuilderException(szMessage);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata != nullptr && pMetadata->m_pfnConverter != nullptr) {
        CXTPMarkupObject* pResult = pMetadata->m_pfnConverter(this, pValue, pProperty);
        if (pResult != nullptr)
            return pResult;
    }
    CXTPMarkupType* pType = pProperty->GetPropetyType();
    CXTPMarkupObject* pPrototype = nullptr;
    if (pType != nullptr)
        pPrototype =
            m_pMarkupContext != nullptr ? m_pMarkupContext->CreateMarkupObject(pType) : pType->CreateObject(nullptr);
    if (pPrototype != nullptr) {
        pPrototype->SetConversionTarget(pProperty);
        CXTPMarkupObject* pResult = nullptr;
        try {
            pResult = pPrototype->ConvertFrom(this, pValue);
        } catch (...) {
            pPrototype->Release();
            throw;
        }
        pPrototype->Release();
        if (pResult != nullptr)
            return pResult;
    }
    ThrowError(L"Cannot convert string in attribute '%ls' to object of type '%ls'", pProperty->GetName(),
               pType != nullptr ? pType->GetClassName() : L"");
}

BOOL CXTPMarkupBuilder::ReadNumber(LPCWSTR& lpszCursor, double* pNumber, WCHAR chSeparator, BOOL bMustEnd)
{
    if (lpszCursor == nullptr || pNumber == nullptr)
        return FALSE;
    LPCWSTR p = lpszCursor;
    while (*p == L' ')
        ++p;
    *pNumber = 0;
    BOOL bNegative = FALSE;
    if (*p == L'-' || *p == L'+') {
        bNegative = *p == L'-';
        ++p;
    }
    double dValue = 0;
    double dScale = 0.1;
    BOOL bFraction = FALSE;
    BOOL bDigits = FALSE;
    for (; *p != 0 && *p != L' ' && (chSeparator == 0 || *p != chSeparator); ++p) {
        if (*p >= L'0' && *p <= L'9') {
            const int nDigit = *p - L'0';
            if (bFraction) {
                dValue += nDigit * dScale;
                dScale /= 10;
            } else {
                dValue = dValue * 10 + nDigit;
            }
            bDigits = TRUE;
        } else if (*p == L'.' && !bFraction) {
            bFraction = TRUE;
        } else {
            return FALSE;
        }
    }
    if (!bDigits)
        return FALSE;
    while (*p == L' ')
        ++p;
    if (chSeparator != 0 && *p == chSeparator)
        ++p;
    while (*p == L' ')
        ++p;
    if (bMustEnd && *p != 0)
        return FALSE;
    lpszCursor = p;
    *pNumber = bNegative ? -dValue : dValue;
    return TRUE;
}
