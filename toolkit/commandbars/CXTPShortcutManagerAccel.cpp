/*
 * Builds the shortcut objects that a shortcut manager lists, either by copying a full record or
 * from a plain ACCEL, which can fill only the first key.
 */
#include "toolkit/commandbars/CXTPShortcutManagerAccel.h"

IMPLEMENT_DYNAMIC(CXTPShortcutManagerAccel, CXTPCmdTarget)

CXTPShortcutManagerAccel::CXTPShortcutManagerAccel(CXTPShortcutManager* pManager,
                                                   const DAV_SHORTCUTMANAGER_ACCEL& record)
    : DAV_SHORTCUTMANAGER_ACCEL(record), m_pManager(pManager)
{}

CXTPShortcutManagerAccel::CXTPShortcutManagerAccel(CXTPShortcutManager* pManager, const ACCEL& accel)
    : m_pManager(pManager)
{
    cmd = accel.cmd;
    key[0].fVirt = accel.fVirt;
    key[0].key = accel.key;
}
