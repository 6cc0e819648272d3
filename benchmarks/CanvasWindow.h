#pragma once
// A document's canvas view in a window of its own, drawn into an off-screen
// picture of the client area as the paint message would draw the window.
#include <windows.h>

#include "benchmarks/BenchmarkSupport.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CClientDC.h"
#include "view/CZelkoraView.h"

class BenchCanvasView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
    void Draw(CDC* pDC) { OnDraw(pDC); }
};

class CanvasWindow
{
public:
    CanvasWindow() = default;
    CanvasWindow(const CanvasWindow&) = delete;
    CanvasWindow& operator=(const CanvasWindow&) = delete;
    ~CanvasWindow()
    {
        if (m_view.m_hWnd != nullptr)
            m_view.DestroyWindow();
    }

    // The view joins the document in a popup whose client area is width by height.
    void Open(CZelkoraDoc& doc, int width, int height)
    {
        doc.AddView(&m_view);
        m_view.SetZoomLimits(0.02f, 22.0f);
        m_view.UpdateZoomSizes();
        CRect frame(0, 0, width, height);
        ::AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
        m_view.CreateEx(0, nullptr, L"Canvas", WS_POPUP, frame, nullptr, 0);
    }

    BenchCanvasView& View() { return m_view; }

    void Draw()
    {
        CRect client;
        m_view.GetClientRect(&client);
        CClientDC screen(&m_view);
        if (m_picture.m_hObject == nullptr || client.Size() != m_size) {
            m_picture.DeleteObject();
            m_picture.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
            m_size = client.Size();
        }
        // Kept like the window's own device context a paint message gets.
        if (m_dc.m_hDC == nullptr)
            m_dc.CreateCompatibleDC(&screen);
        const int saved = m_dc.SaveDC();
        CBitmap* old = m_dc.SelectObject(&m_picture);
        m_view.OnPrepareDC(&m_dc);
        m_view.Draw(&m_dc);
        m_dc.SelectObject(old);
        m_dc.RestoreDC(saved);
    }

private:
    BenchCanvasView m_view;
    CDC m_dc;
    CBitmap m_picture;
    CSize m_size;
};

// Object i of a benchmark document, appended and not yet rendered: a circle
// (even i) or a rectangle of 60 plus up to extra pixels each way, somewhere
// inside area, in a colour of the noise; every third casts a drop shadow.
inline CDrawObject* AddNoiseShape(CZelkoraDoc& doc, NoiseSequence& noise, int i, CSize extra, CSize area)
{
    CDrawObject* object = doc.AppendNewObject();
    const int width = 60 + noise.Next(extra.cx);
    const int height = 60 + noise.Next(extra.cy);
    const int left = noise.Next(area.cx - width);
    const int top = noise.Next(area.cy - height);
    const CRect rect(left, top, left + width, top + height);
    if (i % 2 == 0)
        object->MakeCircle(rect);
    else
        object->MakeRectangle(rect);
    object->FillColor = RGB(noise.Next(256), noise.Next(256), noise.Next(256));
    if (i % 3 == 0)
        object->DropType = EFF_NORMALDROP;
    return object;
}
