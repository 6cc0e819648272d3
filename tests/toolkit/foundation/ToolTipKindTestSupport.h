#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CWnd.h"
#include "tests/toolkit/foundation/DCTestSupport.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/CXTPToolTipContextToolTip.h"

// A tooltip window of one kind, made by its context for a host window, and a
// tool of that host whose tip is measured and drawn directly.
class TipProbe
{
public:
    using TOOLITEM = CXTPToolTipContextToolTip::TOOLITEM;

    explicit TipProbe(int nStyle, BOOL bRTL = FALSE)
    {
        m_context.SetStyle(nStyle);
        m_context.SetMargin(CRect(0, 0, 0, 0));
        m_host.CreateEx(bRTL ? WS_EX_LAYOUTRTL : 0, L"STATIC", L"tip host", WS_POPUP, CRect(0, 0, 200, 100), nullptr,
                        0);
        m_pTip = static_cast<CXTPToolTipContextToolTip*>(m_context.CreateToolTip(&m_host));
        m_tool.hwnd = m_host.m_hWnd;
        m_tool.uId = 1;
    }
    ~TipProbe()
    {
        if (m_pTip != nullptr) {
            m_pTip->DestroyWindow();
            delete m_pTip;
        }
        m_host.DestroyWindow();
    }

    template <class T>
    T* Tip() const
    {
        return dynamic_cast<T*>(m_pTip);
    }
    void SetTitle(LPCWSTR lpszTitle) { m_pTip->SendMessage(TTM_SETTITLEW, 0, reinterpret_cast<LPARAM>(lpszTitle)); }
    void SetImage(CXTPImageManagerIcon* pIcon)
    {
        m_pTip->SendMessage(CXTPToolTipContext::kMsgSetImage, 0, reinterpret_cast<LPARAM>(pIcon));
    }
    CSize Size(LPCWSTR lpszText)
    {
        m_tool.strText = lpszText;
        return m_pTip->GetTipSize(&m_tool);
    }

    // The text's size in a font as the plain kind measures it.
    static CSize Measure(CFont* pFont, LPCWSTR lpszText, UINT nFormat, int nWidth = 0)
    {
        CClientDC dc(nullptr);
        CFont* pOld = dc.SelectObject(pFont);
        CRect rc(0, 0, nWidth, 0);
        dc.DrawText(CString(lpszText), &rc, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | nFormat);
        dc.SelectObject(pOld);
        return rc.Size();
    }

    CXTPToolTipContext m_context;
    CWnd m_host;
    CXTPToolTipContextToolTip* m_pTip = nullptr;
    TOOLITEM m_tool;
};

// A white memory picture with black transparent text to draw tips into.
class TipPicture : public MemoryPicture
{
public:
    TipPicture(int cx, int cy) : MemoryPicture(cx, cy)
    {
        m_dc.SetTextColor(RGB(0, 0, 0));
        m_dc.SetBkMode(TRANSPARENT);
    }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }
    // The leftmost and rightmost columns holding a pixel that matches.
    CPoint Columns(const CRect& rc, const std::function<bool(COLORREF)>& match)
    {
        CPoint pt(-1, -1);
        for (int x = rc.left; x < rc.right; ++x)
            for (int y = rc.top; y < rc.bottom; ++y)
                if (match(Pixel(x, y))) {
                    if (pt.x < 0)
                        pt.x = x;
                    pt.y = x;
                    break;
                }
        return pt;
    }
};
