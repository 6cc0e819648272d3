/*
 * Maps command ids to their pictures, either in an icon set per command or in image lists that
 * cover several commands. Lookups try the icon set first and fall back to the image lists. The
 * manager owns what it stores: sets are released and image lists and per-size resources deleted in
 * RemoveAll, which the destructor also runs. DAVGetImageManager hands out one shared instance.
 */
#include "toolkit/foundation/CXTPImageManager.h"

#include "platform/classlib/COleException.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"

// Supplies the runtime class that FromDispatch tests with IsKindOf.
IMPLEMENT_DYNAMIC(CXTPImageManager, CXTPCmdTarget)

namespace {
constexpr UINT kIconSetTableSize = 127;

// Packs height into the high word and width into the low word, so 16 wide by 24 high gives
// 0x00180010. The mask keeps a width beyond 16 bits from spilling into the height.
DWORD ResourceKey(CSize size)
{
    return (static_cast<DWORD>(size.cy) << 16) | (static_cast<DWORD>(size.cx) & 0xFFFF);
}
} // namespace

CXTPImageManager::CXTPImageManager()
{
    m_mapImages.InitHashTable(kIconSetTableSize, FALSE);
}

CXTPImageManager::~CXTPImageManager()
{
    RemoveAll();
}

// Once a command has an icon set, that set's answer is final, even when it is null. An image list
// is asked only for commands without a set, and it ignores nWidth.
CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT nCommand, int nWidth)
{
    if (CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand))
        return pIconSet->GetIcon(static_cast<UINT>(nWidth), TRUE);
    if (CXTPImageManagerImageList* pImageList = GetImageList(nCommand))
        return pImageList->GetIcon(nCommand);
    return nullptr;
}

BOOL CXTPImageManager::Lookup(UINT nCommand, int nWidth)
{
    if (CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand)) {
        if (pIconSet->GetIcon(static_cast<UINT>(nWidth), FALSE) != nullptr)
            return TRUE;
    }
    // Unlike in GetImage, a set that lacks this width does not end the search. Width 0 accepts an
    // image list of whatever icon size.
    if (CXTPImageManagerImageList* pImageList = GetImageList(nCommand))
        return nWidth == 0 || nWidth == pImageList->GetIconSize().cx;
    return FALSE;
}

CXTPImageManagerIconSet* CXTPImageManager::GetIconSet(UINT nCommand) const
{
    CXTPImageManagerIconSet* pIconSet = nullptr;
    return m_mapImages.Lookup(nCommand, pIconSet) ? pIconSet : nullptr;
}

CXTPImageManagerImageList* CXTPImageManager::GetImageList(UINT nCommand) const
{
    // When several lists hold the command, the one added first wins.
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); i++) {
        if (m_arrImageList[i]->Lookup(nCommand))
            return m_arrImageList[i];
    }
    return nullptr;
}

BOOL CXTPImageManager::SetIcon(const CXTPImageManagerIconImage& image, UINT nCommand, CSize szIcon, int imageState)
{
    if (image.IsEmpty())
        return FALSE;
    // Only a size of (0, 0) is replaced by the picture's extent; (0, 16) stays as it is and is
    // stored under width 0.
    if (szIcon.cx == 0 && szIcon.cy == 0)
        szIcon = image.GetExtent();
    if (szIcon.cx == 0 && szIcon.cy == 0)
        return FALSE;
    CXTPImageManagerIconSet* pIconSet = GetIconSet(nCommand);
    if (pIconSet == nullptr) {
        // A new set must start with its normal picture, so a hot or disabled picture for an
        // unknown command is refused and leaves the map unchanged.
        if (imageState != xtpImageNormal)
            return FALSE;
        pIconSet = new CXTPImageManagerIconSet(nCommand, this);
        pIconSet->SetIcon(image, static_cast<UINT>(szIcon.cx));
        m_mapImages.SetAt(nCommand, pIconSet);
        return TRUE;
    }
    // Icons are told apart by width alone: 16x16 and 16x24 pictures both go to the icon of width
    // 16.
    CXTPImageManagerIcon* pIcon = pIconSet->CreateIcon(static_cast<UINT>(szIcon.cx));
    switch (imageState) {
    case xtpImageNormal:
        pIcon->SetIcon(image);
        break;
    case xtpImageDisabled:
        pIcon->SetDisabledIcon(image);
        break;
    case xtpImageHot:
        pIcon->SetHotIcon(image);
        break;
    case xtpImageChecked:
        pIcon->SetCheckedIcon(image);
        break;
    case xtpImagePressed:
        pIcon->SetPressedIcon(image);
        break;
    default:
        break;
    }
    return TRUE;
}

