#pragma once
#include "toolkit/markup/CXTPMarkupBrush.h"

class CXTPMarkupColor;

// A brush of one colour; its alpha reaches only GDI+.
class CXTPMarkupSolidColorBrush : public CXTPMarkupBrush
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupSolidColorBrush() = default;
    // Opaque.
    explicit CXTPMarkupSolidColorBrush(COLORREF clr);
    CXTPMarkupSolidColorBrush(BYTE bAlpha, COLORREF clr);

    // The Color value (borrowed) or null.
    CXTPMarkupColor* GetColor() const;
    COLORREF GetSolidColor() const override;
    // Alpha is not compared.
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

    long OleGetColor();
    void OleSetColor(long nColor);

    static CXTPMarkupDependencyProperty* m_pColorProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
