/*
 * Implements the base control of a command bar: its texts, icon, state, visibility, measuring and
 * copying. Values are layered: most getters return the control's own value if one is set and
 * otherwise ask the attached action, so many controls can share one command. Most setters return
 * early if nothing changes, then store the value and ask the parent bar for a redraw or a new
 * layout. Control and action refer to each other, so SetAction, OnRemoved and the destructor keep
 * both sides in step. Size and appearance come from the paint manager, which does both jobs in one
 * function.
 */
#include "toolkit/commandbars/CXTPControl.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceManager.h"

// Besides archiving, this gives the class the runtime information that Clone uses to create an
// object. VERSIONABLE_SCHEMA lets serialization code read archives written with another schema
// number than 42.
IMPLEMENT_SERIAL(CXTPControl, CXTPCmdTarget, 42 | VERSIONABLE_SCHEMA)

BEGIN_INTERFACE_MAP(CXTPControl, CXTPCmdTarget)
    INTERFACE_PART(CXTPControl, IID_IAccessible, Accessible)
END_INTERFACE_MAP()

namespace {

// Hide bits a copy does not take over: layout and scrolling states.
constexpr DWORD kTransientHideFlags = 0x2E;
// The event code of the command routing whose id 1 asks for a redraw.
constexpr int kEventCode = -2;

// Returns part nPart, counted from 0, of a prompt whose parts are separated by line feeds. For
// "Open a file\nOpen", part 0 is "Open a file", part 1 is "Open" and part 2 gives an empty string.
// pbFound tells a missing part from one that is present but empty.
CString PromptPart(const CString& strPrompt, int nPart, BOOL* pbFound = nullptr)
{
    int nStart = 0;
    for (int i = 0; i < nPart; i++) {
        const int nFound = strPrompt.Find(L'\n', nStart);
        if (nFound < 0) {
            if (pbFound != nullptr)
                *pbFound = FALSE;
            return CString();
        }
        nStart = nFound + 1;
    }
    if (pbFound != nullptr)
        *pbFound = TRUE;
    // The last part has no line feed after it and runs to the end of the string.
    const int nEnd = strPrompt.Find(L'\n', nStart);
    return nEnd < 0 ? strPrompt.Mid(nStart) : strPrompt.Mid(nStart, nEnd - nStart);
}

} // namespace

CXTPControl::CXTPControl()
{
    // Balanced by the release in the destructor, so the shared paint manager is held as long as a
    // control exists.
    DAVPaintManagerAddRef();
}

CXTPControl::~CXTPControl()
{
    // The action lists its controls, so this one must leave that list before its memory goes.
    if (m_pAction != nullptr)
        m_pAction->RemoveControl(this);
    m_pAction = nullptr;
    DAVReleasePaintManager();
}

BOOL CXTPControl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == kEventCode && nID == 1) {
        RedrawParent(FALSE);
        return TRUE;
    }
    return CXTPCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CXTPCommandBars* CXTPControl::GetCommandBars() const
{
    // A control that has no parent bar can still reach the command bars through the collection it
    // belongs to.
    if (m_pParent != nullptr)
        return m_pParent->GetCommandBars();
    return m_pControls != nullptr ? m_pControls->GetCommandBars() : nullptr;
}

void CXTPControl::SetID(int nId)
{
    if (nId == m_nId)
        return;
    CString strPrompt;
    // An id that is zero or negative, or has no string resource, leaves the texts as they are. The
    // id itself is stored in each case.
    if (nId > 0 && DAVGetResourceManager()->LoadString(strPrompt, static_cast<UINT>(nId)))
        SetPrompt(strPrompt);
    m_nId = nId;
}

void CXTPControl::SetPrompt(LPCTSTR lpszPrompt)
{
    // A null or empty prompt changes nothing, so this method can't be used to clear the texts.
    if (lpszPrompt == nullptr || *lpszPrompt == 0)
        return;
    const CString strPrompt(lpszPrompt);
    // The resource order is description, tooltip, caption, keyboard tip. "Save the document\nSave"
    // gives the description "Save the document" and the tooltip "Save". A prompt without a line
    // feed serves as both.
    if (strPrompt.Find(L'\n') >= 0) {
        m_strTooltip = PromptPart(strPrompt, 1);
        m_strDescription = PromptPart(strPrompt, 0);
    } else {
        m_strTooltip = strPrompt;
        m_strDescription = strPrompt;
    }
    // A caption set earlier is kept. If there is none, part 2 is used, or the tooltip if that part
    // is missing or empty: in the example above the caption becomes "Save".
    if (m_strCaption.IsEmpty()) {
        const CString strCaption = PromptPart(strPrompt, 2);
        m_strCaption = strCaption.IsEmpty() ? m_strTooltip : strCaption;
        OnCaptionChanged();
    }
    if (m_strKeyboardTip.IsEmpty())
        m_strKeyboardTip = PromptPart(strPrompt, 3);
}

