/*
 * Gives typed access to three dependency properties that hold a rotation. The object has no data
 * members of its own for them: each getter and setter goes through the base class with a static
 * property pointer, so RegisterProperties must have run before any is used.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupTransform.h"

// A rotation by Angle degrees about (CenterX, CenterY). The drawing devices that can transform complete it.
class CXTPMarkupRotateTransform : public CXTPMarkupTransform
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    double GetAngle() const { return GetDouble(m_pAngleProperty); }
    double GetCenterX() const { return GetDouble(m_pCenterXProperty); }
    double GetCenterY() const { return GetDouble(m_pCenterYProperty); }
    void SetAngle(double dValue) { SetDouble(m_pAngleProperty, dValue); }
    void SetCenterX(double dValue) { SetDouble(m_pCenterXProperty, dValue); }
    void SetCenterY(double dValue) { SetDouble(m_pCenterYProperty, dValue); }

    // These wrappers are what the dispatch map calls. They forward to the plain accessors, so
    // scripts and C++ share the same stored values.
    double OleGetAngle() { return GetAngle(); }
    void OleSetAngle(double dValue) { SetAngle(dValue); }
    double OleGetCenterX() { return GetCenterX(); }
    void OleSetCenterX(double dValue) { SetCenterX(dValue); }
    double OleGetCenterY() { return GetCenterY(); }
    void OleSetCenterY(double dValue) { SetCenterY(dValue); }

    static CXTPMarkupDependencyProperty* m_pAngleProperty;
    static CXTPMarkupDependencyProperty* m_pCenterXProperty;
    static CXTPMarkupDependencyProperty* m_pCenterYProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
