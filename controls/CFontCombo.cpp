/*
 * Fills a combo box from the application's shared font table and keeps a block of recent fonts at
 * its top. Initialize loads the table, then the list, then the saved recent names; each closing of
 * the list passes the choice to AddToRecent, and OnDestroy saves the recent fonts. Two marks work
 * together: item data 1 marks a recent copy in this list, while m_bRecent in the shared record
 * marks the font for every box. A timer, not a selection message, drives the preview tip.
 */
#include "controls/CFontCombo.h"

#include <winspool.h>

#include "controls/CFontObj.h"
#include "core/CAppServices.h"
#include "core/CSettings.h"
#include "resources/Resource.h"

namespace {

// The first record for a name wins. The screen fonts are listed first, so a printer font of the
// same name does not change the kind already stored.
void AddFamily(LPCWSTR lpszName, int nKind)
{
    CString name(lpszName);
    CFontObj* pObj = nullptr;
    if (name.IsEmpty() || CAppServices::m_fontCache.Lookup(name, pObj))
        return;
    CAppServices::m_fontCache.SetAt(name, new CFontObj(nKind));
}

int CALLBACK ScreenFamily(const LOGFONTW* lpelf, const TEXTMETRICW*, DWORD dwType, LPARAM)
{
    // Raster fonts are left out. Other fonts that are not TrueType get kind 0 and are drawn
    // without an icon.
    if (!(dwType & RASTER_FONTTYPE))
        AddFamily(lpelf->lfFaceName, (dwType & TRUETYPE_FONTTYPE) ? CFontObj::kindTrueType : 0);
    // A nonzero result keeps the enumeration going.
    return 1;
}

int CALLBACK PrinterFamily(const LOGFONTW* lpelf, const TEXTMETRICW*, DWORD dwType, LPARAM)
{
    // Only fonts resident in the printer are wanted here.
    if ((dwType & DEVICE_FONTTYPE) && !(dwType & TRUETYPE_FONTTYPE))
        AddFamily(lpelf->lfFaceName, CFontObj::kindPrinter);
    return 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CFontCombo, CComboBox)
    ON_WM_CREATE()
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUpReflect)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFontCombo::CFontCombo()
{
    m_images.Create(IDB_FONT_KINDS, 15, 1, RGB(255, 0, 255));
}

CFontCombo::~CFontCombo() = default;

// The font table.

void CFontCombo::FillFontTable()
{
    // One entry is enough to count as filled, so later boxes reuse the table and a printer pass
    // that failed is not tried again.
    if (CAppServices::m_fontCache.GetCount() > 0)
        return;
    LOGFONTW lf = {};
    // With this character set and an empty face name, families of all character sets are listed.
    // One family can come up several times; AddFamily drops the repeats.
    lf.lfCharSet = DEFAULT_CHARSET;
    HDC hdc = ::GetWindowDC(nullptr);
    if (hdc == nullptr)
        return;
    const int nDone = ::EnumFontFamiliesExW(hdc, &lf, ScreenFamily, 0, 0);
    ::ReleaseDC(nullptr, hdc);
    // The result is the callback's last return value, which is 1 here, so 0 means that nothing was
    // listed.
    if (nDone == 0)
        return;
    wchar_t printer[256];
    DWORD cch = 256;
    if (!::GetDefaultPrinterW(printer, &cch))
        return;
    HDC hPrinter = ::CreateDCW(L"WINSPOOL", printer, nullptr, nullptr);
    if (hPrinter == nullptr)
        return;
    ::EnumFontFamiliesExW(hPrinter, &lf, PrinterFamily, 0, 0);
    ::DeleteDC(hPrinter);
}

CFontObj* CFontCombo::FindFont(const CString& strName)
{
    CFontObj* pObj = nullptr;
    return CAppServices::m_fontCache.Lookup(strName, pObj) ? pObj : nullptr;
}

// Set-up and recent fonts.

int CFontCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialize();
    return 0;
}

