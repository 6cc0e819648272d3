/*
 * Connects the layout's Release call to the reference count of the command target.
 */
#include "toolkit/docking/CXTPDockingPaneClientContainer.h"

CXTPDockingPaneClientContainer::CXTPDockingPaneClientContainer(CXTPDockingPaneLayout* pLayout)
    : CXTPDockingPaneBase(NodeTypeClientContainer, pLayout)
{}

void CXTPDockingPaneClientContainer::Release()
{
    InternalRelease();
}