CString CXTPControl::GetCaption() const
{
    // The custom caption hides the normal one without overwriting it, so clearing it brings the
    // normal caption back.
    if (!m_strCustomCaption.IsEmpty())
        return m_strCustomCaption;
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    return m_pAction != nullptr ? m_pAction->GetCaption() : CString();
}

void CXTPControl::SetCaption(UINT nIDString)
{
    CString strCaption;
    if (nIDString != 0)
        AfxLoadString(nIDString, strCaption);
    SetCaption(strCaption.GetString());
}

void CXTPControl::SetCaption(LPCTSTR lpszCaption)
{
    // A pointer value of up to 0xFFFF is a string id packed by MAKEINTRESOURCE, not an address,
    // and must not be read as text. Null is left out of this test and means an empty caption.
    if (lpszCaption != nullptr && reinterpret_cast<ULONG_PTR>(lpszCaption) <= 0xFFFF) {
        SetCaption(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszCaption)));
        return;
    }
    CString strCaption(lpszCaption != nullptr ? lpszCaption : L"");
    BOOL bShortcutChanged = FALSE;
    // Text after a tab is the shortcut: "Copy\tCtrl+C" stores "Ctrl+C" as the automatic shortcut
    // text and "Copy" as the caption. A caption without a tab leaves the earlier shortcut text in
    // place.
    const int nTab = strCaption.Find(L'\t');
    if (nTab >= 0) {
        const CString strShortcut = strCaption.Mid(nTab + 1);
        if (strShortcut != m_strShortcutTextAuto) {
            m_strShortcutTextAuto = strShortcut;
            bShortcutChanged = TRUE;
        }
        strCaption = strCaption.Left(nTab);
    }
    if (strCaption != m_strCaption) {
        m_strCaption = strCaption;
        OnCaptionChanged();
        DelayLayoutParent();
    } else if (bShortcutChanged) {
        // A new shortcut text can change the space needed even if the caption is the same, so the
        // layout is redone without reporting a caption change.
        DelayLayoutParent();
    }
}

void CXTPControl::SetCustomCaption(LPCTSTR lpszCaption)
{
    const CString strCaption(lpszCaption != nullptr ? lpszCaption : L"");
    if (strCaption == m_strCustomCaption)
        return;
    m_strCustomCaption = strCaption;
    OnCaptionChanged();
    DelayLayoutParent();
}

CString CXTPControl::GetDescription() const
{
    if (!m_strDescription.IsEmpty())
        return m_strDescription;
    return m_pAction != nullptr ? m_pAction->GetDescription() : CString();
}

CString CXTPControl::GetTooltip() const
{
    if (!m_strTooltip.IsEmpty())
        return m_strTooltip;
    return m_pAction != nullptr ? m_pAction->GetTooltip() : CString();
}

CString CXTPControl::GetKeyboardTip() const
{
    if (!m_strKeyboardTip.IsEmpty())
        return m_strKeyboardTip;
    return m_pAction != nullptr ? m_pAction->GetKeyboardTip() : CString();
}

// Text set on the control comes first, then the action's, and last the text split off the caption
// by SetCaption.
CString CXTPControl::GetShortcutLabel() const
{
    if (!m_strShortcutText.IsEmpty())
        return m_strShortcutText;
    if (m_pAction != nullptr && !m_pAction->GetShortcutText().IsEmpty())
        return m_pAction->GetShortcutText();
    return m_strShortcutTextAuto;
}

CString CXTPControl::GetSecondShortcutLabel() const
{
    if (!m_strCustomShortcutText.IsEmpty())
        return m_strCustomShortcutText;
    if (m_pAction != nullptr && !m_pAction->GetCustomShortcutText().IsEmpty())
        return m_pAction->GetCustomShortcutText();
    return m_strShortcutTextAuto;
}

// Any custom id other than 0 wins, even a negative one, for which GetImage returns no image. The
// control's own icon id counts if it is positive. After that an attached action decides, falling
// back to its command id, and m_nId serves controls without an action.
int CXTPControl::GetIconId() const
{
    if (m_nCustomIconId != 0)
        return m_nCustomIconId;
    if (m_nIconId > 0)
        return m_nIconId;
    if (m_pAction != nullptr)
        return m_pAction->GetIconId() > 0 ? m_pAction->GetIconId() : m_pAction->GetId();
    return m_nId;
}

