#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPMarkupEntryPoints.h"

// The markup entry points as the foundation's controls reach them; the
// program installs the one instance when it starts the toolkit.
class DAVMarkupEntryPoints : public CXTPMarkupEntryPoints
{
public:
    static DAVMarkupEntryPoints& Instance();

    CXTPMarkupContext* CreateContext(HWND hwndHost, BOOL bDpiAware) override;
    void ReleaseContext(CXTPMarkupContext** ppContext) override;
    void SetDefaultFont(CXTPMarkupContext* pContext, HFONT hFont, COLORREF clrText) override;
    CXTPMarkupUIElement* ParseText(CXTPMarkupContext* pContext, LPCWSTR lpszText) override;
    SIZE MeasureElement(CXTPMarkupUIElement* pElement, int cxMax, int cyMax) override;
    void RenderElement(CXTPMarkupUIElement* pElement, HDC hDC, const RECT* pRect) override;
    void ReleaseElement(CXTPMarkupUIElement** ppElement) override;
};
