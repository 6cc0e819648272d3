#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPWinThemeWrapper.h"

// While alive, wrappers that follow the loaded visual-styles module find
// the application unthemed, as on a classic desktop.
class ClassicThemes : public CXTPWinThemeWrapper
{
public:
    ClassicThemes() : CXTPWinThemeWrapper(TRUE)
    {
        IsAppThemed(); // binds the module first
        m_pSaved = GetThemeTable(TRUE).pfn[slotIsAppThemed];
        GetThemeTable(TRUE).pfn[slotIsAppThemed] = reinterpret_cast<void*>(&NotThemed);
    }
    ~ClassicThemes() override { GetThemeTable(TRUE).pfn[slotIsAppThemed] = m_pSaved; }
    ClassicThemes(const ClassicThemes&) = delete;
    ClassicThemes& operator=(const ClassicThemes&) = delete;

private:
    static BOOL WINAPI NotThemed() { return FALSE; }
    void* m_pSaved;
};
