/*
 * Declares the shift's typed accessors over two dependency properties, with automation wrappers
 * that forward to them. The values live in the object's property store, not in fields here.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A shift by X and Y. The drawing devices that can transform complete it.
class CXTPMarkupTranslateTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetX() const { return GetDouble(m_pXProperty); }
    double GetY() const { return GetDouble(m_pYProperty); }
    void SetX(double dValue) { SetDouble(m_pXProperty, dValue); }
    void SetY(double dValue) { SetDouble(m_pYProperty, dValue); }

    double OleGetX() { return GetX(); }
    void OleSetX(double dValue) { SetX(dValue); }
    double OleGetY() { return GetY(); }
    void OleSetY(double dValue) { SetY(dValue); }

    // Null until RegisterProperties has run through EnsureStaticInit; the getters and setters need
    // them filled.
    static CXTPMarkupDependencyProperty* m_pXProperty;
    static CXTPMarkupDependencyProperty* m_pYProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