UINT CXTPImageManager::AddCustomIcon(const CXTPImageManagerIconImage& image)
{
    // The counter is raised before use, so the first id handed out is 0x10AAB, one above
    // kFirstCustomID.
    const UINT nCommand = ++m_nCustomID;
    CXTPImageManagerIconSet* pIconSet = new CXTPImageManagerIconSet(nCommand, this);
    pIconSet->SetIcon(image, static_cast<UINT>(image.GetExtent().cx));
    m_mapImages.SetAt(nCommand, pIconSet);
    return nCommand;
}

CXTPImageManagerResource* CXTPImageManager::GetResource(CSize szIcon)
{
    const DWORD dwKey = ResourceKey(szIcon);
    CXTPImageManagerResource* pResource = nullptr;
    // Each size key gets one resource, created on first request. The manager keeps ownership, so
    // callers must not delete it, nor use it after RemoveAll.
    if (!m_mapResources.Lookup(dwKey, pResource)) {
        pResource = new CXTPImageManagerResource(this, szIcon);
        m_mapResources.SetAt(dwKey, pResource);
    }
    return pResource;
}

COLORREF CXTPImageManager::SetMaskColor(COLORREF clrMask)
{
    const COLORREF clrOld = m_clrMask;
    m_clrMask = clrMask;
    return clrOld;
}

BOOL CXTPImageManager::IsDrawReverted(CDC* pDC) const
{
    if (m_nDrawReverted == 1)
        return TRUE;
    if (m_nDrawReverted == 2)
        return CXTPDrawHelpers::IsContextRTL(pDC);
    return FALSE;
}

void CXTPImageManager::RemoveAll()
{
    // Sets are reference counted and may outlive the map, so each is emptied before the manager's
    // reference is dropped. This comes before the resources are deleted, because pictures can live
    // in those shared strips.
    for (auto* p = m_mapImages.PGetFirstAssoc(); p != nullptr; p = m_mapImages.PGetNextAssoc(p)) {
        p->value->RemoveAll();
        p->value->InternalRelease();
    }
    m_mapImages.RemoveAll();
    for (auto* p = m_mapResources.PGetFirstAssoc(); p != nullptr; p = m_mapResources.PGetNextAssoc(p))
        delete p->value;
    m_mapResources.RemoveAll();
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); i++)
        delete m_arrImageList[i];
    m_arrImageList.RemoveAll();
}

void CXTPImageManager::RefreshAll()
{
    for (auto* p = m_mapImages.PGetFirstAssoc(); p != nullptr; p = m_mapImages.PGetNextAssoc(p))
        p->value->RefreshAll();
    // The list objects stay registered here and only their contents are cleared, whereas RemoveAll
    // deletes them.
    for (INT_PTR i = 0; i < m_arrImageList.GetSize(); i++)
        m_arrImageList[i]->RemoveAll();
}

CXTPImageManager* CXTPImageManager::FromDispatch(LPDISPATCH pDisp)
{
    if (pDisp == nullptr)
        return nullptr;
    CCmdTarget* pTarget = CXTPCmdTarget::FromUnknown(pDisp);
    // A foreign object raises E_INVALIDARG instead of yielding null, which is kept for a null
    // input. The check is what makes the static_cast below valid.
    if (pTarget == nullptr || !pTarget->IsKindOf(RUNTIME_CLASS(CXTPImageManager)))
        AfxThrowOleException(E_INVALIDARG);
    return static_cast<CXTPImageManager*>(pTarget);
}

CXTPImageManager* DAVGetImageManager()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPImageManager>());
    return static_cast<CXTPImageManager*>(holder.GetInstance());
}
