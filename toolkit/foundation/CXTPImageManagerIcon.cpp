/*
 * Holds the pictures of one icon, one slot per state, and turns a request for a state into the
 * slot to show. Hot falls back to normal, and checked and pressed fall back to hot. Faded and
 * shadow pictures, and a disabled one if no caller gave it, are generated when first asked for and
 * stay in their slots until Refresh or Clear empties them. Hence the setters drop generated
 * pictures before storing a new one, and replacing the normal picture empties the whole icon.
 */
#include "toolkit/foundation/CXTPImageManagerIcon.h"

#include "toolkit/foundation/CXTPImageManagerIconSet.h"

IMPLEMENT_DYNAMIC(CXTPImageManagerIcon, CXTPCmdTarget)

CXTPImageManagerIcon::CXTPImageManagerIcon(UINT nID, int nWidth, int nHeight, CXTPImageManagerIconSet* pIconSet,
                                           CXTPImageManagerImageList* pImageList)
    : m_nID(nID), m_nWidth(nWidth), m_nHeight(nHeight), m_pIconSet(pIconSet), m_pImageList(pImageList)
{
    if (pIconSet != nullptr) {
        for (CXTPImageManagerIconImage& image : m_image)
            image.SetImageManager(pIconSet->GetImageManager());
    }
}

CXTPImageManagerIcon::~CXTPImageManagerIcon()
{
    Clear(TRUE);
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetIcon(int nState)
{
    switch (nState) {
    case 1:
        return GetDisabledIcon();
    case 2:
        return GetHotIcon();
    case 3:
        return GetCheckedIcon();
    case 4:
        return GetPressedIcon();
    default:
        return m_image[xtpImageNormal];
    }
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetHotIcon()
{
    return !m_image[xtpImageHot].IsEmpty() ? m_image[xtpImageHot] : m_image[xtpImageNormal];
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetCheckedIcon()
{
    return !m_image[xtpImageChecked].IsEmpty() ? m_image[xtpImageChecked] : GetHotIcon();
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetPressedIcon()
{
    return !m_image[xtpImagePressed].IsEmpty() ? m_image[xtpImagePressed] : GetHotIcon();
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetDisabledIcon(BOOL bCreate)
{
    // A disabled picture given by a caller wins over a generated one. With bCreate FALSE the
    // returned picture may be empty.
    if (!m_image[xtpImageDisabled].IsEmpty())
        return m_image[xtpImageDisabled];
    if (m_image[xtpImageDisabledAuto].IsEmpty() && bCreate)
        CreateDisabledIcon();
    return m_image[xtpImageDisabledAuto];
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetFadedIcon()
{
    if (m_image[xtpImageFaded].IsEmpty())
        CreateFadedIcon();
    // CreateFadedIcon leaves the slot empty when IsUseResources is false for the normal picture,
    // which then stands in.
    return !m_image[xtpImageFaded].IsEmpty() ? m_image[xtpImageFaded] : m_image[xtpImageNormal];
}

CXTPImageManagerIconImage& CXTPImageManagerIcon::GetShadowIcon()
{
    if (m_image[xtpImageShadow].IsEmpty())
        CreateShadowIcon();
    return m_image[xtpImageShadow];
}

BOOL CXTPImageManagerIcon::HasDisabledIcon() const
{
    // Counts a generated picture too, but does not create one.
    return !m_image[xtpImageDisabled].IsEmpty() || !m_image[xtpImageDisabledAuto].IsEmpty();
}

void CXTPImageManagerIcon::SetIcon(const CXTPImageManagerIconImage& image)
{
    // Hot, checked, pressed and disabled pictures go too, so callers must set them again after
    // this call. The recorded size then follows the new normal picture.
    Clear(TRUE);
    m_image[xtpImageNormal].Copy(image);
    const CSize szExtent = m_image[xtpImageNormal].GetExtent();
    m_nWidth = szExtent.cx;
    m_nHeight = szExtent.cy;
    if (m_pIconSet != nullptr)
        m_pIconSet->RefreshAll();
}

void CXTPImageManagerIcon::SetHotIcon(const CXTPImageManagerIconImage& image)
{
    Refresh();
    m_image[xtpImageHot].Copy(image);
}

void CXTPImageManagerIcon::SetCheckedIcon(const CXTPImageManagerIconImage& image)
{
    Refresh();
    m_image[xtpImageChecked].Copy(image);
}

void CXTPImageManagerIcon::SetPressedIcon(const CXTPImageManagerIconImage& image)
{
    Refresh();
    m_image[xtpImagePressed].Copy(image);
}

void CXTPImageManagerIcon::SetDisabledIcon(const CXTPImageManagerIconImage& image)
{
    Refresh();
    m_image[xtpImageDisabled].Copy(image);
}

void CXTPImageManagerIcon::Clear(BOOL bIncludeNormal)
{
    for (int i = 0; i < xtpImageCount; i++) {
        if (i != xtpImageNormal || bIncludeNormal)
            m_image[i].Clear();
    }
}

void CXTPImageManagerIcon::Refresh()
{
    m_image[xtpImageFaded].Clear();
    m_image[xtpImageShadow].Clear();
    m_image[xtpImageDisabledAuto].Clear();
}