int CXTPControl::GetHelpId() const
{
    if (m_nHelpId > 0)
        return m_nHelpId;
    if (m_pAction != nullptr)
        return m_pAction->GetHelpId() > 0 ? m_pAction->GetHelpId() : m_pAction->GetId();
    return m_nId;
}

CXTPImageManager* CXTPControl::GetImageManager() const
{
    // Images come from the nearest source: the parent bar, then the command bars reached through
    // the collection, then the shared manager.
    if (m_pParent != nullptr)
        return m_pParent->GetImageManager();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetImageManager();
    return DAVGetImageManager();
}

CXTPImageManagerIcon* CXTPControl::GetImage(int nWidth) const
{
    const int nIconId = GetIconId();
    if (nIconId <= 0)
        return nullptr;
    return GetImageManager()->GetImage(static_cast<UINT>(nIconId), nWidth);
}

CSize CXTPControl::GetIconSize() const
{
    // One non-zero dimension is enough for the control's own size to count.
    if (m_szIcon.cx != 0 || m_szIcon.cy != 0)
        return m_szIcon;
    return m_pParent != nullptr ? m_pParent->GetIconSize() : CSize(16, 16);
}

CSize CXTPControl::GetButtonSize() const
{
    if (m_pParent != nullptr)
        return m_pParent->GetButtonSize();
    // Without a parent bar the button is the icon plus 6 pixels each way: the default 16 by 16
    // icon gives 22 by 22.
    const CSize szIcon = GetIconSize();
    return CSize(szIcon.cx + 6, szIcon.cy + 6);
}

int CXTPControl::GetChecked() const
{
    // -1 means that the control has no state of its own and follows the action, or is unchecked if
    // it has none.
    if (m_bChecked == -1)
        return m_pAction != nullptr ? m_pAction->GetChecked() : 0;
    return m_bChecked;
}

void CXTPControl::SetChecked(int nChecked)
{
    if (nChecked == m_bChecked)
        return;
    m_bChecked = nChecked;
    RedrawParent();
}

int CXTPControl::GetEnabled() const
{
    if (m_pParent != nullptr) {
        // The parent bar is asked first and can override both control and action. -1 means it
        // leaves the decision to them.
        const int nEnabled = m_pParent->GetControlEnabled(this);
        if (nEnabled != -1)
            return nEnabled;
    }
    if (m_bEnabled == -1)
        return m_pAction != nullptr ? m_pAction->GetEnabled() : TRUE;
    return m_bEnabled;
}

void CXTPControl::SetEnabled(int nEnabled)
{
    if (nEnabled == m_bEnabled)
        return;
    m_bEnabled = nEnabled;
    OnEnabledChanged();
    RedrawParent();
}

BOOL CXTPControl::SetSelected(int nSelected)
{
    if (nSelected == m_bSelected)
        return FALSE;
    // For states 2 and 3, a popup opened by another control of the bar is closed before this one
    // is marked. The control's own popup stays open.
    if ((nSelected == 2 || nSelected == 3) && m_pParent != nullptr && m_pParent->GetPopupedIndex() != m_nIndex)
        m_pParent->SetPopuped(-1);
    m_bSelected = nSelected;
    if (m_pParent != nullptr)
        m_pParent->OnControlSelected(nSelected, this);
    // A disabled control is not redrawn for state 1 or for 4 and above. Removing the selection is
    // always drawn, and it is the one change that asks for animation.
    if (!(!GetEnabled() && (nSelected == 1 || nSelected >= 4)))
        RedrawParent(nSelected == 0);
    return TRUE;
}

void CXTPControl::SetBeginGroup(BOOL bBeginGroup)
{
    if (bBeginGroup == m_bBeginGroup)
        return;
    m_bBeginGroup = bBeginGroup;
    DelayLayoutParent();
}

void CXTPControl::SetStyle(int nStyle)
{
    if (nStyle == m_nStyle)
        return;
    m_nStyle = nStyle;
    DelayLayoutParent();
}

void CXTPControl::SetWidth(int nWidth)
{
    if (nWidth == m_nWidth)
        return;
    m_nWidth = nWidth;
    DelayLayoutParent();
}

void CXTPControl::SetHeight(int nHeight)
{
    if (nHeight == m_nHeight)
        return;
    m_nHeight = nHeight;
    DelayLayoutParent();
}

void CXTPControl::SetItemDefault(BOOL bDefault)
{
    if (bDefault == m_bDefaultItem)
        return;
    m_bDefaultItem = bDefault;
    DelayLayoutParent();
}

