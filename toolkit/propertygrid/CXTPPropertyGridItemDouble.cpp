/*
 * Keeps a double at full precision beside its formatted text and an optional bound variable. The
 * constructor's format picks one of two modes: a printf-style format, or, when it is empty, the
 * user's regional settings. One flag steers both formatting and parsing, so text the item has
 * written can be read back by it.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemDouble.h"

#include <oleauto.h>

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemDouble, CXTPPropertyGridItem)

CXTPPropertyGridItemDouble::CXTPPropertyGridItemDouble(LPCTSTR lpszCaption, double dValue, LPCTSTR lpszFormat,
                                                       double* pBindDouble)
    : CXTPPropertyGridItem(lpszCaption), m_pBindDouble(pBindDouble)
{
    // The format and the flag must be set before SetDoubleValue, which already formats with them.
    m_strFormat = lpszFormat != nullptr ? lpszFormat : L"";
    m_bUseSystemDecimalSymbol = m_strFormat.IsEmpty();
    SetDoubleValue(dValue);
    m_strDefaultValue = m_strValue;
}

CString CXTPPropertyGridItemDouble::FormatDouble(double dValue, const CString& strFormat)
{
    if (strFormat.IsEmpty()) {
        VARIANT var;
        ::VariantInit(&var);
        var.vt = VT_R8;
        var.dblVal = dValue;
        // Converts in place with the user's separators: 2.5 becomes "2,5" where the comma is the
        // decimal symbol.
        if (SUCCEEDED(::VariantChangeTypeEx(&var, &var, LOCALE_USER_DEFAULT, 0, VT_BSTR))) {
            // Copies the text first, because VariantClear frees the BSTR.
            CString strText(var.bstrVal);
            ::VariantClear(&var);
            return strText;
        }
        ::VariantClear(&var);
    }
    CString strText;
    // "%0.2f" is the fallback when the regional conversion fails, giving "2.50" for 2.5. A
    // caller's format must take exactly one double.
    strText.Format(strFormat.IsEmpty() ? L"%0.2f" : static_cast<LPCTSTR>(strFormat), dValue);
    return strText;
}

double CXTPPropertyGridItemDouble::ParseDouble(const CString& strText, BOOL bLocale)
{
    if (bLocale) {
        VARIANT var;
        ::VariantInit(&var);
        var.vt = VT_BSTR;
        var.bstrVal = ::SysAllocString(strText);
        // Text the regional conversion rejects falls through to atof, which reads a leading number
        // or gives 0: "abc" becomes 0.
        if (SUCCEEDED(::VariantChangeTypeEx(&var, &var, LOCALE_USER_DEFAULT, 0, VT_R8))) {
            const double d = var.dblVal;
            ::VariantClear(&var);
            return d;
        }
        ::VariantClear(&var);
    }
    // At most 19 characters, as narrow text.
    const CString strHead = strText.Left(19);
    // Zero-filled, with the last byte withheld from the conversion, so atof finds a terminator in
    // any case.
    char szText[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, strHead, -1, szText, static_cast<int>(sizeof(szText) - 1), nullptr, nullptr);
    return std::atof(szText);
}

void CXTPPropertyGridItemDouble::SetDoubleValue(double dValue)
{
    m_dValue = dValue;
    if (m_pBindDouble != nullptr)
        *m_pBindDouble = dValue;
    // Rounding touches just the text: with "%0.2f", 3.14159 shows as "3.14" while m_dValue keeps
    // all its digits.
    CXTPPropertyGridItem::SetValueText(FormatDouble(dValue, m_bUseSystemDecimalSymbol ? CString() : m_strFormat));
}

void CXTPPropertyGridItemDouble::BindDoubleVariable(double* pBindDouble)
{
    m_pBindDouble = pBindDouble;
    if (m_pBindDouble != nullptr)
        *m_pBindDouble = m_dValue;
}

void CXTPPropertyGridItemDouble::SetValueText(LPCTSTR lpszValue)
{
    SetDoubleValue(ParseDouble(lpszValue != nullptr ? lpszValue : L"", m_bUseSystemDecimalSymbol));
}

void CXTPPropertyGridItemDouble::RefreshFromBinding()
{
    if (m_pBindDouble == nullptr)
        return;
    // NaN never equals itself, so a NaN on either side counts as a change and the text is set
    // again on each refresh.
    if (*m_pBindDouble != m_dValue || std::isnan(*m_pBindDouble) || std::isnan(m_dValue))
        SetDoubleValue(*m_pBindDouble);
}
