#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControl.h"

// A link on a bar: its caption drawn blue (red while hot, grey when
// disabled) under a hand cursor; executing it opens the address held in
// its tooltip text through the shell's "open" verb.
class CXTPControlHyperlink : public CXTPControl
{
    DECLARE_SERIAL(CXTPControlHyperlink)
public:
    // The shell call that opens an address; tests put their own in its place.
    using PFNSHELLEXECUTE = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    // Installs an opener (null restores the shell's); returns the previous one.
    static PFNSHELLEXECUTE SetShellExecute(PFNSHELLEXECUTE pfnShellExecute);

    CXTPControlHyperlink();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnMouseMove(CPoint point) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    void OnExecute() override;

    HCURSOR GetHandCursor() const { return m_hCursor; }
    COLORREF GetTextColor() const;

private:
    CFont* GetTextFont() const;

    HCURSOR m_hCursor = nullptr;
};
