/*
 * Keeps the two angles and the centre as dependency property values instead of C++ members. The
 * typed accessors pass a static property pointer to GetDouble or SetDouble, and the automation
 * accessors forward to them, so C++ callers and scripts work on the same values.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A skew by AngleX and AngleY degrees about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupSkewTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetAngleX() const { return GetDouble(m_pAngleXProperty); }
    double GetAngleY() const { return GetDouble(m_pAngleYProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }
    void SetAngleX(double dValue) { SetDouble(m_pAngleXProperty, dValue); }
    void SetAngleY(double dValue) { SetDouble(m_pAngleYProperty, dValue); }
    void SetCenterX(double dValue) { SetDouble(m_pCenterXProperty, dValue); }
    void SetCenterY(double dValue) { SetDouble(m_pCenterYProperty, dValue); }

    double OleGetAngleX() { return GetAngleX(); }
    void OleSetAngleX(double dValue) { SetAngleX(dValue); }
    double OleGetAngleY() { return GetAngleY(); }
    void OleSetAngleY(double dValue) { SetAngleY(dValue); }
    double OleGetCenterX() { return GetCenterX(); }
    void OleSetCenterX(double dValue) { SetCenterX(dValue); }
    double OleGetCenterY() { return GetCenterY(); }
    void OleSetCenterY(double dValue) { SetCenterY(dValue); }

    // Shared by all instances as keys to the values each object holds. They are null until
    // RegisterProperties has run.
    static CXTPMarkupDependencyProperty* m_pAngleXProperty;
    static CXTPMarkupDependencyProperty* m_pAngleYProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();

    // The names and ids behind this map are bound to the Ole accessors above, so a changed
    // signature there must still suit the map.
    DECLARE_DISPATCH_MAP()
};
