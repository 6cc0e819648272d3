/*
 * Implements one row of a property grid: caption and value text, child rows, the in-place edit and
 * drop-down that change the value, and accessibility. Input reaches the mouse, key and button
 * handlers, passes the owner's request and confirm notifications, and ends in OnValueEdited, which
 * stores the text through SetValueText and reports it. The edit and list are shared between items,
 * so several methods compare GetItem() with this before using them. m_pGrid is the list-box view
 * holding the row, and GetGrid goes through it to the grid. Outside a grid the item falls back to
 * process-wide controls, and edits are not stored.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

#include <algorithm>
#include <memory>

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButtons.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceControl.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceList.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/propertygrid/CXTPPropertyGridItems.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItem, CXTPCmdTarget)

BEGIN_INTERFACE_MAP(CXTPPropertyGridItem, CXTPCmdTarget)
    INTERFACE_PART(CXTPPropertyGridItem, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// The edit and drop-down list of items that are in no grid: one each for
// the process, made on first use.
CXTPPropertyGridInplaceEdit& DetachedEdit()
{
    static std::unique_ptr<CXTPPropertyGridInplaceEdit> pEdit(new CXTPPropertyGridInplaceEdit);
    return *pEdit;
}

CXTPPropertyGridInplaceList& DetachedList()
{
    static std::unique_ptr<CXTPPropertyGridInplaceList> pList(new CXTPPropertyGridInplaceList);
    return *pList;
}

// Shared by the accessibility getters. The caller owns the returned BSTR and frees it with
// SysFreeString.
HRESULT ReturnString(const CString& str, BSTR* pbstr)
{
    if (pbstr == nullptr)
        return E_POINTER;
    *pbstr = ::SysAllocString(str);
    return S_OK;
}

} // namespace

// The caption may be real text or a resource ID packed into the pointer. Null also passes
// IS_INTRESOURCE, so it is tested first and ends up as an empty caption instead of string resource
// 0.
CXTPPropertyGridItem::CXTPPropertyGridItem(LPCTSTR lpszCaption, LPCTSTR lpszValue, CString* pBindString)
{
    Init(lpszValue, pBindString);
    if (lpszCaption != nullptr && IS_INTRESOURCE(lpszCaption))
        ChangeCaption(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszCaption)));
    else
        SetCaptionText(lpszCaption);
}

CXTPPropertyGridItem::CXTPPropertyGridItem(UINT nCaptionId, LPCTSTR lpszValue, CString* pBindString)
{
    Init(lpszValue, pBindString);
    ChangeCaption(nCaptionId);
}

// Creates the three helper objects that ReleaseContents later releases, and takes the starting
// value as the default too, which is what DiffersFromDefault and RestoreDefaultValue work from.
void CXTPPropertyGridItem::Init(LPCTSTR lpszValue, CString* pBindString)
{
    m_pChilds = new CXTPPropertyGridItems;
    m_pConstraints = new CXTPPropertyGridItemConstraints(this);
    m_pInplaceButtons = new CXTPPropertyGridInplaceButtons(this);
    m_strValue = lpszValue != nullptr ? lpszValue : L"";
    m_strDefaultValue = m_strValue;
    if (pBindString != nullptr) {
        // On binding, the item's value overwrites whatever the caller's string held. Later changes
        // to that string come back through RefreshFromBinding.
        m_pBindString = pBindString;
        *m_pBindString = m_strValue;
    }
}

// Splits the text at its first line feed: "Width\nIn pixels" gives the caption "Width" and the
// description "In pixels". Without a line feed the description keeps its present value.
void CXTPPropertyGridItem::SetCaptionText(LPCTSTR lpszCaption)
{
    CString strCaption = lpszCaption != nullptr ? lpszCaption : L"";
    const int nFeed = strCaption.Find(L'\n');
    if (nFeed >= 0) {
        m_strDescription = strCaption.Mid(nFeed + 1);
        strCaption = strCaption.Left(nFeed);
    }
    ChangeCaption(static_cast<LPCTSTR>(strCaption));
}

CXTPPropertyGridItem::~CXTPPropertyGridItem()
{
    // ReleaseContents nulls each pointer it frees, so an earlier call to it does not upset this
    // one.
    ReleaseContents();
    DAVMarkupReleaseElement(&m_pMarkupCaption);
    DAVMarkupReleaseElement(&m_pMarkupMessage);
    DAVMarkupReleaseElement(&m_pMarkupValue);
}

// Two steps: the item knows its view, and the view's own m_pGrid leads to the grid. Null as long
// as the item is in no view.
CXTPPropertyGrid* CXTPPropertyGridItem::GetGrid() const
{
    return m_pGrid != nullptr ? m_pGrid->m_pGrid : nullptr;
}

CXTPPropertyGridPaintManager* CXTPPropertyGridItem::GetPaintManager() const
{
    CXTPPropertyGrid* pGrid = GetGrid();
    return pGrid != nullptr ? pGrid->GetPaintManager() : nullptr;
}

CXTPImageManager* CXTPPropertyGridItem::GetImageManager() const
{
    CXTPPropertyGrid* pGrid = GetGrid();
    return pGrid != nullptr ? pGrid->GetImageStore() : nullptr;
}

BOOL CXTPPropertyGridItem::HasChilds() const
{
    return m_pChilds != nullptr && m_pChilds->GetCount() > 0;
}

// The flag is set before the refresh because both the edit's EM_SETREADONLY state and the set of
// shown buttons are worked out from IsEditable. On a selected row the refresh first finishes a
// running edit.
void CXTPPropertyGridItem::MakeReadOnly(BOOL bReadOnly)
{
    if (m_bReadOnly == bReadOnly)
        return;
    m_bReadOnly = bReadOnly;
    RefreshInplace(TRUE);
}

// The grid-wide m_bAllowEdit can only restrict further; it does not make a read-only item
// editable. Outside a grid the item's own state decides alone.
BOOL CXTPPropertyGridItem::IsEditable() const
{
    CXTPPropertyGrid* pGrid = GetGrid();
    return !IsReadOnly() && (pGrid == nullptr || pGrid->m_bAllowEdit);
}

// Starts from the value cell without its shown buttons, then lets each in-place control adjust the
// rectangle, from the last in the array to the first.
void CXTPPropertyGridItem::GetEditRect(CRect& rc)
{
    rc = GetValueAreaRect();
    for (auto it = m_arrInplaceControls.rbegin(); it != m_arrInplaceControls.rend(); ++it)
        (*it)->OnAdjustValueRect(this, rc);
}

// Stores the text and brings the bound string, the open edit, the in-place controls and the markup
// into line with it. Equal text returns early, with no repaint or rebuild. The owner is not told
// here; OnValueEdited does that.
void CXTPPropertyGridItem::SetValueText(LPCTSTR lpszValue)
{
    const wchar_t* psz = lpszValue != nullptr ? lpszValue : L"";
    if (m_strValue.Compare(psz) == 0)
        return;
    m_strValue = psz;
    if (m_pBindString != nullptr)
        *m_pBindString = m_strValue;
    UpdateEditText(m_strValue);
    for (auto it = m_arrInplaceControls.rbegin(); it != m_arrInplaceControls.rend(); ++it)
        (*it)->OnValueChanged();
    OnValueTextChanged();
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->Invalidate(FALSE);
}

// The route for changes that the owner must hear about. Outside a grid nothing is stored at all.
// NotifyValueChanged runs even if SetValueText found the text unchanged.
void CXTPPropertyGridItem::OnValueEdited(LPCTSTR lpszValue)
{
    if (m_pGrid == nullptr)
        return;
    SetValueText(lpszValue);
    NotifyValueChanged();
}

// Rebuilds the value's markup from the template by putting the value in place of every %value%:
// the template "%value% px" with the value 12 is parsed as "12 px". With no markup context or an
// empty template the row goes back to plain text.
void CXTPPropertyGridItem::OnValueTextChanged()
{
    const BOOL bHadElement = m_pMarkupValue != nullptr;
    DAVMarkupReleaseElement(&m_pMarkupValue);
    CXTPPropertyGrid* pGrid = GetGrid();
    CXTPMarkupContext* pContext = pGrid != nullptr ? pGrid->GetMarkupContext() : nullptr;
    const CString strTemplate = GetValueTemplate();
    if (pContext != nullptr && !strTemplate.IsEmpty()) {
        CString strMarkup = strTemplate;
        strMarkup.Replace(L"%value%", GetValueText());
        m_pMarkupValue = DAVMarkupParseText(pContext, strMarkup);
    }
    // Markup can change the row height, so rows are rebuilt when an element appears and also when
    // one has just gone away, which is why bHadElement is read before the release.
    if ((m_pMarkupValue != nullptr || bHadElement) && m_pGrid != nullptr)
        m_pGrid->RebuildAndRedraw();
}

BOOL CXTPPropertyGridItem::OnDrawValue(CDC* /*pDC*/, CRect /*rcValue*/)
{
    return FALSE;
}

