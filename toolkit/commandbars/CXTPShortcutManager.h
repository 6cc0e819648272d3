#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CMap.h"
#include "platform/classlib/CString.h"
#include "toolkit/commandbars/CXTPShortcutManagerAccel.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPCommandBars;
class CXTPPropExchange;

// The keyboard shortcuts of one command-bars object: a list of commands
// with one key or a chord of two. Key messages of the frame become
// commands here (a chord waits for its second key with a prompt in the
// status bar); shortcuts are named, formatted ("Ctrl+Shift+N", chords as
// "Ctrl+K, Ctrl+C"), parsed back and chosen as a control's shortcut text.
//
// Saved forms:
// - profile (SaveShortcuts/LoadShortcuts): "Accelerators", binary, count x
//   12-byte records (DAV_SHORTCUTMANAGER_ACCEL), and "AcceleratorsVersion"
//   1; version 0 data holds 6-byte ACCELs (flags, padding, key WORD,
//   command WORD). Both only while a default set (original accelerators)
//   exists; another version or a missing value leaves the list alone.
// - exchange (DoPropExchange): in an archive the count, then "Data" of
//   count x 12 bytes (6-byte ACCELs before schema 33); elsewhere the
//   enumerator "Shortcut" of sections "Id" and "Key" (the text with the
//   built-in key names; "Accel" sections of "Id", "virt", "key" before
//   schema 33). Text that does not parse is skipped.
class CXTPShortcutManager : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPShortcutManager)
public:
    using CAccelList = CArray<CXTPShortcutManagerAccel*, CXTPShortcutManagerAccel*>;
    // The Windows-key flag of a key, beside the ACCEL flags.
    static constexpr BYTE kFlagWin = 0x20;
    // The status-bar prompt while a chord waits for its second key.
    static constexpr UINT kIdsWaitingForSecondKey = 9187;

    explicit CXTPShortcutManager(CXTPCommandBars* pCommandBars = nullptr);
    ~CXTPShortcutManager() override;

    // Formats one shortcut.
    class CKeyHelper
    {
    public:
        // Names come from the manager unless bUseManagerNames is FALSE
        // (then the built-in table only, as saved text is written).
        CKeyHelper(const DAV_SHORTCUTMANAGER_ACCEL* pAccel, const CXTPShortcutManager* pManager,
                   BOOL bUseManagerNames = TRUE);
        CString Format() const;
        // 4 no modifier, 3 Ctrl, 2 Alt, 1 Shift only.
        int GetPriority() const;
        CString FormatKey(const DAV_SHORTCUTMANAGER_ACCEL::KEY& key) const;

    private:
        CString KeyName(WORD nCode) const;

        const DAV_SHORTCUTMANAGER_ACCEL* m_pAccel;
        const CXTPShortcutManager* m_pManager;
        BOOL m_bUseManagerNames;
    };

    // The edit box that captures a new shortcut as it is typed.
    class CKeyAssign : public CEdit
    {
    public:
        explicit CKeyAssign(CXTPShortcutManager* pManager);
        BOOL PreTranslateMessage(MSG* pMsg) override;
        void ResetKey();
        const DAV_SHORTCUTMANAGER_ACCEL* GetAccel() const { return &m_accel; }
        int GetKeyCount() const { return m_nKeys; }
        void SetModifiersOnly(BOOL bModifiersOnly) { m_bModifiersOnly = bModifiersOnly; }

    private:
        // TRUE: the message was handled (not for the edit).
        BOOL OnChordKey(MSG* pMsg);
        BOOL OnSingleKey(MSG* pMsg);
        void ShowKey(BOOL bScroll);

        CXTPShortcutManager* m_pManager;
        DAV_SHORTCUTMANAGER_ACCEL m_accel;
        int m_nKeys = 0;
        BOOL m_bChords;
        BOOL m_bModifiersOnly = FALSE;
    };

    // Options.
    BOOL m_bAllowEscapeShortcut = FALSE;
    BOOL m_bUseSystemKeyNameText = FALSE;
    BOOL m_bAllowChords = TRUE;
    BOOL m_bIgnoreWhileCaptured = TRUE;

    virtual BOOL FindShortcutText(int nId, CString& strShortcut);
    virtual CString Format(const DAV_SHORTCUTMANAGER_ACCEL* pAccel, int* pPriority = nullptr) const;
    virtual CString GetKeyName(WORD nCode) const;
    virtual BOOL IsShortcutAllowed(const DAV_SHORTCUTMANAGER_ACCEL* pAccel) const;
    virtual BOOL OnBeforeAdd(CXTPShortcutManagerAccel* /*pAccel*/) { return FALSE; }
    virtual BOOL OnBeforeRemove(CXTPShortcutManagerAccel* /*pAccel*/) { return FALSE; }
    // Adds 1 (TRUE) or takes 1 (FALSE) from the disable count; answers 1 or -1.
    virtual int DisableShortcuts(BOOL bDisable);
    BOOL IsShortcutsDisabled() const { return m_nDisableShortcuts > 0; }
    // TRUE when the key message was consumed.
    virtual BOOL TranslateAccelerator(MSG* pMsg);
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    virtual CAccelList* GetAccelList() { return &m_arrAccels; }
    // Back to the default set, when there is one.
    virtual void Reset();

    // The list.
    int GetCount() const { return static_cast<int>(m_arrAccels.GetSize()); }
    CXTPShortcutManagerAccel* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrAccels[nIndex] : nullptr;
    }
    void SetAccelerators(const ACCEL* pAccels, int nCount);
    void SetAcceleratorRecords(const DAV_SHORTCUTMANAGER_ACCEL* pRecords, int nCount);
    CXTPShortcutManagerAccel* Add(const DAV_SHORTCUTMANAGER_ACCEL& record);
    void RemoveAt(int nIndex);
    void RemoveAll();
    std::vector<BYTE> ToRecords() const;

    // The default set: taken from the shortcuts in force (or the frame's
    // accelerator table when there are none) the first time it is asked for.
    BOOL HasOriginalAccelerators() const { return m_pOriginalAccels != nullptr; }
    void CreateOriginalAccelerators();

    // Profile storage under a section of the application's settings.
    void SaveShortcuts(LPCTSTR lpszSection);
    void LoadShortcuts(LPCTSTR lpszSection);

    // Text back to a shortcut; FALSE when a key does not parse.
    static BOOL ParseShortcut(const CString& strText, DAV_SHORTCUTMANAGER_ACCEL& accel);
    // The built-in English name of a key, empty when it has none.
    static CString GetBuiltInKeyName(WORD nCode);

    // Mnemonics: the first "&" not doubled, -1 none; whether a key makes
    // the mnemonic character.
    static int FindMnemonicPos(const CString& strText);
    static BOOL IsMnemonicKey(WCHAR chMnemonic, UINT nVirtKey);

protected:
    // The site frame's own accelerator table as shortcuts.
    void ReadFrameAccelerators(CAccelList& list);
    static void ReleaseList(CAccelList& list);
    BOOL KeyMatches(const DAV_SHORTCUTMANAGER_ACCEL::KEY& key, const MSG* pMsg, BYTE fModifiers) const;
    void SetStatusText(CWnd* pFrame, LPCTSTR lpszText);
    CString GetSystemKeyName(WORD nCode) const;

    CXTPCommandBars* m_pCommandBars;
    int m_nDisableShortcuts = 0;
    CAccelList m_arrAccels;
    CAccelList* m_pOriginalAccels = nullptr;
};
