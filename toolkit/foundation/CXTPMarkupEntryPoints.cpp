#include "toolkit/foundation/CXTPMarkupEntryPoints.h"

namespace {

// Without the markup library: no context, nothing parses.
class CPlainTextOnly : public CXTPMarkupEntryPoints
{
public:
    CXTPMarkupContext* CreateContext(HWND /*hwndHost*/, BOOL /*bDpiAware*/) override { return nullptr; }
    void ReleaseContext(CXTPMarkupContext** ppContext) override
    {
        // Clears the caller's pointer as the interface promises; there is no reference to drop,
        // since CreateContext made none.
        if (ppContext != nullptr)
            *ppContext = nullptr;
    }
    void SetDefaultFont(CXTPMarkupContext* /*pContext*/, HFONT /*hFont*/, COLORREF /*clrText*/) override {}
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext* /*pContext*/, LPCWSTR /*lpszText*/) override { return nullptr; }
    SIZE MeasureElement(CXTPMarkupUIElement* /*pElement*/, int /*cxMax*/, int /*cyMax*/) override { return SIZE{0, 0}; }
    void RenderElement(CXTPMarkupUIElement* /*pElement*/, HDC /*hDC*/, const RECT* /*pRect*/) override {}
    void ReleaseElement(CXTPMarkupUIElement** ppElement) override
    {
        if (ppElement != nullptr)
            *ppElement = nullptr;
    }
};

CPlainTextOnly g_plainTextOnly;
CXTPMarkupEntryPoints* g_pInstalled = nullptr;

} // namespace

CXTPMarkupEntryPoints& CXTPMarkupEntryPoints::Current()
{
    return g_pInstalled != nullptr ? *g_pInstalled : g_plainTextOnly;
}

// Only swaps the pointer and deletes neither object, so nested installs must be undone in reverse
// order to restore the right one.
CXTPMarkupEntryPoints* CXTPMarkupEntryPoints::Install(CXTPMarkupEntryPoints* pEntryPoints)
{
    CXTPMarkupEntryPoints* pPrevious = g_pInstalled;
    g_pInstalled = pEntryPoints;
    return pPrevious;
}
