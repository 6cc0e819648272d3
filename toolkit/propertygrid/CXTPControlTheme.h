#pragma once
#include <windows.h>

#include <type_traits>

#include "toolkit/foundation/CXTPCmdTarget.h"

// The common base of the drawing objects of the toolkit's dialog controls
// (buttons, combo boxes, colour selectors): it only carries the theme id,
// which the owning control reads to tell the looks apart. Ids form one
// numbering across these controls; each control maps the ids it lacks to
// its base look.
class CXTPControlTheme : public CXTPCmdTarget
{
public:
    enum {
        xtpControlThemeDefault = 0,
        xtpControlThemeFlat = 1,
        xtpControlThemeUltraFlat = 2,
        xtpControlThemeOffice2000 = 3,
        xtpControlThemeOfficeXP = 4,
        xtpControlThemeOffice2003 = 5,
        xtpControlThemeDefault2 = 6,
        xtpControlThemeResource = 7,
        xtpControlThemeVisualStudio = 8,
        xtpControlThemeVisualStudio2 = 9,
        xtpControlThemeVisualStudio2010 = 10,
        xtpControlThemeOffice2013 = 12,
        xtpControlThemeVisualStudio2012Light = 14,
        xtpControlThemeVisualStudio2012Dark = 15,
        xtpControlThemeVisualStudio2015 = 16
    };
    // Sent to a themed control, wParam the theme id: the control switches theme.
    static constexpr UINT kMsgSetControlTheme = 0x274B;

    CXTPControlTheme() = default;
    ~CXTPControlTheme() override = default;

    CXTPControlTheme(const CXTPControlTheme&) = delete;
    CXTPControlTheme& operator=(const CXTPControlTheme&) = delete;

    int GetThemeId() const { return m_nThemeId; }

    // Puts pNew (or nothing) into a control's theme slot, releasing the
    // theme the slot held.
    template <class TTheme>
    static void Replace(TTheme*& pSlot, std::type_identity_t<TTheme>* pNew)
    {
        if (pSlot != nullptr)
            pSlot->InternalRelease();
        pSlot = pNew;
    }

protected:
    int m_nThemeId = 0;
};
