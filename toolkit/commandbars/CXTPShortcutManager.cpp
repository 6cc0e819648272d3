/*
 * Holds the keyboard shortcuts of a command bar site, including two-key chords: converts them to
 * text and back, matches key messages, stores them and captures new ones in an edit box.
 * TranslateAccelerator looks a message up in the current list and sends WM_COMMAND to the site,
 * waiting in its own message loop for the second key of a chord. CreateOriginalAccelerators has to
 * run before Reset, SaveShortcuts and LoadShortcuts, which do nothing without its snapshot. List
 * and snapshot hold separate records. Stored text relies on the built-in key names, which
 * formatting and parsing share.
 */
#include "toolkit/commandbars/CXTPShortcutManager.h"

#include <cwchar>
#include <cwctype>

#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeEnumeratorPtr.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_DYNAMIC(CXTPShortcutManager, CXTPCmdTarget)

namespace {

struct KEY_NAME
{
    WORD nCode;
    LPCWSTR lpszName;
};

// The built-in English key names besides digits, letters, F1..F12 and the
// keypad digits.
constexpr KEY_NAME kKeyNames[] = {
    {0x01, L"Left Button"}, {0x02, L"Right Button"}, {0x03, L"Ctrl+Break"}, {0x04, L"Middle Button"},
    {0x08, L"Backspace"},   {0x09, L"Tab"},          {0x0C, L"Clear"},      {0x0D, L"Enter"},
    {0x10, L"Shift"},       {0x11, L"Ctrl"},         {0x12, L"Alt"},        {0x13, L"Pause"},
    {0x14, L"Caps Lock"},   {0x1B, L"Esc"},          {0x20, L"Space"},      {0x21, L"Page Up"},
    {0x22, L"Page Down"},   {0x23, L"End"},          {0x24, L"Home"},       {0x25, L"Left Arrow"},
    {0x26, L"Up Arrow"},    {0x27, L"Right Arrow"},  {0x28, L"Down Arrow"}, {0x29, L"Select"},
    {0x2A, L"Print"},       {0x2B, L"Execute"},      {0x2C, L"Snapshot"},   {0x2D, L"Ins"},
    {0x2E, L"Del"},         {0x2F, L"Help"},         {0x5B, L"Win"},        {0x5C, L"Win"},
    {0x5D, L"Application"}, {0x6A, L"Num *"},        {0x6B, L"Num +"},      {0x6C, L"Separator"},
    {0x6D, L"Num -"},       {0x6E, L"Num ."},        {0x6F, L"Num /"},      {0x90, L"Num Lock"},
    {0x91, L"Scrl Lock"},   {0xF6, L"Attn"},         {0xF7, L"Crsel"},      {0xF8, L"Exsel"},
    {0xF9, L"Ereof"},       {0xFA, L"Play"},         {0xFB, L"Zoom"},       {0xFC, L"No Name"},
    {0xFD, L"Pa1"},         {0xFE, L"Oem Clear"},
};

// Used when the resources have no such string; the placeholder receives the text of the first key.
constexpr WCHAR kWaitingForSecondKey[] = L"(%s) was pressed. Waiting for second key of chord...";
// The bits that count as modifiers for priority and for the plain Esc test; the Windows key flag
// is not among them.
constexpr BYTE kModifierFlags = FCONTROL | FSHIFT | FALT;
// Counts of saved shortcuts past this are not believed.
constexpr DWORD kMaxSavedShortcuts = 0x10000;

BOOL IsModifierKey(WPARAM nKey)
{
    // Key messages carry these general codes for the left and the right key alike, so the sided
    // codes need no test.
    return nKey == VK_SHIFT || nKey == VK_CONTROL || nKey == VK_MENU;
}

BOOL IsKeyDown(int nVirtKey)
{
    // The high bit means the key is down, which makes the returned SHORT negative. GetKeyState
    // reflects the moment of the message being handled, not the present state of the keyboard.
    return ::GetKeyState(nVirtKey) < 0;
}

// Ctrl, Shift and Alt as accelerator flags; with AltGr held Ctrl and Alt are
// read from the right Ctrl and the left Alt only.
BYTE CurrentModifiers()
{
    // Windows reports AltGr as right Alt together with left Ctrl. Read plainly, typing a character
    // with AltGr would look like Ctrl+Alt; this way AltGr+E yields no flags unless another
    // modifier is held as well.
    const BOOL bAltGr = IsKeyDown(VK_RMENU) && IsKeyDown(VK_LCONTROL);
    BYTE f = 0;
    if (IsKeyDown(bAltGr ? VK_RCONTROL : VK_CONTROL))
        f |= FCONTROL;
    if (IsKeyDown(VK_SHIFT))
        f |= FSHIFT;
    if (IsKeyDown(bAltGr ? VK_LMENU : VK_MENU))
        f |= FALT;
    return f;
}

// One key of shortcut text ("Ctrl+Alt+K", "0x1f"); code 0 when it does not parse.
BOOL ParseKey(CString strText, DAV_SHORTCUTMANAGER_ACCEL::KEY& key)
{
    key = DAV_SHORTCUTMANAGER_ACCEL::KEY();
    key.fVirt = FVIRTKEY;
    // The one name that carries its own modifier.
    if (strText.CompareNoCase(CXTPShortcutManager::GetBuiltInKeyName(VK_CANCEL)) == 0) {
        // The loop below would cut "Ctrl+" out of "Ctrl+Break" and leave "Break", which is no key
        // name, so this name is settled first.
        key.fVirt |= FCONTROL;
        key.key = VK_CANCEL;
        return TRUE;
    }
    const struct
    {
        WORD nCode;
        BYTE fFlag;
    } modifiers[] = {{VK_CONTROL, FCONTROL}, {VK_MENU, FALT}, {VK_SHIFT, FSHIFT}};
    // Each prefix is cut out wherever it stands, so the order does not matter: "Ctrl+Alt+K"
    // becomes "Alt+K", then "K", with both flags set. Prefixes must match in case, the key name
    // itself need not.
    for (const auto& modifier : modifiers) {
        const CString strPrefix = CXTPShortcutManager::GetBuiltInKeyName(modifier.nCode) + L"+";
        const int nFound = strText.Find(strPrefix);
        if (nFound >= 0) {
            strText = strText.Left(nFound) + strText.Mid(nFound + strPrefix.GetLength());
            key.fVirt |= modifier.fFlag;
        }
    }
    // The lowest code wins where two keys share a name, so "Win" gives 0x5B. Unnamed codes are
    // skipped, or empty text would match the first of them.
    for (int nCode = 1; nCode <= 0xFF; nCode++) {
        const CString strName = CXTPShortcutManager::GetBuiltInKeyName(static_cast<WORD>(nCode));
        if (!strName.IsEmpty() && strName.CompareNoCase(strText) == 0) {
            key.key = static_cast<WORD>(nCode);
            return TRUE;
        }
    }
    // Reads back the hexadecimal form FormatKey writes for unnamed keys. At least two digits are
    // needed: "0x1f" gives 0x1F, while a value above 0xFFFF becomes 0 and fails.
    if (strText.GetLength() > 3 && strText.Left(2) == L"0x") {
        const unsigned long nCode = std::wcstoul(strText.Mid(2).GetString(), nullptr, 16);
        key.key = static_cast<WORD>(nCode <= 0xFFFF ? nCode : 0);
    }
    return key.key != 0;
}

} // namespace

