#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlButton.h"

class CXTPCommandBar;

// A button that owns a popup bar and opens it: a sub-menu item or menu-bar
// title (type 2), a toolbar button that drops a menu down (type 3), or a
// split button whose command part executes and whose arrow part drops down
// (type 4; enabled state 4: only the command part, 5: only the arrow). It
// holds one reference on its popup bar, which clones made without
// recursion share.
class CXTPControlPopup : public CXTPControlButton
{
    DECLARE_SERIAL(CXTPControlPopup)
public:
    CXTPControlPopup() { m_nType = xtpControlPopup; }
    ~CXTPControlPopup() override;

    // A popup control of type 2, 3 or 4.
    static CXTPControlPopup* CreateControlPopup(int nType);

    CXTPCommandBar* GetCommandBar() const override { return m_pCommandBar; }
    // Adopts a reference to pBar (null: none) and becomes its owner control.
    void SetCommandBar(CXTPCommandBar* pBar);
    BOOL GetPopuped() const override { return m_bPopup; }
    // With bRecursive the popup bar is cloned, else shared.
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    BOOL Compare(CXTPControl* pOther) override;
    // Saved as the control record, then "CommandBarId" (the popup's bar id;
    // on load kept pending until RestorePopupBar finds that bar).
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void CollectPopupBars(UINT& nNextId, CXTPCommandBarList* pList, const DAV_BARS_STATE_PARAM* pParam) override;
    void RestorePopupBar(CXTPCommandBarList* pList) override;
    UINT GetPendingBarId() const { return m_nPendingBarId; }
    void OnUnderlineActivate() override;

    void OnClick(BOOL bKeyboard = FALSE, CPoint pt = CPoint(0, 0)) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnLButtonDblClk(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseHover() override;
    BOOL SetSelected(int nSelected) override;
    void OnCustomizeDragOverControl(CXTPControl* pDragControl, CPoint point, DROPEFFECT& dropEffect) override;
    BOOL IsCustomizeDropAllowed(CXTPCommandBar* pBar) const override;

    // The paint manager's exclusion rectangle of this control's popup.
    virtual void AdjustExcludeRect(CRect& rc, BOOL bVertical);
    // The control's own share of its popup's drop shadow.
    virtual void UpdateShadow();
    // TRUE when both share a popup bar somewhere down their popup trees.
    BOOL HasCommonPopup(CXTPControlPopup* pOther) const;
    BOOL IsShowShadow() const { return m_bShowShadow; }
    void SetShowShadow(BOOL bShow) { m_bShowShadow = bShow; }

protected:
    BOOL m_bPopup = FALSE;
    CXTPCommandBar* m_pCommandBar = nullptr;
    BOOL m_bShowShadow = TRUE;
    UINT m_nPendingBarId = 0;
};