void CFontCombo::Initialize()
{
    m_tip.Create();
    // The table must be filled before the recent names are read, because AddToRecent ignores a
    // name it cannot find there.
    FillFontTable();
    const int nMax = CSettings::GetInt(L"Settings", L"maxFont", 1000);
    int nAdded = 0;
    POSITION pos = CAppServices::m_fontCache.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        CFontObj* pObj = nullptr;
        CAppServices::m_fontCache.GetNextAssoc(pos, name, pObj);
        AddString(name);
        if (++nAdded > nMax)
            break;
    }
    // Each name is inserted at the top, so the one with the highest number ends up first.
    for (int j = 0; j < kRecentMax; ++j) {
        CString key;
        key.Format(L"MRU%d", j);
        const CString name = CSettings::GetString(L"Font", key, L"");
        if (!name.IsEmpty())
            AddToRecent(name);
    }
    SetTimer(timerPreview, kPreviewPeriod);
}

// Puts a font at the top of the recent block and drops the oldest entry when the block grows too
// long. An empty or unknown name changes nothing, which OnCloseUpReflect relies on when no item is
// selected.
void CFontCombo::AddToRecent(const CString& strName)
{
    CFontObj* pObj = FindFont(strName);
    if (pObj == nullptr)
        return;
    // The selection is remembered by its text, since the insertions and deletions below shift the
    // indices.
    const int nSel = GetCurSel();
    CString selected;
    if (nSel >= 0)
        GetLBText(nSel, selected);
    // A font that is recent already moves to the top of this list's block
    // (another box may have made it recent, so this list may lack its copy).
    if (pObj->m_bRecent) {
        // Recent copies stand together at the top, so the search ends at the first item without
        // the mark and never reaches the font's ordinary entry.
        for (int i = 0; i < GetCount() && GetItemData(i) == 1; ++i) {
            CString text;
            GetLBText(i, text);
            if (text == strName) {
                DeleteString(static_cast<UINT>(i));
                break;
            }
        }
    }
    pObj->m_bRecent = TRUE;
    // InsertString puts the item at the given place even in a sorted list, where AddString would
    // sort it in.
    const int nIndex = InsertString(0, strName);
    if (nIndex >= 0)
        SetItemData(nIndex, 1);
    // With kRecentMax 6 the block may fill indices 0 to 5; a marked item at index 6 is the seventh
    // and goes. Its flag is cleared too, so its ordinary entry loses the tint and SaveRecent skips
    // it.
    if (GetCount() > kRecentMax && GetItemData(kRecentMax) == 1) {
        CString oldest;
        GetLBText(kRecentMax, oldest);
        if (CFontObj* pOldest = FindFont(oldest))
            pOldest->m_bRecent = FALSE;
        DeleteString(kRecentMax);
    }
    // The search starts at the top, so a recent copy is found before the ordinary entry of the
    // same name.
    if (nSel >= 0)
        SetCurSel(FindStringExact(-1, selected));
}

void CFontCombo::SaveRecent()
{
    int j = 0;
    POSITION pos = CAppServices::m_fontCache.GetStartPosition();
    while (pos != nullptr) {
        CString name;
        CFontObj* pObj = nullptr;
        CAppServices::m_fontCache.GetNextAssoc(pos, name, pObj);
        if (pObj == nullptr || !pObj->m_bRecent)
            continue;
        CString key;
        // The numbers follow the table's own order, so the keys record which fonts are recent and
        // not how recent each one is.
        key.Format(L"MRU%d", j++);
        CSettings::WriteString(L"Font", key, name);
    }
}

int CFontCombo::GetSelectedLogFont(LOGFONT& lf) const
{
    const int nSel = GetCurSel();
    if (nSel == CB_ERR)
        return CB_ERR;
    CString name;
    GetLBText(nSel, name);
    // Fields not set below stay zero. The face name is cut to LF_FACESIZE - 1 characters.
    lf = LOGFONT{};
    lf.lfHeight = 10;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, name, LF_FACESIZE);
    return nSel;
}

// Notifications (reflected; the parent sees them too).

BOOL CFontCombo::OnSetFocusReflect()
{
    // Kept as the text to go back to when the user types something that is not in the list.
    GetWindowText(m_strRemembered);
    return FALSE;
}

void CFontCombo::RestoreTextIfUnknown()
{
    CString text;
    GetWindowText(text);
    // A name typed in full may match an entry without being selected, so both tests must fail
    // before the old text returns.
    if (GetCurSel() == CB_ERR && FindStringExact(-1, text) == CB_ERR)
        SetWindowText(m_strRemembered);
}