CXTPShortcutManager::CXTPShortcutManager(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars) {}

CXTPShortcutManager::~CXTPShortcutManager()
{
    ReleaseList(m_arrAccels);
    if (m_pOriginalAccels != nullptr) {
        ReleaseList(*m_pOriginalAccels);
        delete m_pOriginalAccels;
    }
}

void CXTPShortcutManager::ReleaseList(CAccelList& list)
{
    // Each entry holds one reference that belongs to the list; a record referenced elsewhere
    // outlives this.
    for (INT_PTR i = 0; i < list.GetSize(); i++)
        list[i]->InternalRelease();
    list.RemoveAll();
}

// ---- names and text -------------------------------------------------------------

CString CXTPShortcutManager::GetBuiltInKeyName(WORD nCode)
{
    // Text saved by DoPropExchange contains these names and ParseKey looks them up again, so a
    // renamed key makes shortcuts stored earlier unreadable. An empty result means the code has no
    // built-in name.
    CString str;
    // Codes of digits and letters equal their characters. The ranges below are computed: 0x74 -
    // 0x6F = 5 gives "F5", and 0x65 - 0x60 = 5 gives "Num 5".
    if ((nCode >= 0x30 && nCode <= 0x39) || (nCode >= 0x41 && nCode <= 0x5A))
        str = static_cast<WCHAR>(nCode);
    else if (nCode >= 0x70 && nCode <= 0x7B)
        str.Format(L"F%d", nCode - 0x6F);
    else if (nCode >= 0x60 && nCode <= 0x69)
        str.Format(L"Num %d", nCode - 0x60);
    else {
        for (const KEY_NAME& name : kKeyNames) {
            if (name.nCode == nCode)
                return name.lpszName;
        }
    }
    return str;
}

CString CXTPShortcutManager::GetSystemKeyName(WORD nCode) const
{
    // Left empty so that GetKeyName falls back on the built-in "Ctrl+Break".
    if (nCode == 3)
        return CString();
    // GetKeyNameText expects the scan code in bits 16 to 23, as in the lParam of a key message.
    LONG lParam = static_cast<LONG>(::MapVirtualKeyW(nCode, MAPVK_VK_TO_VSC)) << 16;
    // Bit 24 marks an extended key. The navigation keys share scan codes with the keypad, and
    // without the bit Page Up would be given a keypad name.
    if (nCode >= 0x21 && nCode <= 0x2F)
        lParam |= 1 << 24;
    WCHAR szName[64] = {};
    if (::GetKeyNameTextW(lParam, szName, 64) <= 0)
        return CString();
    CString str(szName);
    // Evens out layouts that return capitals: "PAGE UP" becomes "Page up". The loop raises the
    // first lower-case letter and stops, so leading digits or signs do no harm.
    str.MakeLower();
    for (int i = 0; i < str.GetLength(); i++) {
        if (std::iswlower(str[i])) {
            str.SetAt(i, static_cast<WCHAR>(std::towupper(str[i])));
            break;
        }
    }
    return str;
}

