#include "toolkit/commandbars/CXTPControlPopup.h"

#include "toolkit/commandbars/CXTPPopupBar.h"

IMPLEMENT_SERIAL(CXTPControlPopup, CXTPControlButton, 42 | VERSIONABLE_SCHEMA)

CXTPControlPopup::~CXTPControlPopup()
{
    SetCommandBar(nullptr);
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar)
{
    if (pBar == m_pCommandBar)
        return;
    if (m_pCommandBar != nullptr) {
        if (m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
            static_cast<CXTPPopupBar*>(m_pCommandBar)->GetControlPopup() == this)
            static_cast<CXTPPopupBar*>(m_pCommandBar)->SetControlPopup(nullptr);
        m_pCommandBar->InternalRelease();
    }
    m_pCommandBar = pBar;
    // A shared popup bar keeps the control it first belonged to.
    if (pBar != nullptr && pBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) &&
        static_cast<CXTPPopupBar*>(pBar)->GetControlPopup() == nullptr)
        static_cast<CXTPPopupBar*>(pBar)->SetControlPopup(this);
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    CXTPControlButton::Copy(pControl, bRecursive);
    if (!pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)))
        return;
    CXTPCommandBar* pSource = static_cast<CXTPControlPopup*>(pControl)->m_pCommandBar;
    if (pSource == nullptr) {
        SetCommandBar(nullptr);
        return;
    }
    if (bRecursive) {
        SetCommandBar(pSource->Clone(TRUE));
    } else {
        pSource->InternalAddRef();
        SetCommandBar(pSource);
    }
}
