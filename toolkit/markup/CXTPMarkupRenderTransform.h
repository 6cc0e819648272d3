#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupTransform;

// The value of an element's RenderTransform: holds exactly one transform.
class CXTPMarkupRenderTransform : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    BOOL HasContent() const override { return TRUE; }
    // Takes the first transform; a second one fails the build.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    void OnAttachedAsValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOwner) override;

    // The transform held, or null (borrowed).
    CXTPMarkupTransform* GetTransformChild() const;
    // The element that stores this object (not a reference).
    CXTPMarkupObject* GetOwner() const { return m_pOwner; }

    static CXTPMarkupDependencyProperty* m_pRotateTransformProperty;
    static CXTPMarkupDependencyProperty* m_pScaleTransformProperty;
    static CXTPMarkupDependencyProperty* m_pTranslateTransformProperty;
    static CXTPMarkupDependencyProperty* m_pSkewTransformProperty;
    static void RegisterProperties();

private:
    CXTPMarkupDependencyProperty* m_pChildProperty = nullptr;
    CXTPMarkupObject* m_pOwner = nullptr;
};