void CXTPPropertyGridItem::OnDrawConstraint(CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint, CRect rc,
                                            BOOL bSelected)
{
    if (CXTPPropertyGridPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->PaintListEntry(pDC, pConstraint, rc, bSelected);
}

// Adds room around the text: with a thumb width of 17 and no DPI scaling, text of 60 x 16 gives an
// entry of 94 x 19.
void CXTPPropertyGridItem::OnMeasureConstraint(CSize& sz, CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint)
{
    CSize szText = pDC->GetTextExtent(pConstraint->m_strConstraint);
    sz.cx = szText.cx + 2 * ::GetSystemMetrics(SM_CXHTHUMB);
    sz.cy = szText.cy + ScaleY(3);
}

// Works out the row height in one of two ways. A plain row uses m_nHeight unless it is -1, then
// the line count, and otherwise keeps the incoming height. A row with markup takes the largest of
// the incoming height and the measured caption and value.
void CXTPPropertyGridItem::OnMeasureRow(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const int nIncoming = static_cast<int>(lpMeasureItemStruct->itemHeight);
    // Example for the line count: an incoming height of 20 and 3 lines, unscaled, give (20 - 4) *
    // 3 + 4 = 52.
    if (m_pGrid == nullptr || (m_pMarkupCaption == nullptr && m_pMarkupValue == nullptr)) {
        if (m_nHeight != -1)
            lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nHeight);
        else if (m_nLinesCount > 1)
            lpMeasureItemStruct->itemHeight = static_cast<UINT>((nIncoming - ScaleY(4)) * m_nLinesCount + 4);
        return;
    }
    CRect rcRow = GetRowRect();
    // A row that has no place in the list yet has an empty rectangle; the client width then stands
    // in, since the markup needs a width to wrap in.
    if (rcRow.IsRectEmpty()) {
        CRect rcClient;
        m_pGrid->GetClientRect(&rcClient);
        rcRow.left = rcClient.left;
        rcRow.right = rcClient.right;
    }
    const int nDivider = m_pGrid->GetDividerX();
    int nHeight = nIncoming;
    if (m_pMarkupValue != nullptr) {
        if (CXTPPropertyGridPaintManager* pPaintManager = GetPaintManager()) {
            CXTPPropertyGrid* pGrid = GetGrid();
            // Must come before the measuring, because the size of the text depends on the font set
            // here.
            DAVMarkupSetDefaultFont(pGrid != nullptr ? pGrid->GetMarkupContext() : nullptr,
                                    pPaintManager->ResolveFont(this, FALSE),
                                    pPaintManager->ResolveTextColor(this, TRUE));
        }
        // The width is the value column less a small margin: a row of 300 with the divider at 120
        // leaves 176 when unscaled. The largest int as height means the text may grow downwards
        // freely.
        const SIZE sz = DAVMarkupMeasureElement(m_pMarkupValue, rcRow.Width() - nDivider - ScaleX(4), 0x7FFFFFFF);
        nHeight = std::max(nHeight, static_cast<int>(sz.cy));
    }
    if (m_pMarkupCaption != nullptr) {
        const SIZE sz = DAVMarkupMeasureElement(m_pMarkupCaption, nDivider, 0x7FFFFFFF);
        nHeight = std::max(nHeight, static_cast<int>(sz.cy));
    }
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(nHeight);
}

