/*
 * Walks from the element up its logical parents, passing over non-visuals: point (100, 60) under
 * offsets (10, 5) and (20, 15) becomes (70, 40).
 */
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"

#include "toolkit/markup/CXTPMarkupVisual.h"

POINT CXTPMarkupMouseEventArgs::GetPosition(CXTPMarkupObject* pElement) const
{
    POINT pt = m_point;
    for (CXTPMarkupObject* p = pElement; p != nullptr; p = p->GetLogicalParent()) {
        if (!p->IsMarkupKindOf(CXTPMarkupVisual::s_pMarkupType))
            continue;
        const POINT ptOffset = static_cast<CXTPMarkupVisual*>(p)->GetVisualOffset();
        pt.x -= ptOffset.x;
        pt.y -= ptOffset.y;
    }
    return pt;
}
