/*
 * Declares a panel that keeps two sets of numbers: the counts as set, held in dependency
 * properties and read by the public getters, and the counts in force, held in private members for
 * the layout overrides. The Ole methods only convert between long and int for automation.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupPanel.h"

// Cells of one size in rows and columns, filled left to right from
// FirstColumn. Unset counts are worked out from the visible children.
class CXTPMarkupUniformGrid : public CXTPMarkupPanel
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    int GetColumns() const;
    void SetColumns(int nColumns);
    int GetRows() const;
    void SetRows(int nRows);
    int GetFirstColumn() const;
    void SetFirstColumn(int nFirstColumn);

    long OleGetColumns() { return GetColumns(); }
    void OleSetColumns(long nValue) { SetColumns(static_cast<int>(nValue)); }
    long OleGetRows() { return GetRows(); }
    void OleSetRows(long nValue) { SetRows(static_cast<int>(nValue)); }
    long OleGetFirstColumn() { return GetFirstColumn(); }
    void OleSetFirstColumn(long nValue) { SetFirstColumn(static_cast<int>(nValue)); }

    static CXTPMarkupDependencyProperty* m_pFirstColumnProperty;
    static CXTPMarkupDependencyProperty* m_pColumnsProperty;
    static CXTPMarkupDependencyProperty* m_pRowsProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    int GetIntProperty(CXTPMarkupDependencyProperty* pProperty) const;
    // Must run before the three members below are used for a new layout, as it reads the current
    // children and properties.
    void UpdateComputedValues();

    // Results of UpdateComputedValues, which can differ from GetColumns and GetRows: those return
    // 0 for an unset count, while these are then derived.
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nFirstColumn = 0;
};
