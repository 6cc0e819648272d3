/*
 * Resolves a constraint's image index through its item's image manager anew on each call, so no
 * icon pointer is kept here.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"

#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

CXTPImageManagerIcon* CXTPPropertyGridItemConstraint::GetIcon()
{
    if (m_nImage == -1 || m_pItem == nullptr)
        return nullptr;
    CXTPImageManager* pImageManager = m_pItem->GetImageManager();
    return pImageManager != nullptr ? pImageManager->GetImage(static_cast<UINT>(m_nImage)) : nullptr;
}
