#pragma once
#include <windows.h>

#include "toolkit/commandbars/DAV_SHORTCUTMANAGER_ACCEL.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPShortcutManager;

// A shortcut held by a shortcut manager (reference counted; the manager's
// lists hold one reference each).
class CXTPShortcutManagerAccel : public CXTPCmdTarget, public DAV_SHORTCUTMANAGER_ACCEL
{
    DECLARE_DYNAMIC(CXTPShortcutManagerAccel)
public:
    explicit CXTPShortcutManagerAccel(CXTPShortcutManager* pManager = nullptr) : m_pManager(pManager) {}
    CXTPShortcutManagerAccel(CXTPShortcutManager* pManager, const DAV_SHORTCUTMANAGER_ACCEL& record);
    // The first key from an ACCEL; no second key.
    CXTPShortcutManagerAccel(CXTPShortcutManager* pManager, const ACCEL& accel);

    CXTPShortcutManager* GetManager() const { return m_pManager; }

private:
    CXTPShortcutManager* m_pManager;
};