CString CXTPShortcutManager::GetKeyName(WORD nCode) const
{
    CString str = m_bUseSystemKeyNameText ? GetSystemKeyName(nCode) : GetBuiltInKeyName(nCode);
    // The source that was not preferred fills the gap. If both are empty, FormatKey writes the
    // code in hexadecimal.
    if (str.IsEmpty())
        str = m_bUseSystemKeyNameText ? GetBuiltInKeyName(nCode) : GetSystemKeyName(nCode);
    return str;
}

// Only keeps the pointers, so record and manager must outlive the helper.
CXTPShortcutManager::CKeyHelper::CKeyHelper(const DAV_SHORTCUTMANAGER_ACCEL* pAccel,
                                            const CXTPShortcutManager* pManager, BOOL bUseManagerNames)
    : m_pAccel(pAccel), m_pManager(pManager), m_bUseManagerNames(bUseManagerNames)
{}

CString CXTPShortcutManager::CKeyHelper::KeyName(WORD nCode) const
{
    // Without the manager's names the text does not depend on the keyboard layout, which stored
    // shortcuts need.
    return m_bUseManagerNames && m_pManager != nullptr ? m_pManager->GetKeyName(nCode) : GetBuiltInKeyName(nCode);
}

CString CXTPShortcutManager::CKeyHelper::FormatKey(const DAV_SHORTCUTMANAGER_ACCEL::KEY& key) const
{
    CString str;
    // The name of code 3 already contains "Ctrl+", and adding modifiers would double it.
    if (key.key != 3) {
        if (key.fVirt & FCONTROL)
            str += KeyName(VK_CONTROL) + L"+";
        if (key.fVirt & FSHIFT)
            str += KeyName(VK_SHIFT) + L"+";
        if (key.fVirt & FALT)
            str += KeyName(VK_MENU) + L"+";
        if (key.fVirt & kFlagWin)
            str += KeyName(VK_LWIN) + L"+";
    }
    // Modifiers without a key, as the capture box shows while they are held: "Ctrl+Shift+" loses
    // its last plus sign.
    if (key.key == 0) {
        if (!str.IsEmpty() && str[str.GetLength() - 1] == L'+')
            str = str.Left(str.GetLength() - 1);
        return str;
    }
    if (key.fVirt & FVIRTKEY) {
        CString strName = KeyName(key.key);
        if (strName.IsEmpty())
            strName.Format(L"0x%x", key.key);
        return str + strName;
    }
    // A character entry below 27 is a control character: 1 + 64 = 65 gives "Ctrl+A".
    if (key.key < 27 && key.fVirt == FNOINVERT)
        return str + KeyName(VK_CONTROL) + L"+" + CString(static_cast<WCHAR>(key.key + 64));
    // Esc and Tab as characters have nothing printable to append.
    if (key.key == 27 || key.key == 9)
        return str;
    return str + CString(static_cast<WCHAR>(key.key));
}

CString CXTPShortcutManager::CKeyHelper::Format() const
{
    if (m_pAccel == nullptr)
        return CString();
    CString str = FormatKey(m_pAccel->key[0]);
    // A zero second key means the shortcut is not a chord. The separator is the one ParseShortcut
    // splits at.
    if (m_pAccel->key[1].key != 0) {
        const CString strSecond = FormatKey(m_pAccel->key[1]);
        if (!strSecond.IsEmpty())
            str += L", " + strSecond;
    }
    return str;
}

// Ranks by the first key alone: no modifier 4, Ctrl 3, Alt without Ctrl 2, Shift only 1. A command
// with F5 and Ctrl+R therefore shows F5. The result must stay above 0, which FindShortcutText uses
// for "none found".
int CXTPShortcutManager::CKeyHelper::GetPriority() const
{
    const BYTE f = m_pAccel != nullptr ? m_pAccel->key[0].fVirt : 0;
    if (!(f & kModifierFlags))
        return 4;
    if (f & FCONTROL)
        return 3;
    if (f & FALT)
        return 2;
    return 1;
}

CString CXTPShortcutManager::Format(const DAV_SHORTCUTMANAGER_ACCEL* pAccel, int* pPriority) const
{
    CKeyHelper helper(pAccel, this);
    if (pPriority != nullptr)
        *pPriority = helper.GetPriority();
    return helper.Format();
}

BOOL CXTPShortcutManager::ParseShortcut(const CString& strText, DAV_SHORTCUTMANAGER_ACCEL& accel)
{
    // No built-in name contains a comma followed by a space, so the first one found separates the
    // two keys of a chord.
    const int nComma = strText.Find(L", ");
    DAV_SHORTCUTMANAGER_ACCEL result;
    result.cmd = accel.cmd;
    if (nComma < 0) {
        if (!ParseKey(strText, result.key[0]))
            return FALSE;
    } else if (!ParseKey(strText.Left(nComma), result.key[0]) || !ParseKey(strText.Mid(nComma + 2), result.key[1])) {
        return FALSE;
    }
    // The caller's record is written only when every part has parsed, and its command id is
    // carried over; on failure it is left as it was.
    accel = result;
    return TRUE;
}

BOOL CXTPShortcutManager::IsShortcutAllowed(const DAV_SHORTCUTMANAGER_ACCEL* pAccel) const
{
    if (pAccel == nullptr)
        return FALSE;
    const DAV_SHORTCUTMANAGER_ACCEL::KEY& key = pAccel->key[0];
    // Only Esc without Ctrl, Shift or Alt is refused, and only while m_bAllowEscapeShortcut is
    // off; Ctrl+Esc passes.
    const BOOL bPlainEscape = key.key == VK_ESCAPE && (key.fVirt & FVIRTKEY) && !(key.fVirt & kModifierFlags);
    return !(bPlainEscape && !m_bAllowEscapeShortcut);
}

