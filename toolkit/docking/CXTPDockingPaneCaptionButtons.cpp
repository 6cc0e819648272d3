/*
 * Frees the owned caption buttons and passes hot tracking to each of them, going on after a hit so
 * that the others drop their hot state.
 */
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"

#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"

CXTPDockingPaneCaptionButtons::~CXTPDockingPaneCaptionButtons()
{
    for (INT_PTR i = 0; i < GetSize(); i++)
        delete GetAt(i);
    RemoveAll();
}

BOOL CXTPDockingPaneCaptionButtons::UpdateHotState(CPoint point)
{
    BOOL bHot = FALSE;
    for (INT_PTR i = 0; i < GetSize(); i++) {
        if (GetAt(i)->CheckHot(point))
            bHot = TRUE;
    }
    return bHot;
}
