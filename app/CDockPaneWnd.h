/*
 * Gives a window class its own one-pixel frame and a start-up font by intercepting three messages.
 * WindowProc passes each message to TBase first and then adds its own step: WM_NCCALCSIZE sets
 * aside the strip that WM_NCPAINT later fills, so the two must agree on its width.
 */
#pragma once
#include <windows.h>

#include "platform/classlib/CWindowDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/commandbars/CXTPPaintManager.h"

// A pane body window (TBase, a window or dialog class) with a one-pixel
// frame drawn in the toolkit's colour 52 and the command bars' regular font.
template <class TBase>
class CDockPaneWnd : public TBase
{
public:
    enum { kBorderColor = 52 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE: {
            const LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
            CXTPPaintManager* pPaintManager = DAVGetPaintManager();
            HGDIOBJ hFont = nullptr;
            if (pPaintManager != nullptr && pPaintManager->GetRegularFont() != nullptr)
                hFont = pPaintManager->GetRegularFont()->GetSafeHandle();
            // Without a paint manager or a regular font, the stock GUI font is sent instead.
            if (hFont == nullptr)
                hFont = ::GetStockObject(DEFAULT_GUI_FONT);
            ::SendMessageW(this->m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
            return lResult;
        }
        case WM_NCCALCSIZE: {
            LRESULT lResult = TBase::WindowProc(message, wParam, lParam);
            // lParam starts with a RECT for either value of wParam, so one cast serves both forms.
            // A span of 0 to 100 becomes 1 to 99.
            RECT* pRect = reinterpret_cast<RECT*>(lParam);
            ::InflateRect(pRect, -1, -1);
            return lResult;
        }
        case WM_NCPAINT: {
            TBase::WindowProc(message, wParam, lParam);
            CWindowDC dc(this);
            CRect rc;
            this->GetWindowRect(&rc);
            // A window DC has its origin at the window's corner, so screen coordinates are moved
            // to zero: 200 to 500 becomes 0 to 300.
            rc.OffsetRect(-rc.left, -rc.top);
            HBRUSH hBrush = ::CreateSolidBrush(DAVGetColorManager()->GetColor(kBorderColor));
            ::FrameRect(dc.GetSafeHdc(), &rc, hBrush);
            ::DeleteObject(hBrush);
            return 0;
        }
        default:
            return TBase::WindowProc(message, wParam, lParam);
        }
    }
};
