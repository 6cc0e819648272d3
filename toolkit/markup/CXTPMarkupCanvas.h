/*
 * Lets a child element carry its own position as four attached integers, which the canvas reads
 * when it lays its children out. The accessors are static and take the child, so a side can be set
 * without a canvas at hand. Automation callers reach the same sides through the Ole methods, which
 * pass the matching property to one shared pair of helpers.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupPanel.h"

// Places each child at its desired size where its attached Left, Top,
// Right or Bottom put it; Left wins over Right and Top over Bottom.
class CXTPMarkupCanvas : public CXTPMarkupPanel
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Unset sides read 0.
    static int GetLeft(CXTPMarkupUIElement* pElement);
    static void SetLeft(CXTPMarkupUIElement* pElement, int nValue);
    static int GetTop(CXTPMarkupUIElement* pElement);
    static void SetTop(CXTPMarkupUIElement* pElement, int nValue);
    static int GetRight(CXTPMarkupUIElement* pElement);
    static void SetRight(CXTPMarkupUIElement* pElement, int nValue);
    static int GetBottom(CXTPMarkupUIElement* pElement);
    static void SetBottom(CXTPMarkupUIElement* pElement, int nValue);

    // The property pointer is read at the time of the call, so RegisterProperties must have filled
    // it before automation sets or reads a side.
    void OleSetLeft(LPDISPATCH pElement, long nValue) { OleSet(m_pLeftProperty, pElement, nValue); }
    void OleSetTop(LPDISPATCH pElement, long nValue) { OleSet(m_pTopProperty, pElement, nValue); }
    void OleSetRight(LPDISPATCH pElement, long nValue) { OleSet(m_pRightProperty, pElement, nValue); }
    void OleSetBottom(LPDISPATCH pElement, long nValue) { OleSet(m_pBottomProperty, pElement, nValue); }
    long OleGetLeft(LPDISPATCH pElement) { return OleGet(m_pLeftProperty, pElement); }
    long OleGetTop(LPDISPATCH pElement) { return OleGet(m_pTopProperty, pElement); }
    long OleGetRight(LPDISPATCH pElement) { return OleGet(m_pRightProperty, pElement); }
    long OleGetBottom(LPDISPATCH pElement) { return OleGet(m_pBottomProperty, pElement); }

    static CXTPMarkupDependencyProperty* m_pTopProperty;
    static CXTPMarkupDependencyProperty* m_pRightProperty;
    static CXTPMarkupDependencyProperty* m_pLeftProperty;
    static CXTPMarkupDependencyProperty* m_pBottomProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    // Layout cannot choose between opposite sides from GetLeft or GetTop: an unset Left and a Left
    // of 0 both read 0. GetSide tells the two apart, so a Right can count when Left is unset.
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    // FALSE when the side is not set.
    static BOOL GetSide(CXTPMarkupUIElement* pElement, CXTPMarkupDependencyProperty* pProperty, int& nValue);
    static void OleSet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement, long nValue);
    static long OleGet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement);
};
