#pragma once
// Drawing surfaces and small helpers for the pane theme tests.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CRect.h"
#include "tests/support/TestDib.h"
#include "toolkit/docking/CXTPDockingPanePaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace pane_theme_test {

inline int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

inline int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// A colour no theme draws.
constexpr COLORREF kBack = RGB(1, 254, 3);

// A theme object made and refreshed the way the manager does, released at the end.
template <class T>
struct Theme
{
    Theme() : pm(new T) { pm->RefreshMetrics(); }
    ~Theme() { pm->InternalRelease(); }
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;
    T* operator->() const { return pm; }
    T* pm;
};

// Theme T that records the glyph colour of every caption button it draws.
template <class T>
class GlyphRecorder : public T
{
public:
    void DrawCaptionButtonGlyph(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrButton,
                                CPoint ptOffset) override
    {
        m_glyphColours.push_back(clrButton);
        T::DrawCaptionButtonGlyph(pDC, pButton, clrButton, ptOffset);
    }
    std::vector<COLORREF> m_glyphColours;
};

struct Canvas
{
    Canvas(int cx, int cy) : dib(cx, cy) { DC()->FillSolidRect(0, 0, cx, cy, kBack); }
    CDC* DC() { return CDC::FromHandle(dib.dc); }
    COLORREF At(int x, int y) const { return dib.At(x, y); }
    int Count(const CRect& rc, COLORREF clr) const
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += dib.At(x, y) == clr ? 1 : 0;
        return n;
    }
    TestDib dib;
};

// Every channel within nTolerance.
inline bool Near(COLORREF a, COLORREF b, int nTolerance = 3)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

} // namespace pane_theme_test
