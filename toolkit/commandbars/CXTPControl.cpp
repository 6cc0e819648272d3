#include "toolkit/commandbars/CXTPControl.h"

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/foundation/CXTPImageManager.h"

IMPLEMENT_DYNAMIC(CXTPControl, CXTPCmdTarget)

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl() = default;

CXTPImageManagerIcon* CXTPControl::GetImage(int nWidth) const
{
    const int nIconId = GetIconId();
    if (nIconId <= 0)
        return nullptr;
    return DAVGetImageManager()->GetImage(static_cast<UINT>(nIconId), nWidth);
}

CSize CXTPControl::GetIconSize() const
{
    if (m_szIcon.cx != 0 || m_szIcon.cy != 0)
        return m_szIcon;
    return m_pParent != nullptr ? m_pParent->GetIconSize() : CSize(16, 16);
}

BOOL CXTPControl::IsCaptionVisible() const
{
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