// ---- the list -------------------------------------------------------------------

void CXTPShortcutManager::RemoveAll()
{
    // The snapshot is not touched, so Reset can still bring the shortcuts back.
    ReleaseList(m_arrAccels);
}

void CXTPShortcutManager::SetAccelerators(const ACCEL* pAccels, int nCount)
{
    // The old list goes even when pAccels is null, which leaves the manager without shortcuts.
    RemoveAll();
    for (int i = 0; pAccels != nullptr && i < nCount; i++)
        m_arrAccels.Add(new CXTPShortcutManagerAccel(this, pAccels[i]));
}

void CXTPShortcutManager::SetAcceleratorRecords(const DAV_SHORTCUTMANAGER_ACCEL* pRecords, int nCount)
{
    // Runs before the copying, so pRecords must not point at records held by the current list.
    RemoveAll();
    for (int i = 0; pRecords != nullptr && i < nCount; i++)
        m_arrAccels.Add(new CXTPShortcutManagerAccel(this, pRecords[i]));
}

CXTPShortcutManagerAccel* CXTPShortcutManager::Add(const DAV_SHORTCUTMANAGER_ACCEL& record)
{
    // The list takes over the reference the new object starts with; the returned pointer is
    // borrowed and must not be released by the caller on that account.
    CXTPShortcutManagerAccel* pAccel = new CXTPShortcutManagerAccel(this, record);
    m_arrAccels.Add(pAccel);
    return pAccel;
}

void CXTPShortcutManager::RemoveAt(int nIndex)
{
    // An index outside the list is ignored.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CXTPShortcutManagerAccel* pAccel = m_arrAccels[nIndex];
    m_arrAccels.RemoveAt(nIndex);
    pAccel->InternalRelease();
}

std::vector<BYTE> CXTPShortcutManager::ToRecords() const
{
    std::vector<BYTE> bytes(static_cast<size_t>(GetCount()) * sizeof(DAV_SHORTCUTMANAGER_ACCEL));
    for (int i = 0; i < GetCount(); i++) {
        // Binding to the record type copies only the plain data, not the reference-counted object
        // around it. The memory layout of that type is thereby the stored format, and changing it
        // calls for a new version number and schema.
        const DAV_SHORTCUTMANAGER_ACCEL& record = *m_arrAccels[i];
        std::memcpy(bytes.data() + static_cast<size_t>(i) * sizeof(record), &record, sizeof(record));
    }
    return bytes;
}

// Appends the entries of the frame's accelerator table to the list. If the site is no frame window
// or has no table, the list stays as it is.
void CXTPShortcutManager::ReadFrameAccelerators(CAccelList& list)
{
    CWnd* pSite = m_pCommandBars != nullptr ? m_pCommandBars->GetSite() : nullptr;
    CFrameWnd* pFrame = pSite != nullptr ? pSite->AsFrameWnd() : nullptr;
    HACCEL hAccel = pFrame != nullptr ? pFrame->m_hAccelTable : nullptr;
    if (hAccel == nullptr)
        return;
    // Called without a buffer, the function returns the number of entries, which sizes the vector
    // for the second call.
    const int nCount = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    if (nCount <= 0)
        return;
    std::vector<ACCEL> accels(static_cast<size_t>(nCount));
    ::CopyAcceleratorTableW(hAccel, accels.data(), nCount);
    for (const ACCEL& accel : accels)
        list.Add(new CXTPShortcutManagerAccel(this, accel));
}

void CXTPShortcutManager::CreateOriginalAccelerators()
{
    // The first snapshot stands; later calls do not replace it with edited shortcuts.
    if (m_pOriginalAccels != nullptr)
        return;
    // With no shortcuts set, the frame's own table becomes both the current list and the snapshot.
    if (m_arrAccels.GetSize() == 0)
        ReadFrameAccelerators(m_arrAccels);
    m_pOriginalAccels = new CAccelList;
    // New records rather than shared ones, so editing a current shortcut cannot change what Reset
    // restores.
    for (INT_PTR i = 0; i < m_arrAccels.GetSize(); i++)
        m_pOriginalAccels->Add(new CXTPShortcutManagerAccel(this, *m_arrAccels[i]));
}

void CXTPShortcutManager::Reset()
{
    if (m_pOriginalAccels == nullptr)
        return;
    RemoveAll();
    // Copies again instead of handing the snapshot over, so Reset can be repeated.
    for (INT_PTR i = 0; i < m_pOriginalAccels->GetSize(); i++)
        m_arrAccels.Add(new CXTPShortcutManagerAccel(this, *(*m_pOriginalAccels)[i]));
}

// ---- shortcut text of a command -------------------------------------------------