BOOL CXTPPropertyGridItem::DiffersFromDefault() const
{
    return GetValueText().Compare(m_strDefaultValue) != 0;
}

// Goes through OnValueEdited and so notifies the owner, but has no effect on an item outside a
// grid.
void CXTPPropertyGridItem::RestoreDefaultValue()
{
    OnValueEdited(m_strDefaultValue);
}

// The mask has one character per character of the value, so "abc" shows as three m_chPassword
// characters.
CString CXTPPropertyGridItem::GetDisplayText() const
{
    const CString strValue = GetValueText();
    if (!m_bPassword)
        return strValue;
    CString strMasked;
    for (int i = 0; i < strValue.GetLength(); ++i)
        strMasked += m_chPassword;
    return strMasked;
}

// Returns a reference in every case, so callers need no null check on the edit itself. They still
// have to check its window and its item, since it may be uncreated or showing another row.
CXTPPropertyGridInplaceEdit& CXTPPropertyGridItem::GetGridEdit()
{
    CXTPPropertyGrid* pGrid = GetGrid();
    return pGrid != nullptr ? pGrid->GetInplaceEdit() : DetachedEdit();
}

CXTPPropertyGridInplaceList& CXTPPropertyGridItem::GetGridDropDown()
{
    CXTPPropertyGrid* pGrid = GetGrid();
    return pGrid != nullptr ? pGrid->GetInplaceList() : DetachedList();
}

void CXTPPropertyGridItem::SelectInplaceEditText()
{
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    if (edit.GetSafeHwnd() == nullptr || edit.GetItem() != this)
        return;
    edit.SetFocus();
    edit.SetSel(0, -1);
    edit.SendMessage(EM_SCROLLCARET);
}

// An editable item in a grid shows a button for one of three reasons: its row is selected, the
// grid shows buttons on all rows, or the button asks to be always shown. GetValueAreaRect uses the
// same test to reserve space.
BOOL CXTPPropertyGridItem::IsInplaceButtonShown(CXTPPropertyGridInplaceButton* pButton) const
{
    if (m_pGrid == nullptr || pButton == nullptr || !IsEditable())
        return FALSE;
    CXTPPropertyGrid* pGrid = GetGrid();
    return IsRowSelected() || (pGrid != nullptr && pGrid->m_bShowInplaceButtonsAlways) || pButton->IsAlwaysShown();
}

// Sends an edit notification that the owner may veto through bCancel. The owner may also rewrite
// strValue, which is copied back if pValue is given. The struct lives on the stack, so it is valid
// only during the call. Callers must have checked m_pGrid, which is used here without a test.
BOOL CXTPPropertyGridItem::NotifyEdit(WPARAM nCode, CString* pValue)
{
    XTP_PROPERTYGRID_NOTIFYEDIT notify = {FALSE, pValue != nullptr ? *pValue : GetValueText(), this};
    m_pGrid->NotifyOwner(nCode, reinterpret_cast<LPARAM>(&notify));
    if (notify.bCancel)
        return FALSE;
    if (pValue != nullptr)
        *pValue = notify.strValue;
    return TRUE;
}

// Outside a grid the request is granted, while OnEditConfirmed refuses, so such an edit may start
// but is not stored.
BOOL CXTPPropertyGridItem::OnEditRequested()
{
    return m_pGrid == nullptr ? TRUE : NotifyEdit(11, nullptr);
}

BOOL CXTPPropertyGridItem::OnEditConfirmed(CString& strValue)
{
    return m_pGrid == nullptr ? FALSE : NotifyEdit(12, &strValue);
}

// The reply is ignored, because there is nothing left to veto once the edit has been cancelled.
void CXTPPropertyGridItem::OnEditCancelled()
{
    if (m_pGrid != nullptr)
        NotifyEdit(13, nullptr);
}

// Ends the edit of this item and decides what becomes of the typed text: cancelled, ignored, or
// confirmed by the owner and stored. Nothing is taken from the edit if it has no window, is still
// visible after HideEdit, or belongs to another item.
void CXTPPropertyGridItem::OnEditFinished()
{
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    edit.HideEdit();
    if (edit.GetSafeHwnd() == nullptr || (edit.GetStyle() & WS_VISIBLE) != 0 || edit.GetItem() != this)
        return;
    CString strText;
    edit.GetWindowText(strText);
    // The text is read before this, and the owner is notified after it, so the edit is already
    // released from the item while the owner's handlers run.
    edit.DetachItem();
    if (edit.IsCancelled()) {
        OnEditCancelled();
    } else if (!edit.HasEditFocus()) {
        // Never focused while showing this item: nothing was typed.
    } else if (OnEditConfirmed(strText) && strText.Compare(GetValueText()) != 0) {
        // The owner was asked even if the text was unchanged, and may have rewritten strText. Only
        // a result that differs from the current value is stored.
        OnValueEdited(strText);
    }
}

