#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPImageManager;
class CXTPImageManagerIcon;
class CXTPImageManagerIconImage;

using CXTPImageManagerIconMap = CMap<UINT, UINT, CXTPImageManagerIcon*, CXTPImageManagerIcon*>;

// The icons of one command id, one per width. The icons are reference
// counted: the set holds one reference of each.
class CXTPImageManagerIconSet : public CXTPCmdTarget
{
public:
    CXTPImageManagerIconSet(UINT nID, CXTPImageManager* pImageManager);
    ~CXTPImageManagerIconSet() override;

    void Serialize(CArchive&) override {}

    // Width 0: the smallest icon, 1: the largest; otherwise the exact width,
    // else (bScaled) the nearest one; null when none.
    CXTPImageManagerIcon* GetIcon(UINT nWidth, BOOL bScaled = TRUE);
    // The icon of that width, made (height 15, empty) when missing.
    CXTPImageManagerIcon* CreateIcon(UINT nWidth);
    void SetIcon(const CXTPImageManagerIconImage& image, UINT nWidth);
    // Puts a made icon under its width, releasing one that was there.
    void SetIcon(CXTPImageManagerIcon* pIcon, UINT nWidth);
    // Every icon drops its generated pictures.
    void RefreshAll();
    // Every icon is cleared and released.
    void RemoveAll();

    UINT GetID() const { return m_nID; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }
    CXTPImageManagerIconMap* GetIcons() { return &m_mapIcons; }

private:
    CXTPImageManagerIconMap m_mapIcons;
    UINT m_nID;
    CXTPImageManager* m_pImageManager;
};
