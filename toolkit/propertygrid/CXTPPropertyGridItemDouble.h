#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

// A floating-point item. Created without a format it converts through the
// system's variant conversion in the user's locale (so the user's decimal
// separator shows); with a format, or when that conversion fails, it
// formats with the format ("%0.2f" when empty) and reads with atof.
// Optionally bound to the caller's double.
class CXTPPropertyGridItemDouble : public CXTPPropertyGridItem
{
    DECLARE_DYNAMIC(CXTPPropertyGridItemDouble)
public:
    CXTPPropertyGridItemDouble(LPCTSTR lpszCaption, double dValue = 0, LPCTSTR lpszFormat = nullptr,
                               double* pBindDouble = nullptr);

    virtual void SetDoubleValue(double dValue);
    virtual double GetDoubleValue() const { return m_dValue; }
    virtual void BindDoubleVariable(double* pBindDouble);

    void SetValueText(LPCTSTR lpszValue) override;
    void RefreshFromBinding() override;

    // The conversions of this kind, for a format (empty: the locale's).
    static CString FormatDouble(double dValue, const CString& strFormat);
    static double ParseDouble(const CString& strText, BOOL bLocale);

protected:
    double m_dValue = 0;
    double* m_pBindDouble = nullptr;
    BOOL m_bUseSystemDecimalSymbol = TRUE;
};