// WS_VISIBLE is not set here; other methods test that bit to see whether the edit is on screen.
// m_dwEditStyle can add styles but not take any away.
DWORD CXTPPropertyGridItem::GetEditWindowStyle() const
{
    DWORD dwStyle = WS_CHILD;
    if (m_bPassword)
        dwStyle |= ES_PASSWORD;
    if (m_nLinesCount > 1)
        dwStyle |= ES_MULTILINE;
    return dwStyle | m_dwEditStyle;
}

void CXTPPropertyGridItem::ShowInplaceControls()
{
    if (!m_arrInplaceControls.empty()) {
        // The rectangle is only scratch here; the calls matter for the controls. GetEditRect makes
        // the same calls, but it is reached only for items that have an edit.
        CRect rc = GetValueAreaRect();
        for (auto it = m_arrInplaceControls.rbegin(); it != m_arrInplaceControls.rend(); ++it)
            (*it)->OnAdjustValueRect(this, rc);
    }
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    // If the item has no edit, the view has no window or a drag is running, the shared edit is
    // hidden, whichever item it was showing.
    if ((m_dwFlags & xtpGridItemHasEdit) != 0 && m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr &&
        !m_pGrid->IsDragging()) {
        CRect rc;
        GetEditRect(rc);
        edit.SetStartText(GetValueText());
        edit.ShowOverItem(this, rc);
        // Sent after ShowOverItem, and only if there is a window to receive it. A read-only item
        // still gets its edit, so its text can be selected and copied. m_bConstraintEdit blocks
        // typing even though the item is otherwise editable.
        if (edit.GetSafeHwnd() != nullptr)
            edit.SendMessage(EM_SETREADONLY, !IsEditable() || m_bConstraintEdit);
    } else {
        edit.HideEdit();
    }
}

// Hiding is also finishing: OnEditFinished may store the typed text and notify the owner before
// the in-place controls are hidden.
void CXTPPropertyGridItem::HideInplaceControls()
{
    if (m_pGrid != nullptr)
        m_pGrid->FocusInplaceButton(nullptr);
    OnEditFinished();
    for (auto it = m_arrInplaceControls.rbegin(); it != m_arrInplaceControls.rend(); ++it)
        (*it)->OnHide();
}

// Turns a key pressed on the row into the start of an edit. FALSE means the key was not used as
// text: Escape, or an item without an edit, where Tab may still move the focus to the buttons.
BOOL CXTPPropertyGridItem::OnChar(UINT nChar)
{
    if ((m_dwFlags & xtpGridItemHasEdit) == 0 || nChar == VK_ESCAPE) {
        if (nChar == VK_TAB && m_pInplaceButtons->GetCount() > 0 && GetGrid() != nullptr)
            GetGrid()->MoveFocus(1, TRUE, this);
        return FALSE;
    }
    ShowInplaceControls();
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    if (edit.GetSafeHwnd() != nullptr && (edit.GetStyle() & WS_VISIBLE) != 0 && edit.GetItem() == this) {
        edit.SetFocus();
        edit.SetSel(0, -1);
        edit.SendMessage(EM_SCROLLCARET);
        // Tab only enters the edit. Other characters are passed on, and since the whole text is
        // selected they replace it in a writable edit: typing 7 over "12" gives "7".
        if (nChar != VK_TAB)
            edit.SendMessage(WM_CHAR, nChar);
    }
    return TRUE;
}

// The cases are tried in order: a hit on a button, then expanding or collapsing a parent, then the
// edit, and last stepping through the constraints of an item that has no edit.
void CXTPPropertyGridItem::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (m_pInplaceButtons->HitTestButton(point) != nullptr) {
        ShowInplaceControls();
        return;
    }
    if (HasChilds() && m_bExpandable) {
        if (m_bExpanded)
            CollapseItem();
        else
            ExpandItem();
        return;
    }
    ShowInplaceControls();
    if ((m_dwFlags & xtpGridItemHasEdit) != 0) {
        CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
        if (edit.GetSafeHwnd() != nullptr && (edit.GetStyle() & WS_VISIBLE) != 0 && edit.GetItem() == this) {
            edit.SetFocus();
            // If the edit can step to another constraint, the new text is finished and confirmed
            // at once. Otherwise the text is selected, ready for typing.
            if (IsEditable() && edit.StepConstraint(1, TRUE)) {
                OnEditFinished();
            } else {
                edit.SetSel(0, -1);
                edit.SendMessage(EM_SCROLLCARET);
            }
        }
    } else if (IsEditable()) {
        StepToNextConstraint();
    }
}

