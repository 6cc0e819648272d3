/*
 * Declares a transform whose values live in dependency properties and not in fields. The C++
 * accessors and the automation accessors end in the same GetDouble and SetDouble calls, so both
 * see the same values.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A scaling by ScaleX and ScaleY about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupScaleTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Each getter reads the property on every call and nothing is cached here, so a change shows
    // at the next read.
    double GetScaleX() const { return GetDouble(m_pScaleXProperty); }
    double GetScaleY() const { return GetDouble(m_pScaleYProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }
    void SetScaleX(double dValue) { SetDouble(m_pScaleXProperty, dValue); }
    void SetScaleY(double dValue) { SetDouble(m_pScaleYProperty, dValue); }
    void SetCenterX(double dValue) { SetDouble(m_pCenterXProperty, dValue); }
    void SetCenterY(double dValue) { SetDouble(m_pCenterYProperty, dValue); }

    // The dispatch map binds to these wrappers. They add no conversion or range check to the plain
    // accessors.
    double OleGetScaleX() { return GetScaleX(); }
    void OleSetScaleX(double dValue) { SetScaleX(dValue); }
    double OleGetScaleY() { return GetScaleY(); }
    void OleSetScaleY(double dValue) { SetScaleY(dValue); }
    double OleGetCenterX() { return GetCenterX(); }
    void OleSetCenterX(double dValue) { SetCenterX(dValue); }
    double OleGetCenterY() { return GetCenterY(); }
    void OleSetCenterY(double dValue) { SetCenterY(dValue); }

    // Shared by all instances as keys to the values, and filled by RegisterProperties.
    static CXTPMarkupDependencyProperty* m_pScaleXProperty;
    static CXTPMarkupDependencyProperty* m_pScaleYProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