BOOL CXTPShortcutManager::FindShortcutText(int nId, CString& strShortcut)
{
    CAccelList frameList;
    const CAccelList* pList = &m_arrAccels;
    if (m_arrAccels.GetSize() == 0) {
        // Once a snapshot exists, an empty list means that the shortcuts were removed. Falling
        // back on the frame's table would show keys no longer assigned.
        if (m_pOriginalAccels != nullptr)
            return FALSE;
        ReadFrameAccelerators(frameList);
        pList = &frameList;
    }
    CString strBest;
    int nBest = 0;
    BOOL bKeep = FALSE;
    for (INT_PTR i = 0; i < pList->GetSize(); i++) {
        const CXTPShortcutManagerAccel* pAccel = (*pList)[i];
        if (pAccel->cmd != nId)
            continue;
        int nPriority = 0;
        const CString strText = Format(pAccel, &nPriority);
        // Strictly greater, so among equal priorities the first entry in the list wins.
        if (nPriority > nBest) {
            nBest = nPriority;
            strBest = strText;
        }
        // Text the caller already has is kept as long as it is still one of the command's
        // shortcuts, even if another ranks higher.
        if (!strShortcut.IsEmpty() && strText == strShortcut)
            bKeep = TRUE;
    }
    // Frees the records read for this call only; when the manager's own list was searched,
    // frameList is empty.
    ReleaseList(frameList);
    if (nBest == 0) {
        strShortcut.Empty();
        return FALSE;
    }
    if (!bKeep)
        strShortcut = strBest;
    return TRUE;
}

// ---- key messages ---------------------------------------------------------------

int CXTPShortcutManager::DisableShortcuts(BOOL bDisable)
{
    // A counter, so nested calls must be balanced: shortcuts work again once each disabling call
    // has been undone. The return value is the change made, not the count.
    const int nDelta = bDisable ? 1 : -1;
    m_nDisableShortcuts += nDelta;
    return nDelta;
}

BOOL CXTPShortcutManager::KeyMatches(const DAV_SHORTCUTMANAGER_ACCEL::KEY& key, const MSG* pMsg, BYTE fModifiers) const
{
    if (key.key != static_cast<WORD>(pMsg->wParam))
        return FALSE;
    // The same number means different things in the two kinds of message: 0x70 is F1 in a key-down
    // and "p" in a character message. Virtual-key entries therefore match only key-downs,
    // character entries only characters.
    const BOOL bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (bKeyDown != ((key.fVirt & FVIRTKEY) != 0))
        return FALSE;
    // For a character entry Ctrl and Shift are not compared, as the character already reflects
    // them. Alt is compared for both kinds.
    if (bKeyDown && (key.fVirt & (FCONTROL | FSHIFT)) != (fModifiers & (FCONTROL | FSHIFT)))
        return FALSE;
    return (key.fVirt & FALT) == (fModifiers & FALT);
}

void CXTPShortcutManager::SetStatusText(CWnd* pFrame, LPCTSTR lpszText)
{
    CFrameWnd* pFrameWnd = pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()) ? pFrame->AsFrameWnd() : nullptr;
    if (pFrameWnd == nullptr || pFrameWnd->GetMessageBar() == nullptr)
        return;
    pFrameWnd->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

// Returns TRUE when the message has been used up, which includes a match whose command could not
// run and a chord that was broken off. FALSE leaves the message to the caller's normal handling.
BOOL CXTPShortcutManager::TranslateAccelerator(MSG* pMsg)
{
    if (m_pCommandBars == nullptr || m_pCommandBars->IsCustomizeMode() || m_nDisableShortcuts > 0 ||
        m_arrAccels.GetSize() == 0 || pMsg == nullptr)
        return FALSE;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR && pMsg->message != WM_SYSKEYDOWN &&
        pMsg->message != WM_SYSCHAR)
        return FALSE;
    const BYTE fModifiers = CurrentModifiers();
    CXTPShortcutManagerAccel* pFound = nullptr;
    // The first match in list order decides, so an earlier entry hides a later one with the same
    // first key.
    for (INT_PTR i = 0; i < m_arrAccels.GetSize() && pFound == nullptr; i++) {
        if (KeyMatches(m_arrAccels[i]->key[0], pMsg, fModifiers))
            pFound = m_arrAccels[i];
    }
    if (pFound == nullptr)
        return FALSE;

    // From here on the key belongs to a shortcut. If the site is missing, disabled or minimised,
    // the mouse is captured while m_bIgnoreWhileCaptured is set, or the entry has no command, the
    // key is swallowed without effect.
    CWnd* pFrame = m_pCommandBars->GetSite();
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr || !pFrame->IsWindowEnabled() ||
        (m_bIgnoreWhileCaptured && ::GetCapture() != nullptr) || pFrame->IsIconic() || pFound->cmd == 0)
        return TRUE;

    int nCommand = pFound->cmd;
    if (pFound->key[1].key != 0) {
        // A copy, because messages dispatched while waiting may change the list and release
        // pFound.
        const DAV_SHORTCUTMANAGER_ACCEL::KEY first = pFound->key[0];
        // The entry found so far only shows that a chord has begun. If Ctrl+K, Ctrl+C is command
        // 101 and Ctrl+K, Ctrl+U is 102, the first key finds 101 in both cases and the second key
        // decides.
        nCommand = 0;
        CString strFormat;
        if (!DAVGetResourceManager()->LoadString(strFormat, kIdsWaitingForSecondKey))
            strFormat = kWaitingForSecondKey;
        CKeyHelper helper(pFound, this);
        CString strPrompt;
        strPrompt.Format(strFormat.GetString(), helper.FormatKey(first).GetString());
        SetStatusText(pFrame, strPrompt);

        // Keeps messages dispatched from the loop from starting another shortcut or chord.
        m_nDisableShortcuts++;
        const HWND hFrame = pFrame->GetSafeHwnd();
        ::SetCapture(hFrame);
        // The capture marks the wait as active: when another window takes it, the chord ends
        // without a command.
        while (::GetCapture() == hFrame) {
            MSG msg;
            // The quit message is posted again so that the application's main loop sees it too.
            if (!::GetMessageW(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                // Pressing Ctrl for the second key arrives as a key-down of its own and must not
                // end the wait.
                if (IsModifierKey(msg.wParam))
                    continue;
                const BYTE fNow = CurrentModifiers();
                for (INT_PTR i = 0; i < m_arrAccels.GetSize(); i++) {
                    const CXTPShortcutManagerAccel* pAccel = m_arrAccels[i];
                    // The list is searched anew for chords with the same first key, flags
                    // included.
                    if (pAccel->key[0].fVirt == first.fVirt && pAccel->key[0].key == first.key &&
                        pAccel->key[1].key != 0 && KeyMatches(pAccel->key[1], &msg, fNow)) {
                        nCommand = pAccel->cmd;
                        break;
                    }
                }
                // An unknown second key beeps and ends the chord; the key itself is not passed on.
                if (nCommand == 0)
                    ::MessageBeep(0);
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            // Each of these has been dispatched already and means the user turned to something
            // else, so the chord is given up.
            if (msg.message == WM_ACTIVATE || msg.message == WM_CLOSE || msg.message == WM_NCACTIVATE ||
                msg.message == WM_COMMAND || msg.message == WM_SYSCOMMAND || msg.message == WM_LBUTTONDOWN)
                break;
        }
        if (::GetCapture() == hFrame)
            ::ReleaseCapture();
        m_nDisableShortcuts--;
        // The window may have been destroyed by a message dispatched in the loop.
        if (::IsWindow(hFrame))
            SetStatusText(pFrame, nullptr);
        if (nCommand == 0)
            return TRUE;
    }
    // Sent, not posted: the command has been handled by the time this returns.
    pFrame->SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(nCommand)), 0);
    return TRUE;
}