void CXTPControl::SetRarelyUsed(BOOL bRarelyUsed)
{
    m_bRarelyUsed = bRarelyUsed;
    // Clearing the mark also lifts the expand hiding that goes with it, otherwise the control
    // could stay hidden. Setting the mark doesn't hide the control by itself.
    if (!bRarelyUsed)
        m_dwHideFlags &= ~static_cast<DWORD>(xtpHideExpand);
}

// A hidden action hides the control whatever is tolerated. Otherwise each hide flag outside
// dwTolerated makes it invisible: passing davHiddenByProgram asks whether it would show if the
// program had not hidden it.
BOOL CXTPControl::IsVisible(DWORD dwTolerated) const
{
    if (m_pAction != nullptr && !m_pAction->IsVisible())
        return FALSE;
    return (m_dwHideFlags & ~dwTolerated) == 0;
}

void CXTPControl::SetVisible(BOOL bVisible)
{
    // Just the program's own hide bit is changed. The control stays invisible after
    // SetVisible(TRUE) if another hide flag is set or its action is hidden.
    const DWORD dwHideFlags =
        bVisible ? (m_dwHideFlags & ~static_cast<DWORD>(davHiddenByProgram)) : (m_dwHideFlags | davHiddenByProgram);
    if (dwHideFlags == m_dwHideFlags)
        return;
    m_dwHideFlags = dwHideFlags;
    DelayLayoutParent();
}

void CXTPControl::RedrawParent(BOOL bAnimate)
{
    if (m_pParent != nullptr && IsVisible())
        m_pParent->Redraw(&m_rcControl, bAnimate);
}

void CXTPControl::SetAction(CXTPControlAction* pAction)
{
    // The pointer is cleared before RemoveControl and set before AddControl, so code called back
    // from either one sees the control in its new state. Null detaches without attaching anything.
    if (m_pAction != nullptr) {
        CXTPControlAction* pOld = m_pAction;
        m_pAction = nullptr;
        pOld->RemoveControl(this);
    }
    if (pAction != nullptr) {
        m_pAction = pAction;
        pAction->AddControl(this);
    }
}

// These two properties have handlers that must run. The getters read the others from the action
// when they are asked.
void CXTPControl::OnActionChanged(int nProperty)
{
    if (nProperty == davActionEnabled)
        OnEnabledChanged();
    else if (nProperty == davActionCaption)
        OnCaptionChanged();
}

void CXTPControl::OnRemoved()
{
    SetAction(nullptr);
}

CSize CXTPControl::GetSize(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    // FALSE makes DrawControl measure without painting, and Draw passes TRUE. Using one function
    // for both keeps the reserved space in line with what is painted.
    return pPaintManager != nullptr ? pPaintManager->DrawControl(pDC, this, FALSE) : CSize(0, 0);
}

void CXTPControl::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    if (pPaintManager != nullptr)
        pPaintManager->DrawControl(pDC, this, TRUE);
}

// Style and icon are compared through their getters, so an icon that comes from the action counts,
// while captions, tooltips and descriptions are compared as stored here. Of the hide flags just
// the user's matters, so layout or program hiding makes no difference.
BOOL CXTPControl::Compare(CXTPControl* pOther)
{
    return pOther != nullptr && GetStyle() == pOther->GetStyle() && m_nType == pOther->m_nType &&
           m_nId == pOther->m_nId && m_dwFlags == pOther->m_dwFlags && m_bBeginGroup == pOther->m_bBeginGroup &&
           GetIconId() == pOther->GetIconId() && m_strCaption == pOther->m_strCaption &&
           m_strTooltip == pOther->m_strTooltip && m_strDescription == pOther->m_strDescription &&
           m_strCustomCaption == pOther->m_strCustomCaption && m_nCustomStyle == pOther->m_nCustomStyle &&
           m_strParameter == pOther->m_strParameter &&
           (m_dwHideFlags & davHiddenByUser) == (pOther->m_dwHideFlags & davHiddenByUser) &&
           m_nWidth == pOther->m_nWidth;
}

