#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/COleDataSource.h"
#include "resources/Resource.h"

class CMainFrame;
class CView;
class CZelkoraView;

// The drag-and-drop tray (dialog 731): a small always-on-top window owned
// by the main frame, from which the selection or the picture is dragged
// into other programs as a file in the chosen format.
class CDDSinkDlg : public CDialog
{
public:
    enum { IDD = IDD_DRAG_DROP_TRAY };
    // Formats, the radio group's order.
    enum Format { formatPng = 0, formatSvg = 1, formatAi = 2, formatVectorAi = 3 };
    enum Icon { iconIdle = 0, iconReady = 1, iconEmpty = 2 };
    // Client pixels where the icon area begins, and how far the mouse moves
    // before a press turns into a drag.
    static constexpr int kIconLeft = 118;
    static constexpr int kDragDistance = 2;

    CDDSinkDlg();
    ~CDDSinkDlg() override;

    // The canvas view used when no canvas is active (not owned; null for
    // none). A view destroyed since is no longer used.
    void SetTargetView(CView* pView);
    CView* GetTargetView() const;
    int GetFormat() const { return m_format; }
    int GetShownMode() const { return m_shownMode; }
    BOOL IsArmed() const { return m_armed; }
    // Radio buttons while editing, "24 bit PNG" for a captured image.
    void SetShownMode(int editingMode);
    void RefreshOptions();
    // The icon shown now (iconIdle, iconReady or iconEmpty); -1 for none.
    int GetShownIcon() const;

    // Command 33200: the frame's tray shown for the view, or a new one made
    // and handed to the frame. Null without a frame to own it.
    static CDDSinkDlg* OpenFor(CZelkoraView& view, CMainFrame* frame);
    // The file a drag carries, written in the per-user Clipboard folder; an
    // empty path when there is nothing to write.
    static CString WriteDragFile(CZelkoraView& view, int format);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The modal drag loop; tests record the data instead.
    virtual DROPEFFECT StartDrag(COleDataSource& source);

    afx_msg void OnClose();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnFormatClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CZelkoraView* CurrentView() const;
    // The options follow the document's mode while no drag is armed.
    void FollowDocumentMode();
    void ShowIcon(int icon);
    void DragOut();
    void MakeIcons();

    CView* m_pTargetView = nullptr;
    HWND m_hTargetWnd = nullptr;
    int m_format = formatPng;
    int m_shownMode = 1;
    BOOL m_armed = FALSE;
    CPoint m_downPoint;
    COleDataSource m_dataSource;
    HBITMAP m_icons[3] = {};
};
