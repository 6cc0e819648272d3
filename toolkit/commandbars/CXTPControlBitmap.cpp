/*
 * Measures and paints a label from the image of its command id. GetSize and Draw both ask
 * GetImageSize, so the room reserved and the size painted follow the same rule. The image is
 * looked up on each call and not kept, so a replaced image shows at the next layout and paint.
 */
#include "toolkit/commandbars/CXTPControlBitmap.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

IMPLEMENT_SERIAL(CXTPControlBitmap, CXTPControlLabel, 42 | VERSIONABLE_SCHEMA)

CSize CXTPControlBitmap::GetImageSize(CXTPImageManagerIcon*& pImage) const
{
    CXTPImageManager* pImageManager = GetImageManager();
    // Width 1 asks the image manager for the largest image of the id.
    pImage = pImageManager != nullptr ? pImageManager->GetImage(static_cast<UINT>(GetID()), 1) : nullptr;
    if (pImage == nullptr)
        return CSize(0, 0);
    CSize sz(pImage->GetWidth(), pImage->GetHeight());
    // A control that is not on a bar falls back to the global paint manager.
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    // The cast is needed because this method is const while the paint manager takes a non-const
    // control.
    if (pPaintManager->IsDpiToolbarIconScalingEnabled(const_cast<CXTPControlBitmap*>(this)))
        sz = CSize(DAVGetDpiHelper()->ScaleX(static_cast<int>(sz.cx)),
                   DAVGetDpiHelper()->ScaleY(static_cast<int>(sz.cy)));
    return sz;
}

CSize CXTPControlBitmap::GetSize(CDC* /*pDC*/)
{
    CXTPImageManagerIcon* pImage = nullptr;
    return GetImageSize(pImage);
}

void CXTPControlBitmap::Draw(CDC* pDC)
{
    CXTPImageManagerIcon* pImage = nullptr;
    const CSize sz = GetImageSize(pImage);
    if (pImage != nullptr)
        pImage->Draw(pDC, m_rcControl.TopLeft(), sz);
}
