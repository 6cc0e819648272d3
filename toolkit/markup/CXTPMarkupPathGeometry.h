#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// The element form of a path's geometry ("PathGeometry"): holds its
// figures, which add no points of their own.
class CXTPMarkupPathGeometry : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Takes one figures element.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    static CXTPMarkupDependencyProperty* m_pFiguresProperty;
    static void RegisterProperties();
};