BOOL CXTPPropertyGridItem::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pGrid == nullptr)
        return TRUE;
    // Read before the selection changes; afterwards the clicked row would usually count as
    // selected, and the test for the button at the end would lose its meaning.
    const BOOL bWasSelected = IsRowSelected();
    if ((m_pGrid->GetStyle() & LBS_MULTIPLESEL) != 0) {
        // A multiple-selection list box works out Ctrl and Shift clicks itself, so the message
        // goes to its default handling. The list box captures the mouse while doing so, and that
        // capture is released again below.
        m_pGrid->DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        m_pGrid->OnCurrentRowChanged();
        ::ReleaseCapture();
    } else {
        MakeCurrent();
    }
    CXTPPropertyGridInplaceButton* pButton = m_pInplaceButtons->HitTestButton(point);
    if (pButton == nullptr) {
        // Finds the strip of the expand mark: unscaled, an ordinary item at indent 2 has it at x =
        // 14 to 27, a category at indent 0 at x = 0 to 13.
        const int nZone = ScaleX(14) * (m_bCategory ? m_nIndent : m_nIndent - 1);
        if (point.x >= nZone && point.x < nZone + ScaleX(14) && m_bExpandable) {
            if (m_bExpanded)
                CollapseItem();
            else
                ExpandItem();
        }
        const CRect rcValue = GetValueAreaRect();
        const BOOL bInValue = rcValue.PtInRect(point);
        if ((m_dwFlags & xtpGridItemHasEdit) != 0 && bInValue) {
            // The freshly shown edit receives this very click.
            ::mouse_event(::GetSystemMetrics(SM_SWAPBUTTON) ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        }
        // An exact comparison, not a bit test: only an item whose sole flag is the combo button
        // opens its list from a click anywhere in the value. With an edit flag as well, the click
        // belongs to the edit.
        if (m_dwFlags == xtpGridItemHasComboButton && bInValue && IsEditable()) {
            if (m_bCategory || m_pInplaceButtons->GetCount() == 0)
                return TRUE;
            OnInplaceButtonDown(m_pInplaceButtons->GetAt(0));
        }
        return TRUE;
    }
    CXTPPropertyGrid* pGrid = GetGrid();
    // A button reacts only if it was on screen before this click. On an unselected row the first
    // click just selects the row, unless buttons are always shown.
    if (bWasSelected || (pGrid != nullptr && pGrid->m_bShowInplaceButtonsAlways) || pButton->IsAlwaysShown())
        pButton->TrackClick();
    return TRUE;
}

// Applies the stored flags again so that the expand and combo buttons exist once the item is in
// the grid. Categories are left without them.
void CXTPPropertyGridItem::OnAddedToGrid()
{
    if (!m_bCategory)
        SetItemFlags(m_dwFlags);
}

// The owner hears of the press first and takes it over by answering 1. Otherwise only the combo
// button of an item with constraints goes on, and opens the list if the edit request is not
// vetoed.
void CXTPPropertyGridItem::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* pButton)
{
    if (pButton == nullptr || !IsEditable() || m_pGrid == nullptr)
        return;
    if (m_pGrid->NotifyOwner(5, reinterpret_cast<LPARAM>(pButton)) == 1)
        return;
    if (pButton->GetID() != CXTPPropertyGridInplaceButton::kComboButton || m_pConstraints->IsEmpty())
        return;
    if (!OnEditRequested())
        return;
    GetGridDropDown().OpenForItem(this, GetRowRect());
    m_pGrid->Invalidate(FALSE);
}

// Does nothing unless the shared edit is showing this item; otherwise another row's text would be
// overwritten.
void CXTPPropertyGridItem::UpdateEditText(LPCTSTR lpszText)
{
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    if (edit.GetSafeHwnd() == nullptr || edit.GetItem() != this)
        return;
    edit.SetWindowText(lpszText);
    if (CXTPPropertyGridPaintManager* pPaintManager = GetPaintManager())
        edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pPaintManager->ResolveFont(this, TRUE)), FALSE);
    const int nMargin = ScaleX(3);
    edit.SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(nMargin, nMargin));
}

// Pulls in a change made directly to the bound string. It is a silent copy: no notification,
// markup rebuild or repaint follows from here.
void CXTPPropertyGridItem::RefreshFromBinding()
{
    if (m_pBindString != nullptr && m_pBindString->Compare(m_strValue) != 0)
        m_strValue = *m_pBindString;
}

// An item without a grid has no markup context, so its caption is parsed only when InsertChildAt
// calls this after setting m_pGrid.
void CXTPPropertyGridItem::RebuildCaption()
{
    DAVMarkupReleaseElement(&m_pMarkupCaption);
    CXTPPropertyGrid* pGrid = GetGrid();
    if (pGrid == nullptr)
        return;
    if (CXTPMarkupContext* pContext = pGrid->GetMarkupContext())
        m_pMarkupCaption = DAVMarkupParseText(pContext, m_strCaption);
    InvalidateRow();
}

// Looks only at the first control and takes the focus there only if it is a tab stop. FALSE means
// the focus was not moved.
BOOL CXTPPropertyGridItem::FocusFirstInplaceControl(BOOL /*bForward*/)
{
    if (m_arrInplaceControls.empty())
        return FALSE;
    HWND hWnd = m_arrInplaceControls.front()->GetSafeHwnd();
    if (hWnd == nullptr || (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_TABSTOP) == 0)
        return FALSE;
    ::SetFocus(hWnd);
    return TRUE;
}

CXTPPropertyGridItem* CXTPPropertyGridItem::AddChildItem(CXTPPropertyGridItem* pItem)
{
    return InsertChildAt(m_pChilds->GetCount(), pItem);
}

// Needs a parent that is already in a grid; otherwise pItem comes back unlinked. An index out of
// range appends: with 3 children, -1 and 9 both become 3.
CXTPPropertyGridItem* CXTPPropertyGridItem::InsertChildAt(int nIndex, CXTPPropertyGridItem* pItem)
{
    if (pItem == nullptr || m_pGrid == nullptr)
        return pItem;
    if (nIndex < 0 || nIndex > m_pChilds->GetCount())
        nIndex = m_pChilds->GetCount();
    m_pChilds->InsertAt(nIndex, pItem);
    pItem->m_pParent = this;
    // The view has to be set before RebuildCaption and OnAddedToGrid, which rely on it. SetIndent
    // also moves the item's own descendants to their new depth.
    pItem->m_pGrid = m_pGrid;
    pItem->SetIndent(m_nIndent + 1);
    pItem->RebuildCaption();
    pItem->OnAddedToGrid();
    // An expanded parent gets new rows. For a collapsed one only the first child calls for a
    // repaint, since that is when HasChilds turns TRUE for the parent's row.
    if (m_bVisible) {
        if (m_bExpanded)
            m_pGrid->RebuildAndRedraw();
        else if (m_pChilds->GetCount() == 1 && m_pGrid->GetSafeHwnd() != nullptr)
            m_pGrid->Invalidate(FALSE);
    }
    return pItem;
}

