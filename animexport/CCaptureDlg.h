#pragma once
#include <functional>
#include <vector>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/classlib.h"
#include "resources/CaptureResource.h"

// The screen-capture picker: a top-most window over the screen (or the
// monitor under the cursor) showing a frozen picture of it, in which the user
// picks a rectangle (click, move, click), a window (a click on it) or, in crop
// mode, a rectangle of an image the caller holds. After OK the caller takes
// the picked pixels with TakeResult.
class CCaptureDlg : public CDialog
{
public:
    enum { IDD = IDD_CAPTURE_PICKER };
    enum { kZoomSize = 40 };

    struct Monitor
    {
        CRect rect;
        CString device;
    };
    // The monitors of the desktop; tests stand in for several.
    static inline std::function<std::vector<Monitor>()> ListMonitors;

    explicit CCaptureDlg(CWnd* parent = nullptr);
    ~CCaptureDlg() override;

    // Inputs, set before Run.
    CRect m_preset{0, 0, 0, 0};
    int m_windowMode = 0;
    int m_zoom = 0;
    int m_shade = 0;
    // Crop mode: a 24-bit RGB image, top row first.
    const BYTE* m_image = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_cursor = 0;
    int m_cursorShadow = 0;
    int m_cursorGlow = 0;

    // Outputs.
    CRect m_result{0, 0, 0, 0};
    CString m_windowText;

    // A preset rectangle is captured at once without showing anything;
    // otherwise the picker runs modally. IDOK when a picture was picked.
    INT_PTR Run();
    // The picked pixels as a 32-bit top-down DIB section; the caller owns it.
    HBITMAP TakeResult();

    // The frozen picture (also made by Run); false when it cannot be made.
    BOOL TakeSnapshot();
    // Picking steps, in picture coordinates, as the mouse and keys drive them.
    void MovePoint(CPoint point);
    void Click();
    void ToggleZoom();
    // Ends the pick with what lies between the two points (window mode: the
    // picked window); false, and Cancel, when nothing of it is on the picture.
    BOOL CaptureSelection();

    int SnapshotWidth() const { return m_width; }
    int SnapshotHeight() const { return m_height; }
    const CRect& MonitorRect() const { return m_monitor; }
    const CRect& ImageRect() const { return m_imageRect; }
    // 0xRRGGBB of a picture pixel, for tests.
    COLORREF SnapshotPixel(int x, int y) const;
    BOOL IsDragging() const { return m_dragging; }
    CPoint FirstPoint() const { return m_first; }
    CPoint SecondPoint() const { return m_second; }
    // The window the mouse is over in window mode (picture coordinates).
    const CRect& PickedWindowRect() const { return m_windowRect; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    BOOL AllocateSnapshot(int width, int height);
    void FreeSnapshot();
    void CopyScreen(HDC screen);
    void DrawCursorIntoSnapshot();
    void DrawOverlay(HDC dc) const;
    void DrawMagnifier(HDC dc, CPoint at) const;
    void PickWindowAt(CPoint point);
    CPoint ClampToImage(CPoint point) const;
    void EndWith(int result);

    HBITMAP m_snapshot = nullptr;
    DWORD* m_bits = nullptr; // top-down 0x00RRGGBB
    int m_width = 0;
    int m_height = 0;
    CRect m_monitor{0, 0, 0, 0};
    CString m_device;
    CRect m_imageRect{0, 0, 0, 0};
    CPoint m_first{0, 0};
    CPoint m_second{0, 0};
    BOOL m_dragging = FALSE;
    CRect m_windowRect{0, 0, 0, 0};
    HBITMAP m_resultBitmap = nullptr;
    BOOL m_modal = FALSE;
};