BOOL CFontCombo::OnKillFocusReflect()
{
    RestoreTextIfUnknown();
    return FALSE;
}

BOOL CFontCombo::OnCloseUpReflect()
{
    RestoreTextIfUnknown();
    CString name;
    const int nSel = GetCurSel();
    if (nSel >= 0)
        GetLBText(nSel, name);
    AddToRecent(name);
    m_tip.Hide();
    return FALSE;
}

void CFontCombo::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == timerPreview && GetDroppedState()) {
        const int nSel = GetCurSel(), nTop = GetTopIndex();
        if (nSel != CB_ERR && nSel >= nTop) {
            CRect rc;
            GetDroppedControlRect(&rc);
            // The dropped rectangle includes the closed box, taken as one row high. With h 16,
            // height 176 and nTop 10, (176 - 16) / 16 is 10, so items up to 20 count as visible.
            // Item 12 then puts the tip at 16 * 3 = 48 below the top, the extra row stepping over
            // the box.
            const int h = GetItemHeight(0);
            if (h > 0 && nTop + (rc.Height() - h) / h >= nSel) {
                CString text;
                GetLBText(nSel, text);
                m_tip.ShowText(CPoint(rc.right + 5, rc.top + h * (nSel - nTop + 1)), text);
            }
        }
    }
    CComboBox::OnTimer(nIDEvent);
}

void CFontCombo::OnDestroy()
{
    SaveRecent();
    // The timer is stopped before the tip that it feeds is destroyed.
    KillTimer(timerPreview);
    m_tip.DestroyWindow();
    CComboBox::OnDestroy();
}

// Drawing.

void CFontCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    HDC hdc = lpDIS->hDC;
    // The colours and background mode set below are undone by the matching RestoreDC.
    const int nSaved = ::SaveDC(hdc);
    const bool bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    COLORREF clrBack = ::GetBkColor(hdc);
    if (bSelected) {
        ::SetTextColor(hdc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        clrBack = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    // The ID is -1 when there is no item to draw; then only the background is filled.
    const int nItem = static_cast<int>(lpDIS->itemID);
    CString name;
    CFontObj* pObj = nullptr;
    bool bRecentEntry = false;
    if (nItem >= 0) {
        GetLBText(nItem, name);
        pObj = FindFont(name);
        // A recent copy gets a pale cyan ground and the font's ordinary entry a pale yellow one,
        // unless the item is selected.
        bRecentEntry = lpDIS->itemData == 1;
        if (!bSelected && bRecentEntry)
            clrBack = RGB(232, 255, 255);
        else if (!bSelected && pObj != nullptr && pObj->m_bRecent)
            clrBack = RGB(255, 255, 224);
    }
    // Opaque text output with no characters fills the rectangle with the background colour.
    CRect rc(lpDIS->rcItem);
    ::SetBkColor(hdc, clrBack);
    ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkMode(hdc, TRANSPARENT);
    if (nItem >= 0) {
        rc.top += 1;
        // The TrueType icon takes precedence over the printer icon. The name starts 17 to the
        // right with or without an icon, so the names line up.
        if (pObj != nullptr && (pObj->m_nKind & CFontObj::kindTrueType))
            ::ImageList_Draw(m_images.m_hImageList, 1, hdc, rc.left, rc.top, ILD_TRANSPARENT);
        else if (pObj != nullptr && (pObj->m_nKind & CFontObj::kindPrinter))
            ::ImageList_Draw(m_images.m_hImageList, 0, hdc, rc.left, rc.top, ILD_TRANSPARENT);
        ::TextOutW(hdc, rc.left + 17, rc.top, name, name.GetLength());
        // A line pair under the last recent entry separates the block.
        const bool bLastRecent = bRecentEntry && (nItem + 1 >= GetCount() || GetItemData(nItem + 1) != 1);
        // Drawn when the next item is unmarked or missing, so the pair appears once, below the
        // block.
        if (bLastRecent) {
            TEXTMETRICW tm = {};
            ::GetTextMetricsW(hdc, &tm);
            for (int y : {rc.top + tm.tmHeight, rc.top + tm.tmHeight + 2}) {
                ::MoveToEx(hdc, rc.left, y, nullptr);
                ::LineTo(hdc, rc.right, y);
            }
        }
    }
    ::RestoreDC(hdc, nSaved);
}
