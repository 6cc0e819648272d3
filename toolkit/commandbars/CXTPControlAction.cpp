/*
 * Holds the state of one command and passes changes on to the controls bound to it. AddControl
 * blanks a control's own texts and states, and RemoveControl gives the two states plain values
 * again. Changes of enabled state, caption and edit hint run through ChangeProperty, which
 * notifies the controls on both sides of the change; SetPrompt writes its fields without notice.
 * Controls are not owned, so the destructor unbinds them, while the gallery items are held by
 * reference and released.
 */
#include "toolkit/commandbars/CXTPControlAction.h"

#include "platform/classlib/AfxResources.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlActions.h"

IMPLEMENT_DYNCREATE(CXTPControlAction, CXTPCmdTarget)

CXTPControlAction::CXTPControlAction(CXTPControlActions* pActions) : m_pActions(pActions) {}

namespace {

// Part n of a newline-separated prompt, empty when missing.
CString PromptPart(const CString& strPrompt, int nPart)
{
    // For "Open a file\nOpen\n&Open" and part 1, the first newline is at 11, so the part starts at
    // 12, ends before the newline at 16 and reads "Open". Part 3 runs out of newlines and is
    // empty.
    int nStart = 0;
    for (int i = 0; i < nPart; i++) {
        const int nFound = strPrompt.Find(L'\n', nStart);
        if (nFound < 0)
            return CString();
        nStart = nFound + 1;
    }
    const int nEnd = strPrompt.Find(L'\n', nStart);
    return nEnd < 0 ? strPrompt.Mid(nStart) : strPrompt.Mid(nStart, nEnd - nStart);
}

} // namespace

CXTPControlAction::~CXTPControlAction()
{
    // Controls are unbound first, while the action's members are still whole, because SetAction
    // may call back into it.
    DetachAll();
    SetItems(nullptr);
}

BOOL CXTPControlAction::GetEnabled() const
{
    CXTPCommandBars* pCommandBars = m_pActions != nullptr ? m_pActions->GetCommandBars() : nullptr;
    // Customize mode only overrides the answer; m_bEnabled is untouched, so the real state shows
    // again afterwards.
    if (pCommandBars != nullptr && pCommandBars->IsCustomizeMode())
        return TRUE;
    return m_bEnabled;
}

void CXTPControlAction::SetEnabled(BOOL bEnabled)
{
    // Compares the stored flag, not GetEnabled(), so a change made during customize mode is still
    // recorded.
    if (m_bEnabled == bEnabled)
        return;
    ChangeProperty(CXTPControl::davActionEnabled, [&] { m_bEnabled = bEnabled; });
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->RedrawParent();
}

void CXTPControlAction::ChangeProperty(int nProperty, const std::function<void()>& apply)
{
    // Two full passes: every control is told while the old value still stands, and only after
    // apply() does any control hear of the new one.
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->OnActionChanging(nProperty);
    apply();
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->OnActionChanged(nProperty);
}

void CXTPControlAction::SetCaption(UINT nIDCaption)
{
    CString strCaption;
    // Id 0 loads nothing and so sets an empty caption.
    if (nIDCaption != 0)
        AfxLoadString(nIDCaption, strCaption);
    SetCaption(strCaption.GetString());
}

void CXTPControlAction::SetCaption(LPCTSTR lpszCaption)
{
    // Small values stand for string resource ids.
    if (lpszCaption != nullptr && reinterpret_cast<ULONG_PTR>(lpszCaption) <= 0xFFFF) {
        // This must happen before the pointer is read as text, since an id is not a readable
        // address.
        SetCaption(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszCaption)));
        return;
    }
    CString strCaption(lpszCaption != nullptr ? lpszCaption : L"");
    const int nTab = strCaption.Find(L'\t');
    if (nTab >= 0)
        strCaption = strCaption.Left(nTab);
    // Compared after the cut, so "Open\tCtrl+O" over a stored "Open" changes nothing and triggers
    // no layout.
    if (strCaption == m_strCaption)
        return;
    ChangeProperty(CXTPControl::davActionCaption, [&] { m_strCaption = strCaption; });
    // A new caption can change a control's width, so the bars need a layout where SetEnabled needs
    // only a redraw.
    for (int i = 0; i < GetCount(); i++)
        m_arrControls[i]->DelayLayoutParent();
}

void CXTPControlAction::SetEditHint(LPCTSTR lpszHint)
{
    const CString strHint(lpszHint != nullptr ? lpszHint : L"");
    if (strHint == m_strEditHint)
        return;
    ChangeProperty(CXTPControl::davActionEditHint, [&] { m_strEditHint = strHint; });
}

void CXTPControlAction::SetPrompt(LPCTSTR lpszPrompt)
{
    if (lpszPrompt == nullptr || *lpszPrompt == 0)
        return;
    const CString strPrompt(lpszPrompt);
    if (strPrompt.Find(L'\n') >= 0) {
        m_strTooltip = PromptPart(strPrompt, 1);
        m_strDescription = PromptPart(strPrompt, 0);
    } else {
        m_strTooltip = strPrompt;
        m_strDescription = strPrompt;
    }
    // Caption and keyboard tip are only filled in when empty, so values set earlier win, whereas
    // tooltip and description are overwritten.
    if (m_strCaption.IsEmpty())
        m_strCaption = PromptPart(strPrompt, 2);
    if (m_strKeyboardTip.IsEmpty())
        m_strKeyboardTip = PromptPart(strPrompt, 3);
}

void CXTPControlAction::SetItems(CXTPCmdTarget* pItems)
{
    // The new reference is taken before the old one is released, so setting the same object again
    // cannot destroy it.
    if (pItems != nullptr)
        pItems->InternalAddRef();
    if (m_pItems != nullptr)
        m_pItems->InternalRelease();
    m_pItems = pItems;
}

void CXTPControlAction::AddControl(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return;
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl)
            return;
    }
    m_arrControls.Add(pControl);
    // The control shows the action's texts and states from now on.
    pControl->m_bEnabled = -1;
    // -1 is neither TRUE nor FALSE and marks the control as having no state of its own.
    pControl->m_bChecked = -1;
    pControl->m_nId = m_nId;
    pControl->m_strCaption.Empty();
    pControl->m_strTooltip.Empty();
    pControl->m_strDescription.Empty();
    pControl->m_strCategory.Empty();
    pControl->m_strShortcutText.Empty();
    pControl->m_strKeyboardTip.Empty();
    pControl->m_strCustomShortcutText.Empty();
}

void CXTPControlAction::RemoveControl(CXTPControl* pControl)
{
    for (int i = 0; i < GetCount(); i++) {
        if (m_arrControls[i] == pControl) {
            // Only the two states are reset below; the texts cleared by AddControl stay empty.
            m_arrControls.RemoveAt(i);
            pControl->m_bEnabled = 1;
            pControl->m_bChecked = 0;
            return;
        }
    }
}

void CXTPControlAction::DetachAll()
{
    // Takes the first entry each time because the array shrinks as it goes. The loop ends only if
    // SetAction(nullptr) gets the control removed from the array.
    while (GetCount() > 0) {
        CXTPControl* pControl = m_arrControls[0];
        if (pControl->GetAction() == this) {
            pControl->SetAction(nullptr);
        } else {
            // Not bound back to us: only forget it.
            RemoveControl(pControl);
        }
    }
}
