#pragma once
#include <windows.h>

#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPCommandBars;

// The keyboard shortcuts of one command-bars object. So far what the
// command bars call: switching shortcuts off for print preview, whether a
// default set exists, and the shortcut text of a command; the accelerator
// lists, key translation, names and storage come with the shortcut issue.
class CXTPShortcutManager : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPShortcutManager)
public:
    explicit CXTPShortcutManager(CXTPCommandBars* pCommandBars = nullptr) : m_pCommandBars(pCommandBars) {}

    // Adds 1 (TRUE) or takes 1 (FALSE) from the disable count; answers 1 or -1.
    virtual int DisableShortcuts(BOOL bDisable);
    BOOL IsShortcutsDisabled() const { return m_nDisableShortcuts > 0; }
    // The default set that a reset returns to; none is kept yet.
    BOOL HasOriginalAccelerators() const { return FALSE; }
    // The text a control shows for command nId; FALSE (text emptied) when
    // no shortcut is known.
    virtual BOOL FindShortcutText(int nId, CString& strShortcut);
    // Key messages become commands; none are translated yet.
    virtual BOOL TranslateAccelerator(MSG* /*pMsg*/) { return FALSE; }

protected:
    CXTPCommandBars* m_pCommandBars;
    int m_nDisableShortcuts = 0;
};
