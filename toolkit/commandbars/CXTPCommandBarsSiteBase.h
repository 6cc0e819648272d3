#pragma once
#include <windows.h>

#include "platform/classlib/CRuntimeClass.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPShortcutManager.h"

// The part of a frame that owns its command bars: it creates them on
// request (with their four dock bars), saves and loads their options under
// a profile name and releases them with the frame. TBase is the class
// library's frame class.
template <class TBase>
class CXTPCommandBarsSiteBase : public TBase
{
public:
    CXTPCommandBarsSiteBase() = default;
    ~CXTPCommandBarsSiteBase() override { ReleaseCommandBars(); }

    // Replaces any command bars by a new object of pCommandBarsClass;
    // FALSE when it cannot be made.
    virtual BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = RUNTIME_CLASS(CXTPCommandBars))
    {
        ReleaseCommandBars();
        if (pCommandBarsClass == nullptr || !pCommandBarsClass->IsDerivedFrom(RUNTIME_CLASS(CXTPCommandBars)))
            return FALSE;
        CObject* pObject = pCommandBarsClass->CreateObject();
        if (pObject == nullptr)
            return FALSE;
        m_pCommandBars = static_cast<CXTPCommandBars*>(pObject);
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        return TRUE;
    }
    // The options go to "%s-Options", then the bars' state and the
    // shortcuts under the profile name.
    virtual void SaveCommandBars(LPCTSTR lpszProfileName)
    {
        if (m_pCommandBars == nullptr)
            return;
        m_pCommandBars->SaveOptions(lpszProfileName);
        m_pCommandBars->SaveBarState(lpszProfileName, TRUE);
        m_pCommandBars->GetShortcutManager()->SaveShortcuts(lpszProfileName);
    }
    virtual void LoadCommandBars(LPCTSTR lpszProfileName, BOOL bSilent = FALSE)
    {
        if (m_pCommandBars == nullptr)
            return;
        m_pCommandBars->LoadOptions(lpszProfileName);
        m_pCommandBars->LoadBarState(lpszProfileName, bSilent);
        m_pCommandBars->GetShortcutManager()->LoadShortcuts(lpszProfileName);
    }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }

protected:
    void ReleaseCommandBars()
    {
        if (m_pCommandBars != nullptr) {
            CXTPCommandBars* pCommandBars = m_pCommandBars;
            m_pCommandBars = nullptr;
            pCommandBars->InternalRelease();
        }
    }

    CXTPCommandBars* m_pCommandBars = nullptr;
};