// Rows are inserted at once only if the view is unlocked, has a window and shows this item. In the
// other cases just the flag changes.
void CXTPPropertyGridItem::ExpandItem()
{
    if (m_bExpanded)
        return;
    if (m_pGrid != nullptr && !m_pGrid->IsUpdateLocked() && m_pGrid->GetSafeHwnd() != nullptr && m_bVisible) {
        m_pGrid->InsertChildRows(this, m_nIndex);
        // The inserted rows push later ones down, so the stored indexes are renewed before
        // OnCurrentRowChanged looks at the selection.
        m_pGrid->UpdateRowIndexes();
        m_pGrid->OnCurrentRowChanged();
    }
    // Set before the notification, because code 7 is also sent on collapsing and the receiver can
    // tell the two apart only by the item's state.
    m_bExpanded = TRUE;
    if (m_pGrid != nullptr)
        m_pGrid->NotifyOwner(7, reinterpret_cast<LPARAM>(this));
}

void CXTPPropertyGridItem::CollapseItem()
{
    if (!m_bExpanded)
        return;
    if (m_pGrid != nullptr && !m_pGrid->IsUpdateLocked() && m_pGrid->GetSafeHwnd() != nullptr && m_bVisible) {
        m_pGrid->RemoveChildRows(this);
        m_pGrid->OnCurrentRowChanged();
    }
    m_bExpanded = FALSE;
    if (m_pGrid != nullptr)
        m_pGrid->NotifyOwner(7, reinterpret_cast<LPARAM>(this));
}

// Scrolls as little as possible: a row above the top becomes the top row, one below the bottom is
// brought just into view, and one already in full view stays put.
void CXTPPropertyGridItem::ScrollIntoView()
{
    if (m_pGrid == nullptr)
        return;
    if (!m_bVisible) {
        // Works outwards from the nearest parent. Parents that are themselves not visible only get
        // their flag set; rows are inserted when a visible one is reached.
        for (CXTPPropertyGridItem* pParent = m_pParent; pParent != nullptr; pParent = pParent->m_pParent)
            pParent->ExpandItem();
    }
    if (!m_bVisible || m_nIndex < 0 || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    const int nTop = m_pGrid->GetTopIndex();
    if (m_nIndex < nTop) {
        m_pGrid->SetTopIndex(m_nIndex);
        return;
    }
    CRect rcClient;
    m_pGrid->GetClientRect(&rcClient);
    // Rows may differ in height, so the distance from the top row to the end of this one has to be
    // added up.
    int nSum = 0;
    for (int i = nTop; i <= m_nIndex; ++i)
        nSum += m_pGrid->GetItemHeight(i);
    if (nSum <= rcClient.Height())
        return;
    // Walks upwards while whole rows still fit above this one. With a client height of 100 and
    // rows of 20, row 10 gives a new top of 6. A row taller than the client area becomes the top
    // row itself.
    int nNewTop = m_nIndex;
    nSum = m_pGrid->GetItemHeight(m_nIndex);
    while (nNewTop > 0 && nSum + m_pGrid->GetItemHeight(nNewTop - 1) <= rcClient.Height()) {
        --nNewTop;
        nSum += m_pGrid->GetItemHeight(nNewTop);
    }
    m_pGrid->SetTopIndex(nNewTop);
}

void CXTPPropertyGridItem::MakeCurrent()
{
    if (m_pGrid == nullptr)
        return;
    // Comes first because it may expand the parents, and only then does a row in a collapsed
    // branch have a place that can be selected.
    ScrollIntoView();
    if (!m_bVisible || m_nIndex < 0 || m_pGrid->GetSafeHwnd() == nullptr)
        return;
    // SetCurSel works only on single-selection list boxes, so in a multiple-selection one all rows
    // are cleared with -1 and this one is selected.
    if ((m_pGrid->GetStyle() & LBS_MULTIPLESEL) != 0) {
        m_pGrid->SetSel(-1, FALSE);
        m_pGrid->SetSel(m_nIndex, TRUE);
    } else {
        m_pGrid->SetCurSel(m_nIndex);
    }
    // A list box sends no selection message when the selection is set by code, so the view is told
    // directly.
    m_pGrid->OnCurrentRowChanged();
}

BOOL CXTPPropertyGridItem::IsRowSelected() const
{
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr || !m_bVisible || m_nIndex < 0)
        return FALSE;
    // GetSel returns -1 on error, hence the test for greater than 0. With at most one row
    // selected, the current row decides, which in a multiple-selection list box is the one with
    // the focus.
    if ((m_pGrid->GetStyle() & LBS_MULTIPLESEL) != 0 && m_pGrid->GetSelCount() > 1)
        return m_pGrid->GetSel(m_nIndex) > 0;
    return m_pGrid->GetCurSel() == m_nIndex;
}

// Accepts a packed resource ID as well as text. Null counts as an empty caption, and an unchanged
// caption skips the markup rebuild.
void CXTPPropertyGridItem::ChangeCaption(LPCTSTR lpszCaption)
{
    if (lpszCaption != nullptr && IS_INTRESOURCE(lpszCaption)) {
        ChangeCaption(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszCaption)));
        return;
    }
    const wchar_t* psz = lpszCaption != nullptr ? lpszCaption : L"";
    if (m_strCaption.Compare(psz) == 0)
        return;
    m_strCaption = psz;
    RebuildCaption();
}

