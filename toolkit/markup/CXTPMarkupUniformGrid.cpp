/*
 * Lays children out in a grid whose cells share one size. Columns, Rows and FirstColumn are stored
 * as dependency properties, and UpdateComputedValues turns them into the counts that layout really
 * uses. MeasureOverride refreshes those counts, offers each child one cell and asks for room for
 * the largest child in every cell. ArrangeOverride then reuses the counts without recomputing
 * them, so a property change takes effect in the layout only after the next measure pass.
 */
#include "toolkit/markup/CXTPMarkupUniformGrid.h"

#include <algorithm>

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

// These stay null until RegisterProperties has run; the getters and setters pass them straight to
// GetValue and SetValue.
CXTPMarkupDependencyProperty* CXTPMarkupUniformGrid::m_pFirstColumnProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUniformGrid::m_pColumnsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupUniformGrid::m_pRowsProperty = nullptr;

// RegisterProperties is handed over as a callback instead of being called here, and the lambda
// likewise puts off reading the base type, which may not be constructed yet at this point of
// static initialisation.
CXTPMarkupType* const CXTPMarkupUniformGrid::s_pMarkupType = new CXTPMarkupType(
    L"UniformGrid", L"CXTPMarkupUniformGrid", &MarkupCreateObject<CXTPMarkupUniformGrid>,
    [] { return CXTPMarkupPanel::s_pMarkupType; }, &CXTPMarkupUniformGrid::RegisterProperties);

// A getter and its setter share one ID. CXTPMarkupWrapPanel uses 600 too, which does not clash
// because neither class derives from the other.
BEGIN_DISPATCH_MAP(CXTPMarkupUniformGrid, CXTPMarkupPanel)
    DISP_PROPERTY_GET_ID(L"Columns", 600, OleGetColumns)
    DISP_PROPERTY_PUT_ID(L"Columns", 600, OleSetColumns)
    DISP_PROPERTY_GET_ID(L"Rows", 601, OleGetRows)
    DISP_PROPERTY_PUT_ID(L"Rows", 601, OleSetRows)
    DISP_PROPERTY_GET_ID(L"FirstColumn", 602, OleGetFirstColumn)
    DISP_PROPERTY_PUT_ID(L"FirstColumn", 602, OleSetFirstColumn)
END_DISPATCH_MAP()

void CXTPMarkupUniformGrid::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    // The null default stands for "not set", which GetIntProperty reports as 0. A change to any of
    // the three can alter the cell size, hence the measure flag on each.
    m_pFirstColumnProperty =
        CXTPMarkupDependencyProperty::Register(L"FirstColumn", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                               new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pColumnsProperty = CXTPMarkupDependencyProperty::Register(L"Columns", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                                new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pRowsProperty = CXTPMarkupDependencyProperty::Register(L"Rows", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                             new Metadata(nullptr, Metadata::flagAffectsMeasure));
}

CXTPMarkupType* CXTPMarkupUniformGrid::GetType() const
{
    return s_pMarkupType;
}

// The checked cast gives null for a missing value or one of another type, and both read as 0, the
// same as an unset count.
int CXTPMarkupUniformGrid::GetIntProperty(CXTPMarkupDependencyProperty* pProperty) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : 0;
}

int CXTPMarkupUniformGrid::GetColumns() const
{
    return GetIntProperty(m_pColumnsProperty);
}

void CXTPMarkupUniformGrid::SetColumns(int nColumns)
{
    SetValue(m_pColumnsProperty, new CXTPMarkupInt(nColumns));
}

int CXTPMarkupUniformGrid::GetRows() const
{
    return GetIntProperty(m_pRowsProperty);
}

void CXTPMarkupUniformGrid::SetRows(int nRows)
{
    SetValue(m_pRowsProperty, new CXTPMarkupInt(nRows));
}

int CXTPMarkupUniformGrid::GetFirstColumn() const
{
    return GetIntProperty(m_pFirstColumnProperty);
}

void CXTPMarkupUniformGrid::SetFirstColumn(int nFirstColumn)
{
    SetValue(m_pFirstColumnProperty, new CXTPMarkupInt(nFirstColumn));
}

