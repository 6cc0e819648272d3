/*
 * Keeps a command's icons in a map keyed by width, and keeps the reference counts in step with
 * that map. Each pointer in the map stands for one reference, which RemoveAll or a replacing
 * SetIcon gives back after clearing the icon. GetIcon only searches, while CreateIcon adds what is
 * missing. The picture form of SetIcon goes through CreateIcon, so an icon already there is
 * refilled in place.
 */
#include "toolkit/foundation/CXTPImageManagerIconSet.h"

#include "toolkit/foundation/CXTPImageManagerIcon.h"

namespace {
constexpr int kDefaultIconHeight = 15;
}

CXTPImageManagerIconSet::CXTPImageManagerIconSet(UINT nID, CXTPImageManager* pImageManager)
    : m_nID(nID), m_pImageManager(pImageManager)
{}

CXTPImageManagerIconSet::~CXTPImageManagerIconSet()
{
    RemoveAll();
}

CXTPImageManagerIcon* CXTPImageManagerIconSet::GetIcon(UINT nWidth, BOOL bScaled)
{
    if (m_mapIcons.IsEmpty())
        return nullptr;
    CXTPImageManagerIcon* pIcon = nullptr;
    // Widths 0 and 1 are requests, not sizes, so they never reach the lookup by key.
    if (nWidth == 0 || nWidth == 1) {
        UINT nBest = 0;
        for (const auto* p = m_mapIcons.PGetFirstAssoc(); p != nullptr; p = m_mapIcons.PGetNextAssoc(p)) {
            const bool bBetter = nWidth == 0 ? p->key < nBest : p->key > nBest;
            if (pIcon == nullptr || bBetter) {
                pIcon = p->value;
                nBest = p->key;
            }
        }
        return pIcon;
    }
    if (m_mapIcons.Lookup(nWidth, pIcon))
        return pIcon;
    if (!bScaled)
        return nullptr;
    pIcon = nullptr;
    UINT nBestDistance = 0;
    for (const auto* p = m_mapIcons.PGetFirstAssoc(); p != nullptr; p = m_mapIcons.PGetNextAssoc(p)) {
        // The smaller is taken from the larger because unsigned values would wrap. With icons 16
        // and 32 and a request for 20 the distances are 4 and 12, so 16 wins; on a tie the first
        // in map order stays.
        const UINT nDistance = p->key > nWidth ? p->key - nWidth : nWidth - p->key;
        if (pIcon == nullptr || nDistance < nBestDistance) {
            pIcon = p->value;
            nBestDistance = nDistance;
        }
    }
    return pIcon;
}

CXTPImageManagerIcon* CXTPImageManagerIconSet::CreateIcon(UINT nWidth)
{
    CXTPImageManagerIcon* pIcon = nullptr;
    if (m_mapIcons.Lookup(nWidth, pIcon))
        return pIcon;
    pIcon = new CXTPImageManagerIcon(m_nID, static_cast<int>(nWidth), kDefaultIconHeight, this);
    m_mapIcons.SetAt(nWidth, pIcon);
    return pIcon;
}

void CXTPImageManagerIconSet::SetIcon(const CXTPImageManagerIconImage& image, UINT nWidth)
{
    CreateIcon(nWidth)->SetIcon(image);
}

void CXTPImageManagerIconSet::SetIcon(CXTPImageManagerIcon* pIcon, UINT nWidth)
{
    CXTPImageManagerIcon* pOld = nullptr;
    // Putting the same icon back under its width must not clear or release it.
    if (m_mapIcons.Lookup(nWidth, pOld) && pOld != pIcon) {
        pOld->Clear(TRUE);
        pOld->InternalRelease();
    }
    m_mapIcons.SetAt(nWidth, pIcon);
}

void CXTPImageManagerIconSet::RefreshAll()
{
    for (auto* p = m_mapIcons.PGetFirstAssoc(); p != nullptr; p = m_mapIcons.PGetNextAssoc(p))
        p->value->Refresh();
}

void CXTPImageManagerIconSet::RemoveAll()
{
    for (auto* p = m_mapIcons.PGetFirstAssoc(); p != nullptr; p = m_mapIcons.PGetNextAssoc(p)) {
        p->value->Clear(TRUE);
        p->value->InternalRelease();
    }
    m_mapIcons.RemoveAll();
}