// ---- storage --------------------------------------------------------------------

void CXTPShortcutManager::SaveShortcuts(LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (m_pOriginalAccels == nullptr || pApp == nullptr)
        return;
    std::vector<BYTE> bytes = ToRecords();
    pApp->WriteProfileBinary(lpszSection, L"Accelerators", bytes.empty() ? nullptr : bytes.data(),
                             static_cast<UINT>(bytes.size()));
    // Tells LoadShortcuts that the bytes are full records, which can hold chords, and not ACCEL
    // entries.
    pApp->WriteProfileInt(lpszSection, L"AcceleratorsVersion", 1);
}

void CXTPShortcutManager::LoadShortcuts(LPCTSTR lpszSection)
{
    CWinApp* pApp = AfxGetApp();
    if (m_pOriginalAccels == nullptr || pApp == nullptr)
        return;
    // A missing value reads as 0, which stands for the ACCEL format. A number above 1 is an
    // unknown format and leaves the current shortcuts alone.
    const UINT nVersion = pApp->GetProfileInt(lpszSection, L"AcceleratorsVersion", 0);
    if (nVersion > 1)
        return;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszSection, L"Accelerators", &pData, &nBytes) || pData == nullptr) {
        // The buffer from GetProfileBinary belongs to the caller, so each way out has to free it.
        delete[] pData;
        return;
    }
    // A short or damaged value keeps the shortcuts in force.
    const UINT nRecord = nVersion == 1 ? sizeof(DAV_SHORTCUTMANAGER_ACCEL) : sizeof(ACCEL);
    // The size must be a whole number of records. An ACCEL takes 6 bytes, so 18 bytes are three
    // entries while 20 are rejected.
    if (nBytes < nRecord || nBytes % nRecord != 0) {
        delete[] pData;
        return;
    }
    // Done only after the stored value has passed the checks above.
    RemoveAll();
    if (nVersion == 1) {
        for (UINT i = 0; i + sizeof(DAV_SHORTCUTMANAGER_ACCEL) <= nBytes; i += sizeof(DAV_SHORTCUTMANAGER_ACCEL)) {
            DAV_SHORTCUTMANAGER_ACCEL record;
            std::memcpy(&record, pData + i, sizeof(record));
            Add(record);
        }
    } else {
        for (UINT i = 0; i + sizeof(ACCEL) <= nBytes; i += sizeof(ACCEL)) {
            ACCEL accel;
            std::memcpy(&accel, pData + i, sizeof(accel));
            m_arrAccels.Add(new CXTPShortcutManagerAccel(this, accel));
        }
    }
    delete[] pData;
}