// Settles the counts for this layout pass. On return both m_nColumns and m_nRows are at least 1,
// which the divisions in MeasureOverride and ArrangeOverride rely on.
void CXTPMarkupUniformGrid::UpdateComputedValues()
{
    // Counts below 0 mean nothing sensible for a division: they count as unset.
    m_nColumns = std::max(0, GetColumns());
    m_nRows = std::max(0, GetRows());
    m_nFirstColumn = std::max(0, GetFirstColumn());
    // This runs before a missing column count is derived, so FirstColumn has an effect only when
    // Columns is set: with Columns unset the test is n >= 0 and the offset becomes 0.
    if (m_nFirstColumn >= m_nColumns)
        m_nFirstColumn = 0;
    // Two explicit counts are taken as they are, without looking at the number of children.
    if (m_nRows != 0 && m_nColumns != 0)
        return;
    // Collapsed children take no cell, so they must not enlarge the grid.
    int nVisible = 0;
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild != nullptr && pChild->GetVisibility() != CXTPMarkupUIElement::visibilityCollapsed)
            ++nVisible;
    }
    // An empty grid is treated as holding one child. With 0 and Rows set to 2, the column count
    // would be (0 + 1) / 2 = 0, and the cell width would then be divided by zero.
    if (nVisible == 0)
        nVisible = 1;
    if (m_nRows != 0) {
        // Division rounded up: 7 visible children in 3 rows give (7 + 2) / 3 = 3 columns.
        m_nColumns = (nVisible + m_nRows - 1) / m_nRows;
    } else if (m_nColumns > 0) {
        // The cells skipped in the first row count as used: 4 columns, FirstColumn 2 and 7
        // children give (2 + 7 + 3) / 4 = 3 rows.
        m_nRows = (m_nFirstColumn + nVisible + m_nColumns - 1) / m_nColumns;
    } else {
        // With neither count set the grid is the smallest square that holds the children. For 7
        // the loop stops at 2, and as 4 < 7 the side becomes 3; for 9 it stops at 3, which fits
        // exactly.
        int nRoot = 0;
        while ((nRoot + 1) * (nRoot + 1) <= nVisible)
            ++nRoot;
        m_nRows = nRoot * nRoot < nVisible ? nRoot + 1 : nRoot;
        m_nColumns = m_nRows;
    }
}

SIZE CXTPMarkupUniformGrid::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    UpdateComputedValues();
    // Whole-pixel division: 100 wide with 3 columns offers each child 33.
    const SIZE szCell = {szAvailable.cx / m_nColumns, szAvailable.cy / m_nRows};
    SIZE szLargest = {0, 0};
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        pChild->Measure(pDC, szCell);
        const SIZE sz = pChild->GetDesiredSize();
        szLargest.cx = std::max(szLargest.cx, sz.cx);
        szLargest.cy = std::max(szLargest.cy, sz.cy);
    }
    // Every cell gets the largest width and the largest height, which may come from different
    // children: 30 by 20 in 3 columns and 2 rows asks for 90 by 40.
    return SIZE{szLargest.cx * m_nColumns, szLargest.cy * m_nRows};
}

SIZE CXTPMarkupUniformGrid::ArrangeOverride(SIZE szFinal)
{
    // Uses the counts left by the last MeasureOverride; the member initialisers of 1 keep the
    // division defined even before one.
    const int nWidth = szFinal.cx / m_nColumns;
    const int nHeight = szFinal.cy / m_nRows;
    // FirstColumn shifts the first row only, since later rows restart at x = 0.
    CRect rcCell(nWidth * m_nFirstColumn, 0, nWidth * m_nFirstColumn + nWidth, nHeight);
    for (int i = 0; i < GetChildCount(); ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        pChild->Arrange(rcCell);
        // A collapsed child is still arranged, but the cell is not used up and goes to the next
        // child.
        if (pChild->GetVisibility() == CXTPMarkupUIElement::visibilityCollapsed)
            continue;
        rcCell.OffsetRect(nWidth, 0);
        if (rcCell.right > szFinal.cx)
            rcCell = CRect(0, rcCell.bottom, nWidth, rcCell.bottom + nHeight);
    }
    return szFinal;
}