void CXTPPropertyGridItem::ChangeCaption(UINT nCaptionId)
{
    CString strCaption;
    // A string resource that cannot be loaded gives an empty caption.
    if (!strCaption.LoadString(nCaptionId))
        strCaption.Empty();
    ChangeCaption(static_cast<LPCTSTR>(strCaption));
}

// Both buttons are removed first, so that clearing a flag also takes its button away. Only the
// expand and combo buttons are removed here.
void CXTPPropertyGridItem::SetItemFlags(DWORD dwFlags)
{
    m_dwFlags = dwFlags;
    m_pInplaceButtons->RemoveButton(CXTPPropertyGridInplaceButton::kExpandButton);
    m_pInplaceButtons->RemoveButton(CXTPPropertyGridInplaceButton::kComboButton);
    if ((dwFlags & xtpGridItemHasExpandButton) != 0)
        m_pInplaceButtons->EnsureExpandButton();
    if ((dwFlags & xtpGridItemHasComboButton) != 0)
        m_pInplaceButtons->EnsureComboButton();
}

// Keeps each child one level deeper than its parent: moving an item to indent 1 puts its children
// at 2 and their children at 3.
void CXTPPropertyGridItem::SetIndent(int nIndent)
{
    m_nIndent = nIndent;
    for (int i = 0; i < m_pChilds->GetCount(); ++i)
        m_pChilds->GetAt(i)->SetIndent(nIndent + 1);
}

CXTPPropertyGridItemMetrics* CXTPPropertyGridItem::GetItemMetrics(BOOL bValueMetrics, BOOL bCreate)
{
    // A reference to the member, so the object created below is stored in the item. The item keeps
    // ownership and releases it in ReleaseContents; without bCreate the result can be null.
    CXTPPropertyGridItemMetrics*& pMetrics = bValueMetrics ? m_pValueMetrics : m_pCaptionMetrics;
    if (pMetrics == nullptr && bCreate)
        pMetrics = new CXTPPropertyGridItemMetrics(GetPaintManager());
    return pMetrics;
}

// In client coordinates of the view. The rectangle stays empty if the item has no row, and callers
// must allow for that.
CRect CXTPPropertyGridItem::GetRowRect() const
{
    CRect rc;
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr && m_bVisible && m_nIndex >= 0)
        m_pGrid->GetItemRect(m_nIndex, &rc);
    return rc;
}

// The cell right of the divider, less the grid line and the shown buttons. With a row 300 wide,
// the divider at 120 and one button of 17 on the right, it runs from 121 to 283.
CRect CXTPPropertyGridItem::GetValueAreaRect()
{
    CRect rc = GetRowRect();
    if (m_pGrid == nullptr)
        return rc;
    CXTPPropertyGridPaintManager* pPaintManager = GetPaintManager();
    rc.left = m_pGrid->GetDividerX() + 1;
    rc.top += 1;
    rc.bottom -= pPaintManager != nullptr ? pPaintManager->GetLineWidth() : 1;
    for (int i = 0; i < m_pInplaceButtons->GetCount(); ++i) {
        CXTPPropertyGridInplaceButton* pButton = m_pInplaceButtons->GetAt(i);
        if (!IsInplaceButtonShown(pButton))
            continue;
        const int nWidth = pButton->MeasureWidth();
        // Bit 2 of the alignment puts the button at the right edge; without it the button takes
        // its width from the left.
        if ((pButton->GetAlignment() & 2) != 0)
            rc.right -= nWidth;
        else
            rc.left += nWidth;
    }
    return rc;
}

BOOL CXTPPropertyGridItem::HitTestValueCell(CPoint point)
{
    CRect rc;
    GetEditRect(rc);
    return rc.PtInRect(point);
}

void CXTPPropertyGridItem::InvalidateRow()
{
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr || !m_bVisible || m_nIndex < 0)
        return;
    CRect rc = GetRowRect();
    m_pGrid->InvalidateRect(&rc, FALSE);
}

