#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CSize.h"
#include "toolkit/commandbars/CXTPImageEditorPicker.h"
#include "toolkit/commandbars/CXTPImageEditorPicture.h"
#include "toolkit/commandbars/CXTPImageEditorPreview.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CXTPImageManager;
class CXTPImageManagerIconImage;
class CXTPPaintManager;

// The "Button Editor" dialog (template 9115) that the customize sheet opens
// for a control's button image: the enlarged picture, a true-size preview,
// a tools bar and a move bar, a 16-colour palette, a transparent cell and a
// current-colour cell. The caller gives it an image (SetIcon) or only a
// size (SetIconSize), runs it modally and after OK takes the result back
// (GetIcon). Alpha images are edited with straight alpha; other images keep
// transparency as the key colour RGB(255, 254, 255).
class CXTPImageEditorDlg : public CDialog
{
    DECLARE_DYNAMIC(CXTPImageEditorDlg)
public:
    enum { toolPencil = 0, toolFill, toolPickColor, toolLine, toolRectangle, toolEllipse };
    static constexpr int kPaletteCount = 16;

    // A small flat toolbar: 16-pixel icons on 23-pixel buttons.
    class CDlgToolBar : public CXTPToolBar
    {
    public:
        CDlgToolBar();
    };

    explicit CXTPImageEditorDlg(CWnd* pParent = nullptr, BOOL bRegisterWithMouseManager = FALSE);
    ~CXTPImageEditorDlg() override;

    // The image to edit; an empty image changes nothing.
    void SetIcon(CXTPImageManagerIconImage& image);
    // Only the size, for a control without an image.
    void SetIconSize(CSize szIcon);
    // The edited image; left empty when the picture has none.
    void GetIcon(CXTPImageManagerIconImage& image);
    CSize GetIconSize() const { return m_szIcon; }

    int GetTool() const { return m_nTool; }
    int GetPreviousTool() const { return m_nPreviousTool; }
    // The colour the tools paint with: the selected cell's.
    COLORREF GetSelectedColor() const;
    CXTPImageEditorPicker* GetSelectedPicker() const { return m_pSelected; }
    void SelectPicker(CXTPImageEditorPicker* pPicker);
    // The pick tool found a colour: the current-colour cell takes it.
    void OnColorPicked(COLORREF clr);
    void RedrawPreview();

    CXTPImageEditorPicture& GetPicture() { return m_wndPicture; }
    CXTPImageEditorPreview& GetPreview() { return m_wndPreview; }
    CXTPImageEditorPicker& GetPalettePicker(int nIndex) { return m_wndPalette[nIndex]; }
    CXTPImageEditorPicker& GetCurrentPicker() { return m_wndCurrent; }
    CXTPImageEditorPicker& GetTransparentPicker() { return m_wndTransparent; }
    CDlgToolBar& GetToolsBar() { return m_wndToolsBar; }
    CDlgToolBar& GetMoveBar() { return m_wndMoveBar; }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDestroy();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaletteClick(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCurrentClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTool(UINT nID);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnClear();
    afx_msg void OnUndo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnRedo();
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
    afx_msg void OnOpen();
    afx_msg void OnMoveImage(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void CreateBar(CDlgToolBar& bar, CWnd& placeholder, const UINT* pIds, int nCount);

    CWnd m_wndToolsPlaceholder;
    CWnd m_wndMovePlaceholder;
    CDlgToolBar m_wndToolsBar;
    CDlgToolBar m_wndMoveBar;
    CXTPImageEditorPicker m_wndPalette[kPaletteCount];
    CXTPImageEditorPicker m_wndCurrent;
    CXTPImageEditorPicker m_wndTransparent;
    CXTPImageEditorPicture m_wndPicture;
    CXTPImageEditorPreview m_wndPreview;
    CXTPImageEditorPicker* m_pSelected = nullptr;
    int m_nTool = toolPencil;
    int m_nPreviousTool = -1;
    CSize m_szIcon;
    BOOL m_bRegisterWithMouseManager;
    CXTPImageManager* m_pImageManager = nullptr;
    CXTPPaintManager* m_pPaintManager = nullptr;
};