void CXTPShortcutManager::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    // An archive takes a count followed by raw records. Other storage gets one section per
    // shortcut, with the command id and the key as text.
    const BOOL bArchive = pPX->IsKindOf(RUNTIME_CLASS(CXTPPropExchangeArchive));
    if (pPX->IsStoring()) {
        if (bArchive) {
            // The count goes first, since loading reads it to know how many records follow.
            pPX->StoreCount(static_cast<DWORD>(GetCount()));
            const std::vector<BYTE> bytes = ToRecords();
            pPX->StoreBytes(L"Data", bytes.data(), static_cast<DWORD>(bytes.size()));
            return;
        }
        CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(L"Shortcut"));
        POSITION pos = enumerator->Begin(static_cast<DWORD>(GetCount()), FALSE);
        for (int i = 0; i < GetCount() && pos != nullptr; i++) {
            CXTPPropExchangeSection section(enumerator->Next(pos));
            int nId = m_arrAccels[i]->cmd;
            // Built-in names rather than the displayed ones, because ParseShortcut understands
            // only those when loading.
            CString strKey = CKeyHelper(m_arrAccels[i], this, FALSE).Format();
            PX_Int(section, L"Id", nId, 0);
            PX_String(section, L"Key", strKey, L"");
        }
        return;
    }

    // The list is emptied before reading, so an exception below leaves just the records read up to
    // then.
    RemoveAll();
    // Schemas below 33 hold ACCEL entries without a second key, under other section and value
    // names.
    const BOOL bRecords = pPX->GetSchema() >= 33;
    if (bArchive) {
        const DWORD nCount = pPX->LoadCount();
        if (nCount > kMaxSavedShortcuts)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // One record at a time: a count beyond the data ends at its end.
        for (DWORD i = 0; i < nCount; i++) {
            if (bRecords) {
                DAV_SHORTCUTMANAGER_ACCEL record;
                if (pPX->LoadBytes(L"Data", &record, sizeof(record)) != sizeof(record))
                    AfxThrowArchiveException(CArchiveException::endOfFile);
                Add(record);
            } else {
                ACCEL accel;
                if (pPX->LoadBytes(L"Data", &accel, sizeof(accel)) != sizeof(accel))
                    AfxThrowArchiveException(CArchiveException::endOfFile);
                m_arrAccels.Add(new CXTPShortcutManagerAccel(this, accel));
            }
        }
        return;
    }
    CXTPPropExchangeEnumeratorPtr enumerator(pPX->CreateEnumerator(bRecords ? L"Shortcut" : L"Accel"));
    POSITION pos = enumerator->Begin(0, FALSE);
    while (pos != nullptr) {
        CXTPPropExchangeSection section(enumerator->Next(pos));
        if (bRecords) {
            int nId = 0;
            CString strKey;
            PX_Int(section, L"Id", nId, 0);
            PX_String(section, L"Key", strKey, L"");
            DAV_SHORTCUTMANAGER_ACCEL accel;
            accel.cmd = nId;
            // A key text that does not parse drops that shortcut only; the rest still load.
            if (ParseShortcut(strKey, accel))
                Add(accel);
        } else {
            short nId = 0;
            BYTE fVirt = 0;
            short nKey = 0;
            PX_Short(section, L"Id", nId, 0);
            PX_Byte(section, L"virt", fVirt, 0);
            PX_Short(section, L"key", nKey, 0);
            // The values are read as signed shorts and cast back: an id of 40000 arrives as -25536
            // and becomes 40000 again.
            const ACCEL accel = {fVirt, static_cast<WORD>(nKey), static_cast<WORD>(nId)};
            m_arrAccels.Add(new CXTPShortcutManagerAccel(this, accel));
        }
    }
}

// ---- mnemonics ------------------------------------------------------------------

int CXTPShortcutManager::FindMnemonicPos(const CString& strText)
{
    // A doubled ampersand stands for a literal one and is skipped as a pair: "Save && E&xit" gives
    // 9. The result is the position of the ampersand, and as it may be the last character, the
    // caller must check that a letter follows.
    for (int i = 0; i < strText.GetLength(); i++) {
        if (strText[i] != L'&')
            continue;
        if (i + 1 < strText.GetLength() && strText[i + 1] == L'&') {
            i++;
            continue;
        }
        return i;
    }
    return -1;
}

BOOL CXTPShortcutManager::IsMnemonicKey(WCHAR chMnemonic, UINT nVirtKey)
{
    // Keypad digits lie 48 above their characters: "5" is 53, and 53 + 48 = 101 = 0x65.
    if (nVirtKey >= 0x60 && nVirtKey <= 0x69)
        return nVirtKey == static_cast<UINT>(chMnemonic) + 48;
    // Keys that produce no character are ruled out here; otherwise F1, code 0x70, would match the
    // mnemonic "p" in the comparison below.
    if (::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_CHAR) == 0)
        return FALSE;
    const WCHAR chUpper = static_cast<WCHAR>(std::towupper(chMnemonic));
    if (nVirtKey == chMnemonic || nVirtKey == chUpper)
        return TRUE;
    // The letter may lie on an installed layout other than the active one, such as a Cyrillic
    // mnemonic typed with Latin active, so up to 16 layouts are tried.
    HKL layouts[16] = {};
    const int nLayouts = ::GetKeyboardLayoutList(16, layouts);
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    for (int i = 0; i < nLayouts; i++) {
        const UINT nScan = ::MapVirtualKeyExW(nVirtKey, MAPVK_VK_TO_VSC, layouts[i]);
        // The first round uses the keyboard as it is, the second adds Shift, for characters found
        // only on the shifted level.
        for (int nShift = 0; nShift < 2; nShift++) {
            BYTE keys[256];
            std::memcpy(keys, state, sizeof(keys));
            if (nShift != 0)
                keys[VK_SHIFT] = 0x80;
            WCHAR sz[4] = {};
            // Exactly one character is required; a dead key returns a negative count and does not
            // match.
            if (::ToUnicodeEx(nVirtKey, nScan, keys, sz, 4, 0, layouts[i]) == 1 &&
                (sz[0] == chMnemonic || sz[0] == chUpper))
                return TRUE;
        }
    }
    return FALSE;
}

