#pragma once
#include <windows.h>

#include <cwchar>
#include <initializer_list>
#include <vector>

#include "platform/classlib/CBitmap.h"
#include "tests/support/TestDib.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"

// A site for the text-entry controls: records every control notification
// code in order, answers chosen codes, and plays the canvas view's part for
// the zoom combo (command 33084): code 100 reads the typed text, drops
// trailing blanks and "%" characters and zooms to its leading number,
// clamped to 50..800.
class TextControlSite : public TestSiteFrame
{
public:
    static constexpr int kZoomId = 33084;

    static TextControlSite* Make()
    {
        TextControlSite* pFrame = new TextControlSite;
        if (!pFrame->Create(nullptr, L"Text controls test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CRect(0, 0, 640, 480))) {
            delete pFrame;
            return nullptr;
        }
        pFrame->InitCommandBars();
        return pFrame;
    }

    // The zoom of a typed text, as the canvas view reads it.
    static int ParseZoom(CString strText)
    {
        strText.TrimRight();
        while (!strText.IsEmpty() && strText[strText.GetLength() - 1] == L'%')
            strText.Delete(strText.GetLength() - 1);
        int nZoom = static_cast<int>(std::wcstol(strText, nullptr, 10));
        return nZoom < 50 ? 50 : nZoom > 800 ? 800 : nZoom;
    }

    int CountCode(UINT nCode) const
    {
        int n = 0;
        for (UINT c : m_codes)
            n += c == nCode;
        return n;
    }
    int IndexOf(UINT nCode) const
    {
        for (size_t i = 0; i < m_codes.size(); ++i)
            if (m_codes[i] == nCode)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<UINT> m_codes;
    std::vector<int> m_spinSteps;
    UINT m_nVetoCode = 0;
    int m_nZoom = 0;

protected:
    LRESULT OnControlNotify(WPARAM wParam, LPARAM lParam)
    {
        auto* pNotify = reinterpret_cast<DAV_CONTROL_NOTIFY*>(lParam);
        m_codes.push_back(pNotify->code);
        if (pNotify->code == 0x1008 || pNotify->code == 0x1009)
            m_spinSteps.push_back(*reinterpret_cast<const int*>(pNotify + 1));
        if (pNotify->code == m_nVetoCode)
            return 1;
        if (pNotify->code == CXTPControl::davNotifyExecute && static_cast<int>(wParam) == kZoomId &&
            pNotify->pControl != nullptr && pNotify->pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox))) {
            m_nZoom = ParseZoom(static_cast<CXTPControlComboBox*>(pNotify->pControl)->GetEditText());
            return 1;
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Owns a text-control site and one toolbar on it.
class TextControlScope
{
public:
    TextControlScope() : m_pFrame(TextControlSite::Make())
    {
        if (m_pFrame == nullptr)
            return;
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        m_pBar = m_pFrame->GetCommandBars()->Add(L"Text", CXTPCommandBar::xtpBarTop);
        if (m_pBar != nullptr)
            m_pBar->ShowExpandButton(FALSE);
    }
    ~TextControlScope()
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        PumpPending();
    }
    TextControlScope(const TextControlScope&) = delete;
    TextControlScope& operator=(const TextControlScope&) = delete;

    // Adds pControl to the bar and lays the bar out so its window exists.
    template <class T>
    T* Add(T* pControl, int nId)
    {
        m_pBar->GetControls()->Add(pControl, nId);
        m_pFrame->RecalcLayout();
        m_pBar->OnRecalcLayout();
        PumpPending();
        return pControl;
    }

    TextControlSite* Site() const { return m_pFrame; }
    CXTPToolBar* Bar() const { return m_pBar; }

private:
    TextControlSite* m_pFrame;
    CXTPToolBar* m_pBar = nullptr;
};

// Opaque solid 16 x 16 icons of the given colours under ids nFirstId on.
inline void AddSolidIcons(CXTPImageManager* pImageManager, UINT nFirstId, std::initializer_list<COLORREF> colors)
{
    const int nCount = static_cast<int>(colors.size());
    BITMAPINFO info = TestDibInfo(16 * nCount, 16);
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    std::vector<UINT> ids;
    int i = 0;
    for (COLORREF clr : colors) {
        const DWORD dwPixel = 0xFF000000 | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pBits[y * 16 * nCount + i * 16 + x] = dwPixel;
        ids.push_back(nFirstId + static_cast<UINT>(i++));
    }
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    pImageManager->SetIcons(bitmap, ids.data(), nCount, CSize(16, 16), CXTPImageManager::xtpImageNormal, TRUE);
}

// Pixels of exactly one colour inside rc of a test picture.
inline int CountColor(const TestDib& dib, const CRect& rc, COLORREF clr)
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += dib.At(x, y) == clr;
    return n;
}