void CXTPControl::Copy(CXTPControl* pControl, BOOL /*bRecursive*/)
{
    if (pControl == nullptr || pControl == this)
        return;
    // Assigned directly, because SetID would load the prompt of the id and could replace texts.
    m_nId = pControl->m_nId;
    // Attaches the copy to the same action, so both controls follow it from now on.
    SetAction(pControl->m_pAction);
    m_nTag = pControl->m_nTag;
    m_dwFlags = pControl->m_dwFlags;
    m_nType = pControl->m_nType;
    m_strCaption = pControl->m_strCaption;
    m_strShortcutText = pControl->m_strShortcutText;
    m_strShortcutTextAuto = pControl->m_strShortcutTextAuto;
    m_strTooltip = pControl->m_strTooltip;
    m_strDescription = pControl->m_strDescription;
    m_strParameter = pControl->m_strParameter;
    m_strKeyboardTip = pControl->m_strKeyboardTip;
    m_strCustomShortcutText = pControl->m_strCustomShortcutText;
    m_nCustomIconId = pControl->m_nCustomIconId;
    m_nIconId = pControl->m_nIconId;
    m_nHelpId = pControl->m_nHelpId;
    m_bTemporary = pControl->m_bTemporary;
    m_strCustomCaption = pControl->m_strCustomCaption;
    m_strCategory = pControl->m_strCategory;
    // The mask 0x2E covers the bits 0x02, 0x04, 0x08 and 0x20: source flags of 0x22 become 0 in
    // the copy, while 0x11 stays as it is.
    m_dwHideFlags = pControl->m_dwHideFlags & ~kTransientHideFlags;
    m_bDefaultItem = pControl->m_bDefaultItem;
    m_bEnabled = pControl->m_bEnabled;
    m_bChecked = pControl->m_bChecked;
    m_nCustomStyle = pControl->m_nCustomStyle;
    m_nStyle = pControl->m_nStyle;
    // Widths below the minimum are raised to it: with a minimum of 25, a source width of 10
    // becomes 25 and one of 40 stays 40.
    m_nWidth = pControl->m_nWidth < GetCustomizeMinWidth() ? GetCustomizeMinWidth() : pControl->m_nWidth;
    m_nHeight = pControl->m_nHeight;
    m_szIcon = pControl->m_szIcon;
    m_bBeginGroup = pControl->m_bBeginGroup;
    m_bCloseSubMenuOnClick = pControl->m_bCloseSubMenuOnClick;
    m_nExecuteOnPressInterval = pControl->m_nExecuteOnPressInterval;
    // The maps are emptied first, so entries the target had before don't mix with those of the
    // source.
    m_mapDocTemplatesAssigned.RemoveAll();
    for (const CDocTemplateMap::CPair* p = pControl->m_mapDocTemplatesAssigned.PGetFirstAssoc(); p != nullptr;
         p = pControl->m_mapDocTemplatesAssigned.PGetNextAssoc(p))
        m_mapDocTemplatesAssigned.SetAt(p->key, p->value);
    m_mapDocTemplatesExcluded.RemoveAll();
    for (const CDocTemplateMap::CPair* p = pControl->m_mapDocTemplatesExcluded.PGetFirstAssoc(); p != nullptr;
         p = pControl->m_mapDocTemplatesExcluded.PGetNextAssoc(p))
        m_mapDocTemplatesExcluded.SetAt(p->key, p->value);
    // Runs once at the end, when the handler can rely on all copied fields. Parent, index and
    // selection are not copied, since they belong to the place where a control sits.
    OnCaptionChanged();
}

CXTPControl* CXTPControl::Clone(BOOL bRecursive)
{
    // The runtime class creates an object of the actual derived type, and the virtual call lets
    // that type copy its own data. The caller takes over the new control, or gets null if it could
    // not be created.
    CXTPControl* pClone = static_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
    if (pClone != nullptr)
        pClone->Copy(this, bRecursive);
    return pClone;
}

BOOL CXTPControl::IsCaptionVisible() const
{
    // In a popup the caption counts as visible whatever the style, even if it is empty.
    if (m_pParent != nullptr && m_pParent->GetType() == CXTPCommandBar::xtpBarTypePopup)
        return TRUE;
    if (GetCaption().IsEmpty())
        return FALSE;
    switch (GetStyle()) {
    case xtpButtonCaption:
    case xtpButtonIconAndCaption:
    case xtpButtonIconAndCaptionBelow:
        return TRUE;
    case xtpButtonIcon:
        return FALSE;
    default:
        break;
    }
    // With no explicit style the type decides. Button types show their caption as a substitute
    // when no image is found, so they are not left blank, while popups, labels, check boxes and
    // radio buttons show it in any case.
    switch (m_nType) {
    case xtpControlButton:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
        return GetImage(0) == nullptr;
    case xtpControlPopup:
    case xtpControlLabel:
    case xtpControlCheckBox:
    case xtpControlRadioButton:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXTPControl::HasDropDown() const
{
    return m_nType == xtpControlPopup || m_nType == xtpControlButtonPopup || m_nType == xtpControlSplitButtonPopup;
}
