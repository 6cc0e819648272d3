/*
 * Declares a panel that lays its children out along its edges. The edge is a setting of the child,
 * so its accessors are static and take the element, while the fill switch belongs to the panel.
 * The Ole methods give scripts the same settings in automation types.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupPanel.h"

// Docks its children to its edges in order; the last one fills the rest
// unless LastChildFill is off.
class CXTPMarkupDockPanel : public CXTPMarkupPanel
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { dockLeft = 0, dockTop = 1, dockRight = 2, dockBottom = 3 };

    BOOL GetLastChildFill() const;
    void SetLastChildFill(BOOL bFill);
    static int GetDock(CXTPMarkupUIElement* pElement);
    static void SetDock(CXTPMarkupUIElement* pElement, int nDock);

    // BOOL is an int, so the comparison turns any nonzero value into true.
    bool OleGetLastChildFill() { return GetLastChildFill() != FALSE; }
    void OleSetLastChildFill(bool bFill) { SetLastChildFill(bFill ? TRUE : FALSE); }
    long OleGetDock(LPDISPATCH pElement);
    void OleSetDock(LPDISPATCH pElement, long nDock);

    static CXTPMarkupDependencyProperty* m_pLastChildFillProperty;
    static CXTPMarkupDependencyProperty* m_pDockProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};