// ---- key capture ----------------------------------------------------------------

CXTPShortcutManager::CKeyAssign::CKeyAssign(CXTPShortcutManager* pManager)
    : m_pManager(pManager), m_bChords(pManager != nullptr ? pManager->m_bAllowChords : TRUE)
{}

void CXTPShortcutManager::CKeyAssign::ResetKey()
{
    m_accel.key[0] = DAV_SHORTCUTMANAGER_ACCEL::KEY();
    m_accel.key[1] = DAV_SHORTCUTMANAGER_ACCEL::KEY();
    m_nKeys = 0;
    // The text is cleared only when the window exists, so the key can be reset before that.
    if (GetSafeHwnd() != nullptr)
        SetWindowText(L"");
}

void CXTPShortcutManager::CKeyAssign::ShowKey(BOOL bScroll)
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetWindowText(CKeyHelper(&m_accel, m_pManager).Format());
    // Moves the caret to the end so that the second key of a long chord stays in view.
    if (bScroll) {
        const int nLength = GetWindowTextLength();
        SendMessage(EM_SETSEL, static_cast<WPARAM>(nLength), nLength);
        SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

BOOL CXTPShortcutManager::CKeyAssign::OnChordKey(MSG* pMsg)
{
    // Key releases are used up without effect. FALSE is returned for Tab without Ctrl or Alt, so
    // that Tab and Shift+Tab still move the focus.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return TRUE;
    const WPARAM nKey = pMsg->wParam;
    if (nKey == VK_TAB && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU))
        return FALSE;
    if (IsModifierKey(nKey))
        return TRUE;
    // Takes back the last key: from a full chord the second one, otherwise everything. Backspace
    // itself therefore cannot be assigned in this mode.
    if (nKey == VK_BACK) {
        if (m_nKeys == 2) {
            m_accel.key[1] = DAV_SHORTCUTMANAGER_ACCEL::KEY();
            m_nKeys = 1;
        } else {
            ResetKey();
        }
        return TRUE;
    }
    // A third key starts a new chord. The reset also keeps m_nKeys, the index used below, within
    // the two keys of the record.
    if (m_nKeys == 2)
        ResetKey();
    DAV_SHORTCUTMANAGER_ACCEL::KEY& key = m_accel.key[m_nKeys];
    key.fVirt = static_cast<BYTE>(FVIRTKEY | CurrentModifiers());
    key.key = static_cast<WORD>(nKey);
    m_nKeys++;
    return TRUE;
}

BOOL CXTPShortcutManager::CKeyAssign::OnSingleKey(MSG* pMsg)
{
    const BOOL bKeyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const WPARAM nKey = pMsg->wParam;
    if (nKey == VK_TAB && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU)) {
        // Modifiers shown without a key are no shortcut and are cleared before the focus moves on.
        if (m_nKeys == 0)
            ResetKey();
        return FALSE;
    }
    // Bit 30 of lParam is set for a repeat, so holding a key down does not clear the entry over
    // and over.
    if (bKeyDown && !(pMsg->lParam & 0x40000000))
        ResetKey();
    DAV_SHORTCUTMANAGER_ACCEL::KEY& key = m_accel.key[0];
    const BYTE fWin = (IsKeyDown(VK_LWIN) || IsKeyDown(VK_RWIN)) ? kFlagWin : 0;
    if (m_bModifiersOnly) {
        if (bKeyDown)
            key.fVirt = static_cast<BYTE>(FVIRTKEY | CurrentModifiers() | fWin);
        return TRUE;
    }
    // Until a real key arrives the flags follow the modifiers, on release too. Ctrl shows "Ctrl",
    // then K makes it "Ctrl+K" and sets m_nKeys, after which letting go of Ctrl changes nothing.
    if (m_nKeys == 0) {
        key.fVirt = static_cast<BYTE>(FVIRTKEY | CurrentModifiers() | fWin);
        if (bKeyDown && !IsModifierKey(nKey) && nKey != VK_LWIN && nKey != VK_RWIN) {
            key.key = static_cast<WORD>(nKey);
            m_nKeys = 1;
        }
    }
    return TRUE;
}

BOOL CXTPShortcutManager::CKeyAssign::PreTranslateMessage(MSG* pMsg)
{
    // A click only sets the focus; the edit control does not see it, so it neither moves the caret
    // nor opens its menu.
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_MBUTTONDOWN) {
        SetFocus();
        return TRUE;
    }
    const BOOL bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYDOWN ||
                      pMsg->message == WM_SYSKEYUP;
    if (!bKey)
        return CEdit::PreTranslateMessage(pMsg);
    // A key reported as handled never reaches TranslateMessage, so no character message follows to
    // type into the box.
    const BOOL bHandled = m_bChords ? OnChordKey(pMsg) : OnSingleKey(pMsg);
    if (!bHandled)
        return CEdit::PreTranslateMessage(pMsg);
    // Checked after the key has been recorded, since the test needs the complete entry; a refused
    // one is wiped.
    if (m_pManager != nullptr && !m_pManager->IsShortcutAllowed(&m_accel)) {
        ResetKey();
        return TRUE;
    }
    ShowKey(m_bChords);
    return TRUE;
}
