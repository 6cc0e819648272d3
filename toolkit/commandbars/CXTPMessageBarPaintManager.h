#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CDC;
class CXTPMessageBar;
class CXTPMessageBarButton;
class CXTPPaintManager;

// The message-bar painter of a command-bar paint manager, which owns it:
// the bar's background with a framed message area, its buttons (framed,
// or the owner's hot and pressed rectangles) and the close cross, and the
// bar's metrics, all grown with the DPI.
class CXTPMessageBarPaintManager
{
public:
    explicit CXTPMessageBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager) {}
    virtual ~CXTPMessageBarPaintManager() = default;

    CXTPMessageBarPaintManager(const CXTPMessageBarPaintManager&) = delete;
    CXTPMessageBarPaintManager& operator=(const CXTPMessageBarPaintManager&) = delete;

    // Custom values: background 15, text 18, border 16, message area 24.
    virtual void RefreshMetrics();
    virtual void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar);
    virtual void DrawBarButton(CDC* pDC, CXTPMessageBarButton* pButton);
    virtual CRect GetCloseButtonRect(int nRight, int nHeight);
    virtual CSize GetButtonSize();
    virtual int GetBarHeight();
    virtual CRect GetMargins();

    CXTPPaintManagerColor m_clrBackground;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrContent;
    CXTPPaintManager* m_pPaintManager;

protected:
    // The owner's rectangle of a hot or pressed button over the background;
    // FALSE (nothing drawn) for a button that is neither.
    BOOL DrawButtonBack(CDC* pDC, CXTPMessageBarButton* pButton);
};
