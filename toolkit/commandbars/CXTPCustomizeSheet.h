#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "toolkit/commandbars/CXTPControlButton.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/foundation/CXTPPropertyPage.h"
#include "toolkit/foundation/CXTPPropertySheet.h"

class CCmdUI;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPCustomizeCommandsPage;
class CXTPCustomizeToolbarsPage;
class CXTPImageManager;

// The command bars' "Customize" dialog. While it runs the command bars are
// in customize mode: controls are dragged between bars, a right click on a
// bar's control opens the control context menu built here from menu 9121
// (reset, delete, rename, button images, button style, group start), and
// the pages edit toolbars, commands, shortcuts and options.
//
// It is not modal in the usual sense: the site frame stays enabled so that
// its bars can be edited, and three thread hooks (mouse, keyboard, call
// window) keep input away from the rest of the application instead. Only
// one sheet runs per process.
//
// Clipboard forms of "Copy Button Image": CF_BITMAP (for an alpha image a
// 32-bit copy, marked by a 1-byte "Alpha Bitmap Image" block; otherwise the
// icon drawn over the button face) and the whole icon set in the command
// bars' "Plomix ToolBar Image" format. Paste prefers the icon set.
class CXTPCustomizeSheet : public CXTPPropertySheet
{
    DECLARE_DYNAMIC(CXTPCustomizeSheet)
public:
    // Resources and command ids of the context menu.
    enum : UINT {
        kStockImages = 9103,
        kContextMenu = 9121,
        kIdReset = 9123,
        kIdDelete = 9124,
        kIdName = 9125,
        kIdCopyImage = 9126,
        kIdPasteImage = 9127,
        kIdResetImage = 9128,
        kIdEditImage = 9129,
        kIdChangeImage = 9130,
        kIdDefaultStyle = 9131,
        kIdImageAndText = 9132,
        kIdTextOnly = 9133,
        kIdBeginGroup = 9134,
        kIdsClose = 9160,
        kIdsCustomize = 9161,
    };
    // Posted to itself when the site is activated: the sheet takes the focus.
    static constexpr UINT kMsgTakeFocus = 0x8130;

    // The context menu's own controls.
    class CCustomizeButton : public CXTPControlButton
    {
    public:
        void OnExecute() override;
    };
    class CCustomizeEdit : public CXTPControlEdit
    {
    public:
        void OnExecute() override;
        BOOL SetSelected(int nSelected) override;
    };

    CXTPCustomizeSheet(CXTPCommandBars* pCommandBars, UINT nSelectPage = 0);
    ~CXTPCustomizeSheet() override;

    // Appends a page; a template the resource manager supplies for it is
    // used in place of the page's own.
    void AddPage(CXTPPropertyPage* pPage);
    void ShowControlContextMenu(CPoint point);
    // A message box over the sheet for the pages (site and sheet disabled
    // while it is up); the box's answer.
    int ShowMessage(LPCTSTR lpszText, UINT nType);
    // 2 at once while another sheet runs.
    INT_PTR DoModal() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    CWnd* GetSite() const { return m_pSite; }
    CXTPCustomizeToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CXTPCustomizeCommandsPage* GetCommandsPage() const { return m_pCommandsPage; }
    CXTPCommandBar* GetContextMenu() const { return m_pContextMenu; }
    CXTPImageManager* GetCustomIcons() const { return m_pCustomIcons; }
    // The running sheet of the process, else null.
    static CXTPCustomizeSheet* GetRunningSheet();

    // The input filters of the thread hooks: TRUE lets the message through.
    BOOL FilterMouseMessage(UINT message, HWND hWnd, POINT pt);
    BOOL FilterKeyMessage();
    void FilterCallWndMessage(HWND hWnd, UINT message, WPARAM wParam);

    // The control the context menu acts on (a control drag control), or null.
    CXTPControl* GetSelectedControl() const;

protected:
    BOOL OnInitDialog() override;
    BOOL CreateClient() override;

    void BuildContextMenu();
    void InstallHooks();
    void RemoveHooks();
    void RecalcControlBar(CXTPControl* pControl);
    // A control of a button kind whose effective icon id is above 0.
    static BOOL HasImage(CXTPControl* pControl);

    afx_msg LRESULT OnInitCommandsPopup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnExecute(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTakeFocus(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    afx_msg void OnReset();
    afx_msg void OnDelete();
    afx_msg void OnCopyImage();
    afx_msg void OnPasteImage();
    afx_msg void OnResetImage();
    afx_msg void OnEditImage();
    afx_msg void OnStyle(UINT nID);
    afx_msg void OnBeginGroup();
    afx_msg void OnUpdateReset(CCmdUI* pCmdUI);
    afx_msg void OnUpdateName(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHasImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePasteImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateResetImage(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStyle(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBeginGroup(CCmdUI* pCmdUI);

    CXTPCustomizeToolbarsPage* m_pToolbarsPage = nullptr;
    CXTPCustomizeCommandsPage* m_pCommandsPage = nullptr;
    CWnd* m_pSite = nullptr;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPCommandBar* m_pContextMenu = nullptr;
    CXTPImageManager* m_pCustomIcons = nullptr;

    DECLARE_MESSAGE_MAP()
};