// Hiding and showing again recomputes the edit's place, text and read-only state, but it also
// finishes an edit in progress, which may store its text.
void CXTPPropertyGridItem::RefreshInplace(BOOL bRedraw)
{
    if (IsRowSelected()) {
        HideInplaceControls();
        ShowInplaceControls();
    }
    if (bRedraw && m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->Invalidate(FALSE);
}

// Moves to the next constraint without opening the list, after the same request and confirm
// notifications as a typed edit. The end wraps round: with 3 entries, index 2 is followed by 0.
BOOL CXTPPropertyGridItem::StepToNextConstraint()
{
    const int nCount = m_pConstraints->GetCount();
    if (nCount == 0 || !OnEditRequested())
        return FALSE;
    int nNext = m_pConstraints->IndexOfCaption(GetValueText()) + 1;
    if (nNext >= nCount)
        nNext = 0;
    CXTPPropertyGridItemConstraint* pConstraint = m_pConstraints->GetConstraintAt(nNext);
    // A disabled entry ends the step; the search does not go on to the one after it.
    if (!pConstraint->m_bEnabled)
        return FALSE;
    // A copy, because the owner may rewrite the text while confirming, and that must not alter the
    // constraint itself.
    CString strCaption = pConstraint->m_strConstraint;
    if (!OnEditConfirmed(strCaption))
        return FALSE;
    // Set before OnValueEdited, so that the new constraint is already current when the owner hears
    // of the change.
    m_pConstraints->SetCurrent(nNext);
    OnValueEdited(strCaption);
    return TRUE;
}

// Unlike HasChilds, this ignores hidden children. Only direct children are looked at.
BOOL CXTPPropertyGridItem::HasShownChildren() const
{
    for (int i = 0; i < m_pChilds->GetCount(); ++i) {
        if (!m_pChilds->GetAt(i)->IsHidden())
            return TRUE;
    }
    return FALSE;
}

// The search begins at the parent, so an item does not count as its own descendant.
BOOL CXTPPropertyGridItem::IsDescendantOf(const CXTPPropertyGridItem* pAncestor) const
{
    for (const CXTPPropertyGridItem* p = m_pParent; p != nullptr; p = p->m_pParent) {
        if (p == pAncestor)
            return TRUE;
    }
    return FALSE;
}

void CXTPPropertyGridItem::NotifyValueChanged()
{
    if (m_pGrid != nullptr && m_pGrid->GetSafeHwnd() != nullptr)
        m_pGrid->NotifyOwner(3, reinterpret_cast<LPARAM>(this));
}

// Cuts every tie to the item before it goes. The view, the drop-down and the shared edit come
// first, since they would otherwise keep a pointer to a dead item. m_pGrid is cleared last because
// reaching those controls depends on it.
void CXTPPropertyGridItem::ReleaseContents()
{
    if (m_pGrid != nullptr) {
        m_pGrid->ForgetItem(this);
        CXTPPropertyGrid* pGrid = GetGrid();
        if (pGrid != nullptr) {
            CXTPPropertyGridInplaceList& list = pGrid->GetInplaceList();
            if (list.GetItem() == this)
                list.CloseList();
        }
    }
    CXTPPropertyGridInplaceEdit& edit = GetGridEdit();
    if (edit.GetItem() == this) {
        // Here the edit is detached before it is hidden, the reverse of OnEditFinished, and its
        // text is not read.
        edit.DetachItem();
        edit.HideEdit();
    }
    if (m_pChilds != nullptr) {
        m_pChilds->RemoveAll();
        m_pChilds->InternalRelease();
        m_pChilds = nullptr;
    }
    if (m_pConstraints != nullptr) {
        // The object is reference counted and may outlive this release, so its link back to the
        // item is cut first.
        m_pConstraints->DetachItem();
        m_pConstraints->InternalRelease();
        m_pConstraints = nullptr;
    }
    if (m_pCaptionMetrics != nullptr) {
        m_pCaptionMetrics->InternalRelease();
        m_pCaptionMetrics = nullptr;
    }
    if (m_pValueMetrics != nullptr) {
        m_pValueMetrics->InternalRelease();
        m_pValueMetrics = nullptr;
    }
    if (m_pInplaceButtons != nullptr) {
        m_pInplaceButtons->RemoveAllButtons();
        m_pInplaceButtons->DetachItem();
        m_pInplaceButtons->InternalRelease();
        m_pInplaceButtons = nullptr;
    }
    for (CXTPPropertyGridInplaceControl* pControl : m_arrInplaceControls)
        pControl->InternalRelease();
    m_arrInplaceControls.clear();
    m_pGrid = nullptr;
}

// The parent is the view's accessible object, returned with a reference that the caller must
// release. An item in no grid has none and answers S_FALSE.
HRESULT CXTPPropertyGridItem::GetAccessibleParent(IDispatch** ppdispParent)
{
    if (ppdispParent == nullptr)
        return E_POINTER;
    *ppdispParent = nullptr;
    if (m_pGrid == nullptr)
        return S_FALSE;
    *ppdispParent = &m_pGrid->m_xAccessible;
    (*ppdispParent)->AddRef();
    return S_OK;
}

// A row exposes no accessible children of its own, so any child ID other than CHILDID_SELF is
// refused here and in the methods below that take one.
HRESULT CXTPPropertyGridItem::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    return ReturnString(m_strCaption, pszName);
}

HRESULT CXTPPropertyGridItem::GetAccessibleValue(VARIANT varChild, BSTR* pszValue)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    return ReturnString(GetValueText(), pszValue);
}

HRESULT CXTPPropertyGridItem::GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    return ReturnString(m_strDescription, pszDescription);
}

HRESULT CXTPPropertyGridItem::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = ROLE_SYSTEM_ROW;
    return S_OK;
}

HRESULT CXTPPropertyGridItem::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    LONG nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // Selection is reported as the focused state.
    if (IsRowSelected())
        nState |= STATE_SYSTEM_FOCUSED;
    if (!m_bVisible)
        nState |= STATE_SYSTEM_INVISIBLE;
    if (IsReadOnly())
        nState |= STATE_SYSTEM_READONLY;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

// Gives the row in screen coordinates. Without a view window the call still succeeds, with all
// four values zero.
HRESULT CXTPPropertyGridItem::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                                 VARIANT varChild)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return S_OK;
    CRect rc = GetRowRect();
    ::MapWindowPoints(m_pGrid->GetSafeHwnd(), HWND_DESKTOP, reinterpret_cast<LPPOINT>(&rc), 2);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

// The point is in screen coordinates, so the row is mapped to the screen before the test. A miss
// leaves VT_EMPTY and returns S_FALSE.
HRESULT CXTPPropertyGridItem::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_POINTER;
    pvarChild->vt = VT_EMPTY;
    if (m_pGrid == nullptr || m_pGrid->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rc = GetRowRect();
    ::MapWindowPoints(m_pGrid->GetSafeHwnd(), HWND_DESKTOP, reinterpret_cast<LPPOINT>(&rc), 2);
    if (!rc.PtInRect(CPoint(xLeft, yTop)))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

// The selection flags are ignored: whatever is asked for, the row is scrolled into view and
// becomes the only selected one.
HRESULT CXTPPropertyGridItem::AccessibleSelect(long /*flagsSelect*/, VARIANT varChild)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    MakeCurrent();
    return S_OK;
}
