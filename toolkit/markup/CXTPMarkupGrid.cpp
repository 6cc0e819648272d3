/*
 * Lays children out in rows and columns of fixed, automatic or star (weighted) size.
 * MeasureOverride prepares the definitions, sorts the children into four groups by the kinds of
 * definition they cover, and measures the groups in an order that respects how widths and heights
 * depend on each other. ArrangeOverride turns the minimum sizes found there into final sizes and
 * offsets, so it needs the cell cache of the last measure. The steps reuse the definitions'
 * fields: m_dMeasureSize holds a weight or a size, and m_dSizeCache a sort key, a running weight,
 * a maximum or the final size.
 */
#include "toolkit/markup/CXTPMarkupGrid.h"

#include <algorithm>
#include <climits>

#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupColumnDefinition.h"
#include "toolkit/markup/CXTPMarkupColumnDefinitionCollection.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupGridLength.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupRowDefinition.h"
#include "toolkit/markup/CXTPMarkupRowDefinitionCollection.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/MarkupAutomation.h"

namespace {

// Ends the linked lists of cells. It lies above the child indexes, so a loop that tests i < nCount
// stops on it too.
constexpr int kEnd = INT_MAX;

// Truncates toward zero, held inside the int range.
int ToInt(double dValue)
{
    // Converting a double outside the int range is undefined in C++, so both bounds are tested
    // before the cast.
    if (dValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(dValue);
}

// The user maximum when it is set and not below the min size, else the min size.
double MaxSizeOf(const CXTPMarkupDefinitionBase* pDefinition)
{
    // A minimum of 50 with a set maximum of 30 gives 50. A maximum that was not set also gives the
    // minimum, not an unlimited size.
    const int nMax = pDefinition->GetUserMaxSize();
    return pDefinition->IsUserMaxSet() && nMax >= pDefinition->m_nMinSize ? nMax : pDefinition->m_nMinSize;
}

// Asks for the unit as written, so a star definition that ValidateDefinitionsLayout treats as auto
// still counts as non-auto here.
BOOL IsUserAuto(const CXTPMarkupDefinitionBase* pDefinition)
{
    return pDefinition->GetUserSize()->IsAuto();
}

// Gives a star definition its weight and the start value of its share.
void PrepareStar(CXTPMarkupDefinitionBase* pDefinition)
{
    const double dWeight = pDefinition->GetUserSize()->GetValue();
    // A zero weight would be a divisor below. Such a definition takes no share and ends up at its
    // minimum size in ShareStars.
    if (dWeight == 0) {
        pDefinition->m_dMeasureSize = 0;
        pDefinition->m_dSizeCache = 0;
    } else {
        pDefinition->m_dMeasureSize = dWeight;
        pDefinition->m_dSizeCache = MaxSizeOf(pDefinition) / dWeight;
    }
}

// Shares dAvailable out over the star definitions (sorted by size cache),
// whose measure sizes hold their weights; returns the sizes through pfnStore.
template <class Store>
double ShareStars(std::vector<CXTPMarkupDefinitionBase*>& stars, double dAvailable, double dTaken, Store store)
{
    // The sort must come before the next loop, which replaces the sort key in m_dSizeCache with a
    // running weight.
    std::sort(stars.begin(), stars.end(), [](const CXTPMarkupDefinitionBase* a, const CXTPMarkupDefinitionBase* b) {
        return a->m_dSizeCache < b->m_dSizeCache;
    });
    double dTotal = 0;
    // Walking backwards leaves in each m_dSizeCache the weight of that definition plus those after
    // it. With weights 1 and 3 in that order the values are 4 and 3, so of 400 the first takes
    // 1/4, which is 100, and the second 3/3 of the remaining 300.
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        dTotal += (*it)->m_dMeasureSize;
        (*it)->m_dSizeCache = dTotal;
    }
    for (CXTPMarkupDefinitionBase* pDefinition : stars) {
        // The weight is read before store runs, because store may overwrite it: ResolveStar puts
        // the resolved size into the same field.
        const double dWeight = pDefinition->m_dMeasureSize;
        int nSize = pDefinition->m_nMinSize;
        if (dWeight != 0) {
            nSize = ToInt((dWeight / pDefinition->m_dSizeCache) * std::max(dAvailable - dTaken, 0.0));
            // The minimum is applied after the maximum and so wins a conflict. What a limit adds
            // or cuts goes into dTaken and changes the space left for the definitions that follow,
            // but not for those already stored.
            nSize = std::min(nSize, pDefinition->GetUserMaxSize());
            nSize = std::max(nSize, pDefinition->m_nMinSize);
        }
        store(pDefinition, nSize);
        dTaken += nSize;
    }
    return dTaken;
}

} // namespace

CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnDefinitionsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowDefinitionsProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pColumnSpanProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupGrid::m_pRowSpanProperty = nullptr;

// The base type is passed as a function because the order in which statics of different source
// files are set is not fixed; reading the panel's pointer here could still give null.
CXTPMarkupType* const CXTPMarkupGrid::s_pMarkupType = new CXTPMarkupType(
    L"Grid", L"CXTPMarkupGrid", &MarkupCreateObject<CXTPMarkupGrid>, [] { return CXTPMarkupPanel::s_pMarkupType; },
    &CXTPMarkupGrid::RegisterProperties);

// Automation clients may bind to these numbers instead of the names, so an id must keep its
// meaning once it is in use.
BEGIN_DISPATCH_MAP(CXTPMarkupGrid, CXTPMarkupPanel)
    DISP_FUNCTION_ID(L"SetColumn", 600, OleSetColumn)
    DISP_FUNCTION_ID(L"SetColumnSpan", 601, OleSetColumnSpan)
    DISP_FUNCTION_ID(L"SetRow", 602, OleSetRow)
    DISP_FUNCTION_ID(L"SetRowSpan", 603, OleSetRowSpan)
    DISP_FUNCTION_ID(L"GetColumn", 604, OleGetColumn)
    DISP_FUNCTION_ID(L"GetColumnSpan", 605, OleGetColumnSpan)
    DISP_FUNCTION_ID(L"GetRow", 606, OleGetRow)
    DISP_FUNCTION_ID(L"GetRowSpan", 607, OleGetRowSpan)
    DISP_PROPERTY_GET_ID(L"ColumnDefinitions", 608, OleGetColumnDefinitions)
    DISP_PROPERTY_GET_ID(L"RowDefinitions", 609, OleGetRowDefinitions)
END_DISPATCH_MAP()

void CXTPMarkupGrid::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    using Property = CXTPMarkupDependencyProperty;
    // AssignProperty catches the two collection properties and stores the value in a member
    // instead of passing it on to the base class.
    m_pColumnDefinitionsProperty =
        Property::Register(L"ColumnDefinitions", CXTPMarkupColumnDefinitionCollection::s_pMarkupType, s_pMarkupType);
    m_pRowDefinitionsProperty =
        Property::Register(L"RowDefinitions", CXTPMarkupRowDefinitionCollection::s_pMarkupType, s_pMarkupType);
    // The four cell properties are set on the children, not on the grid, and share one callback
    // that has the parent grid measured again.
    m_pColumnProperty = Property::RegisterAttached(L"Column", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                   new Metadata(nullptr, &OnCellAttachedPropertyChanged));
    m_pRowProperty = Property::RegisterAttached(L"Row", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                new Metadata(nullptr, &OnCellAttachedPropertyChanged));
    m_pColumnSpanProperty = Property::RegisterAttached(L"ColumnSpan", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                       new Metadata(nullptr, &OnCellAttachedPropertyChanged));
    m_pRowSpanProperty = Property::RegisterAttached(L"RowSpan", CXTPMarkupInt::s_pMarkupType, s_pMarkupType,
                                                    new Metadata(nullptr, &OnCellAttachedPropertyChanged));
}

CXTPMarkupType* CXTPMarkupGrid::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupGrid::CXTPMarkupGrid()
    : m_pColumnDefinitions(new CXTPMarkupColumnDefinitionCollection()),
      m_pRowDefinitions(new CXTPMarkupRowDefinitionCollection())
{
    m_pColumnDefinitions->SetLogicalParent(this);
    m_pRowDefinitions->SetLogicalParent(this);
}

CXTPMarkupGrid::~CXTPMarkupGrid()
{
    // A working collection may be the same object as the column or row collection released below.
    // It was taken with a reference of its own, so both releases are needed.
    ReleaseCollection(m_pDefinitionsU);
    ReleaseCollection(m_pDefinitionsV);
    // An automation client can still hold the collection, so its link to this grid is cut before
    // the grid is gone.
    m_pColumnDefinitions->SetLogicalParent(nullptr);
    m_pColumnDefinitions->Release();
    m_pRowDefinitions->SetLogicalParent(nullptr);
    m_pRowDefinitions->Release();
}

// Takes the pointer by reference and nulls it, so calling this again on the same member does
// nothing.
void CXTPMarkupGrid::ReleaseCollection(CXTPMarkupDefinitionCollection*& pCollection)
{
    if (pCollection != nullptr)
        pCollection->Release();
    pCollection = nullptr;
}

// A cell's size type is the bitwise OR over the definitions it spans, so a cell across an auto and
// a star column is both IsAutoU and IsStarU. Code that means auto without star has to test both.
BOOL CXTPMarkupGrid::CELLCACHE::IsAutoU() const
{
    return (nSizeTypeU & CXTPMarkupDefinitionBase::sizeTypeAuto) != 0;
}

BOOL CXTPMarkupGrid::CELLCACHE::IsStarU() const
{
    return (nSizeTypeU & CXTPMarkupDefinitionBase::sizeTypeStar) != 0;
}

BOOL CXTPMarkupGrid::CELLCACHE::IsAutoV() const
{
    return (nSizeTypeV & CXTPMarkupDefinitionBase::sizeTypeAuto) != 0;
}

BOOL CXTPMarkupGrid::CELLCACHE::IsStarV() const
{
    return (nSizeTypeV & CXTPMarkupDefinitionBase::sizeTypeStar) != 0;
}

namespace {

// Gives nUnset for a null element and whenever the lookup yields no CXTPMarkupInt. The index
// getters pass 0 and the span getters pass 1, so a child without settings lands in the first cell.
int GetCellValue(CXTPMarkupUIElement* pElement, CXTPMarkupDependencyProperty* pProperty, int nUnset)
{
    const auto* pValue = pElement != nullptr ? static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(
                                                   CXTPMarkupInt::s_pMarkupType, pElement->GetValue(pProperty)))
                                             : nullptr;
    return pValue != nullptr ? pValue->GetValue() : nUnset;
}

void SetCellValue(CXTPMarkupUIElement* pElement, CXTPMarkupDependencyProperty* pProperty, int nValue)
{
    if (pElement != nullptr)
        pElement->SetValue(pProperty, new CXTPMarkupInt(nValue));
}

} // namespace

// Returns the index as stored, which may be negative or past the last column; ValidateCells clamps
// it to the definitions in use.
int CXTPMarkupGrid::GetColumn(CXTPMarkupUIElement* pElement)
{
    return GetCellValue(pElement, m_pColumnProperty, 0);
}

void CXTPMarkupGrid::SetColumn(CXTPMarkupUIElement* pElement, int nColumn)
{
    SetCellValue(pElement, m_pColumnProperty, nColumn);
}

int CXTPMarkupGrid::GetRow(CXTPMarkupUIElement* pElement)
{
    return GetCellValue(pElement, m_pRowProperty, 0);
}

void CXTPMarkupGrid::SetRow(CXTPMarkupUIElement* pElement, int nRow)
{
    SetCellValue(pElement, m_pRowProperty, nRow);
}

// A stored span of 0 or less counts as 1, so a cell covers at least one column.
int CXTPMarkupGrid::GetColumnSpan(CXTPMarkupUIElement* pElement)
{
    return std::max(1, GetCellValue(pElement, m_pColumnSpanProperty, 1));
}

void CXTPMarkupGrid::SetColumnSpan(CXTPMarkupUIElement* pElement, int nSpan)
{
    SetCellValue(pElement, m_pColumnSpanProperty, nSpan);
}

int CXTPMarkupGrid::GetRowSpan(CXTPMarkupUIElement* pElement)
{
    return std::max(1, GetCellValue(pElement, m_pRowSpanProperty, 1));
}

void CXTPMarkupGrid::SetRowSpan(CXTPMarkupUIElement* pElement, int nSpan)
{
    SetCellValue(pElement, m_pRowSpanProperty, nSpan);
}

// Matters only for an object whose visual parent is a grid; for others the cast gives null and
// nothing happens. The grid has to be measured again because its cell cache still holds the old
// index and span.
void CXTPMarkupGrid::OnCellAttachedPropertyChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs*)
{
    auto* pElement = static_cast<CXTPMarkupVisual*>(MarkupDynamicCast(CXTPMarkupVisual::s_pMarkupType, pObject));
    auto* pGrid = static_cast<CXTPMarkupGrid*>(
        MarkupDynamicCast(s_pMarkupType, pElement != nullptr ? pElement->GetVisualParent() : nullptr));
    if (pGrid != nullptr)
        pGrid->InvalidateMeasure();
}

void CXTPMarkupGrid::AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                    CXTPMarkupObject* pValue)
{
    if (pProperty == m_pColumnDefinitionsProperty) {
        // The type is checked before the old collection is let go. The lines below use pValue
        // without another test, so they rely on ThrowError not returning.
        if (pValue == nullptr || !pValue->IsMarkupKindOf(CXTPMarkupColumnDefinitionCollection::s_pMarkupType))
            CXTPMarkupBuilder::ThrowError(L"CXTPMarkupColumnDefinitionCollection class expected");
        m_pColumnDefinitions->SetLogicalParent(nullptr);
        m_pColumnDefinitions->Release();
        pValue->AddRef();
        m_pColumnDefinitions = static_cast<CXTPMarkupColumnDefinitionCollection*>(pValue);
        m_pColumnDefinitions->SetLogicalParent(this);
        return;
    }
    if (pProperty == m_pRowDefinitionsProperty) {
        if (pValue == nullptr || !pValue->IsMarkupKindOf(CXTPMarkupRowDefinitionCollection::s_pMarkupType))
            CXTPMarkupBuilder::ThrowError(L"CXTPMarkupRowDefinitionCollection class expected");
        m_pRowDefinitions->SetLogicalParent(nullptr);
        m_pRowDefinitions->Release();
        pValue->AddRef();
        m_pRowDefinitions = static_cast<CXTPMarkupRowDefinitionCollection*>(pValue);
        m_pRowDefinitions->SetLogicalParent(this);
        return;
    }
    CXTPMarkupPanel::AssignProperty(pBuilder, pProperty, pValue);
}

// ElementFromDispatch hands over a reference that has to be released here. When it yields null,
// SetCellValue ignores the call.
void CXTPMarkupGrid::OleSet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement, long nValue)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    SetCellValue(pChild, pProperty, static_cast<int>(nValue));
    if (pChild != nullptr)
        pChild->Release();
}

// The static getters accept a null element, so a dispatch that yields no element reads as index 0
// or span 1.
long CXTPMarkupGrid::OleGet(int (*pfnGet)(CXTPMarkupUIElement*), LPDISPATCH pElement)
{
    CXTPMarkupUIElement* pChild = MarkupAutomation::ElementFromDispatch(pElement);
    const int nValue = pfnGet(pChild);
    if (pChild != nullptr)
        pChild->Release();
    return nValue;
}

// TRUE asks for an added reference, which then belongs to the automation caller.
LPDISPATCH CXTPMarkupGrid::OleGetColumnDefinitions()
{
    return m_pColumnDefinitions->GetIDispatch(TRUE);
}

LPDISPATCH CXTPMarkupGrid::OleGetRowDefinitions()
{
    return m_pRowDefinitions->GetIDispatch(TRUE);
}

// The vector holds bare pointers without references, so it must not outlive the collection.
// Sorting it leaves the collection's own order alone, on which the cell indexes depend.
CXTPMarkupGrid::Definitions CXTPMarkupGrid::ToVector(CXTPMarkupDefinitionCollection* pDefinitions, int nStart,
                                                     int nCount)
{
    Definitions definitions;
    for (int i = nStart; i < nStart + nCount; ++i)
        definitions.push_back(pDefinitions->GetDefinition(i));
    return definitions;
}

// Chooses the definitions that measure and arrange work on. The grid's own collection is shared by
// adding a reference, and a created one comes with its own, so ReleaseCollection can treat both
// alike.
void CXTPMarkupGrid::ValidateDefinitionsStructure()
{
    ReleaseCollection(m_pDefinitionsU);
    ReleaseCollection(m_pDefinitionsV);
    CXTPMarkupContext* pContext = GetMarkupContext();
    auto create = [pContext](CXTPMarkupType* pType) {
        return pContext != nullptr ? pContext->CreateMarkupObject(pType) : pType->CreateObject(nullptr);
    };
    if (m_pColumnDefinitions->GetCount() > 0) {
        m_pColumnDefinitions->AddRef();
        m_pDefinitionsU = m_pColumnDefinitions;
    } else {
        m_pDefinitionsU =
            static_cast<CXTPMarkupDefinitionCollection*>(create(CXTPMarkupColumnDefinitionCollection::s_pMarkupType));
        // One default definition stands in for an axis that has none, so the cell code can count
        // on at least one column and one row.
        m_pDefinitionsU->Add(create(CXTPMarkupColumnDefinition::s_pMarkupType));
    }
    if (m_pRowDefinitions->GetCount() > 0) {
        m_pRowDefinitions->AddRef();
        m_pDefinitionsV = m_pRowDefinitions;
    } else {
        m_pDefinitionsV =
            static_cast<CXTPMarkupDefinitionCollection*>(create(CXTPMarkupRowDefinitionCollection::s_pMarkupType));
        m_pDefinitionsV->Add(create(CXTPMarkupRowDefinition::s_pMarkupType));
    }
}

// Resets the working sizes for a new measure. On an axis without a real limit there is no
// remaining space for stars to share, so bTreatStarAsAuto has them sized by their content.
void CXTPMarkupGrid::ValidateDefinitionsLayout(CXTPMarkupDefinitionCollection* pDefinitions, BOOL bTreatStarAsAuto)
{
    for (int i = 0; i < pDefinitions->GetCount(); ++i) {
        CXTPMarkupDefinitionBase* pDefinition = pDefinitions->GetDefinition(i);
        pDefinition->m_nMinSize = 0;
        pDefinition->m_dMeasureSize = 0;
        int nMin = pDefinition->GetUserMinSize();
        const int nMax = pDefinition->GetUserMaxSize();
        const CXTPMarkupGridLength* pUserSize = pDefinition->GetUserSize();
        // Means that no size was given: auto and star definitions then start with m_dMeasureSize
        // at their maximum, or at their minimum if that is larger.
        int nUser = INT_MAX;
        switch (pUserSize->GetUnitType()) {
        case CXTPMarkupGridLength::unitTypeAuto:
            pDefinition->m_nSizeType = CXTPMarkupDefinitionBase::sizeTypeAuto;
            break;
        case CXTPMarkupGridLength::unitTypeStar:
            pDefinition->m_nSizeType =
                bTreatStarAsAuto ? CXTPMarkupDefinitionBase::sizeTypeAuto : CXTPMarkupDefinitionBase::sizeTypeStar;
            break;
        default:
            pDefinition->m_nSizeType = CXTPMarkupDefinitionBase::sizeTypePixel;
            nUser = ToInt(pUserSize->GetValue());
            // A pixel size becomes its own minimum. Size 100 with minimum 20 and maximum 80 makes
            // nMin 80 and both working sizes 80; with a minimum of 120 they would be 120.
            nMin = std::max(nMin, std::min(nUser, nMax));
            break;
        }
        pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, nMin);
        pDefinition->m_dMeasureSize = std::max(nMin, std::min(nUser, nMax));
    }
}

// Builds one cache entry per child and links the entries into four lists. Group 1 has no star on
// either axis, group 3 has a star width only, group 2 has a star height with an auto width, and
// group 4 has the other star heights. It reads the definitions' size types, so
// ValidateDefinitionsLayout must have run for both axes.
void CXTPMarkupGrid::ValidateCells()
{
    const int nCount = GetChildCount();
    m_arrCells.assign(static_cast<size_t>(nCount), CELLCACHE{0, 0, 1, 1, 0, 0, kEnd});
    m_nGroup1 = m_nGroup2 = m_nGroup3 = m_nGroup4 = kEnd;
    m_bHasStarCellsU = m_bHasStarCellsV = m_bHasGroup3CellsInAutoRows = FALSE;
    const int nColumns = m_pDefinitionsU->GetCount();
    const int nRows = m_pDefinitionsV->GetCount();
    // Going backwards and adding at the head leaves each list in ascending child order.
    for (int i = nCount - 1; i >= 0; --i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        // The entry keeps its default values and joins no list, so the group passes do not reach
        // this index.
        if (pChild == nullptr)
            continue;
        CELLCACHE& cell = m_arrCells[static_cast<size_t>(i)];
        // Indexes below 0 count as the first column or row.
        cell.nColumnIndex = std::min(std::max(GetColumn(pChild), 0), nColumns - 1);
        cell.nRowIndex = std::min(std::max(GetRow(pChild), 0), nRows - 1);
        // Spans are cut at the last definition: with 3 columns, column 5 with a span of 2 becomes
        // index 2 and span 1.
        cell.nColumnSpan = std::min(GetColumnSpan(pChild), nColumns - cell.nColumnIndex);
        cell.nRowSpan = std::min(GetRowSpan(pChild), nRows - cell.nRowIndex);
        cell.nSizeTypeU = 0;
        for (int j = cell.nColumnIndex; j < cell.nColumnIndex + cell.nColumnSpan; ++j)
            cell.nSizeTypeU |= m_pDefinitionsU->GetDefinition(j)->m_nSizeType;
        cell.nSizeTypeV = 0;
        for (int j = cell.nRowIndex; j < cell.nRowIndex + cell.nRowSpan; ++j)
            cell.nSizeTypeV |= m_pDefinitionsV->GetDefinition(j)->m_nSizeType;
        m_bHasStarCellsU = m_bHasStarCellsU || cell.IsStarU();
        m_bHasStarCellsV = m_bHasStarCellsV || cell.IsStarV();
        int* pHead = nullptr;
        if (!cell.IsStarU() && !cell.IsStarV()) {
            pHead = &m_nGroup1;
        } else if (cell.IsStarU() && !cell.IsStarV()) {
            pHead = &m_nGroup3;
            // The height of such a row depends on a child whose width is known only once the star
            // columns are resolved. MeasureOverride chooses its order by this flag.
            if (cell.IsAutoV())
                m_bHasGroup3CellsInAutoRows = TRUE;
        } else if (cell.IsAutoU() && !cell.IsStarU()) {
            pHead = &m_nGroup2;
        } else {
            pHead = &m_nGroup4;
        }
        cell.nNext = *pHead;
        *pHead = i;
    }
    m_bCellsBuilt = TRUE;
}

// Auto definitions count with the minimum size that the measured cells have raised so far, the
// others with m_dMeasureSize, which for stars is their share only after ResolveStar. The sum is a
// double because several sizes near INT_MAX would overflow an int.
int CXTPMarkupGrid::GetMeasureSizeForRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount)
{
    double dSize = 0;
    for (int i = nStart; i < nStart + nCount; ++i) {
        const CXTPMarkupDefinitionBase* pDefinition = pDefinitions->GetDefinition(i);
        dSize += pDefinition->m_nSizeType == CXTPMarkupDefinitionBase::sizeTypeAuto ? pDefinition->m_nMinSize
                                                                                    : pDefinition->m_dMeasureSize;
    }
    return ToInt(dSize);
}

void CXTPMarkupGrid::MeasureCell(CXTPMarkupDrawingContext* pDC, int nCell, BOOL bForceInfinityV)
{
    CXTPMarkupUIElement* pChild = GetChildElement(nCell);
    if (pChild == nullptr)
        return;
    const CELLCACHE& cell = m_arrCells[static_cast<size_t>(nCell)];
    // An axis with an auto but no star definition is measured without limit, so that the child can
    // report the size it wants. A nested grid that gets INT_MAX is above its own 32000 mark and
    // treats its stars as auto.
    const int nWidth = cell.IsAutoU() && !cell.IsStarU()
                           ? INT_MAX
                           : GetMeasureSizeForRange(m_pDefinitionsU, cell.nColumnIndex, cell.nColumnSpan);
    const int nHeight = bForceInfinityV || (cell.IsAutoV() && !cell.IsStarV())
                            ? INT_MAX
                            : GetMeasureSizeForRange(m_pDefinitionsV, cell.nRowIndex, cell.nRowSpan);
    pChild->Measure(pDC, SIZE{nWidth, nHeight});
}

void CXTPMarkupGrid::MeasureCellsGroup(CXTPMarkupDrawingContext* pDC, int nHead, BOOL bIgnoreDesiredSizeU,
                                       BOOL bForceInfinityV)
{
    // Cells that span several definitions wait until the single ones of the group have raised
    // their definitions. The range step then adds only what is still lacking, whatever the order
    // of the children.
    std::vector<SPANKEY> spans;
    const int nCount = GetChildCount();
    for (int i = nHead; i < nCount; i = m_arrCells[static_cast<size_t>(i)].nNext) {
        MeasureCell(pDC, i, bForceInfinityV);
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        const SIZE szDesired = pChild != nullptr ? pChild->GetDesiredSize() : SIZE{0, 0};
        const CELLCACHE& cell = m_arrCells[static_cast<size_t>(i)];
        // Skipped in the second pass over group 2, whose widths were already taken in the first.
        if (!bIgnoreDesiredSizeU) {
            if (cell.nColumnSpan == 1) {
                CXTPMarkupDefinitionBase* pDefinition = m_pDefinitionsU->GetDefinition(cell.nColumnIndex);
                pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, static_cast<int>(szDesired.cx));
            } else {
                spans.push_back(SPANKEY{cell.nColumnSpan, cell.nColumnIndex, 1, static_cast<int>(szDesired.cx)});
            }
        }
        // A height measured with forced infinity is provisional and must not raise the rows.
        if (!bForceInfinityV) {
            if (cell.nRowSpan == 1) {
                CXTPMarkupDefinitionBase* pDefinition = m_pDefinitionsV->GetDefinition(cell.nRowIndex);
                pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, static_cast<int>(szDesired.cy));
            } else {
                spans.push_back(SPANKEY{cell.nRowSpan, cell.nRowIndex, 0, static_cast<int>(szDesired.cy)});
            }
        }
    }
    for (const SPANKEY& span : spans)
        EnsureMinSizeInDefinitionRange(span.bColumn ? m_pDefinitionsU : m_pDefinitionsV, span.nStart, span.nCount,
                                       span.nValue);
}

// Raises the minimum sizes in a range to make room for dRequested and lowers none. A request
// within the current minimums changes nothing. Up to the preferred sizes only non-auto definitions
// grow, up to the maximums non-auto ones grow first and auto ones after them, and beyond that the
// whole range is considered.
void CXTPMarkupGrid::EnsureMinSizeInDefinitionRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart,
                                                    int nCount, double dRequested)
{
    if (dRequested == 0 || nCount <= 0)
        return;
    Definitions range = ToVector(pDefinitions, nStart, nCount);
    double dRangeMin = 0, dRangePreferred = 0, dRangeMax = 0, dMaxMax = 0;
    int nAuto = 0;
    for (CXTPMarkupDefinitionBase* pDefinition : range) {
        const double dMaxSize = MaxSizeOf(pDefinition);
        // Keeps the maximum at hand for the sort and the caps below. It is scratch data: the star
        // and final size steps set the field anew before they read it.
        pDefinition->m_dSizeCache = dMaxSize;
        dRangeMin += pDefinition->m_nMinSize;
        dRangePreferred += pDefinition->GetPreferredSize();
        dRangeMax += dMaxSize;
        dMaxMax = std::max(dMaxMax, dMaxSize);
        if (IsUserAuto(pDefinition))
            ++nAuto;
    }
    if (dRequested <= dRangeMin)
        return;
    if (dRequested <= dRangePreferred) {
        // Auto definitions go first and keep their minimums. The others share the rest, smallest
        // preferred size first, so that what one cannot take passes on. With preferred sizes 40
        // and 100, minimums of 0 and 120 requested, the first gets min(60, 40) = 40 and the second
        // 80.
        std::sort(range.begin(), range.end(), [](const CXTPMarkupDefinitionBase* a, const CXTPMarkupDefinitionBase* b) {
            const BOOL bAutoA = IsUserAuto(a), bAutoB = IsUserAuto(b);
            if (bAutoA != bAutoB)
                return bAutoA != FALSE;
            return bAutoA ? a->m_nMinSize < b->m_nMinSize : a->GetPreferredSize() < b->GetPreferredSize();
        });
        for (int i = 0; i < nAuto; ++i)
            dRequested -= range[static_cast<size_t>(i)]->m_nMinSize;
        for (int k = nAuto; k < nCount; ++k) {
            CXTPMarkupDefinitionBase* pDefinition = range[static_cast<size_t>(k)];
            const double dNew = std::min(dRequested / (nCount - k), pDefinition->GetPreferredSize());
            if (dNew > pDefinition->m_nMinSize)
                pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, ToInt(dNew));
            dRequested -= dNew;
        }
        return;
    }
    if (dRequested <= dRangeMax) {
        // Now the auto definitions go last, and the others are ordered by maximum to pass on what
        // they cannot take. With two preferred sizes of 50, maximums 60 and 200, and 200
        // requested, the excess is 100: the first stops at 60 and the second gets 90 + 50 = 140.
        std::sort(range.begin(), range.end(), [](const CXTPMarkupDefinitionBase* a, const CXTPMarkupDefinitionBase* b) {
            const BOOL bAutoA = IsUserAuto(a), bAutoB = IsUserAuto(b);
            if (bAutoA != bAutoB)
                return bAutoB != FALSE;
            return a->m_dSizeCache < b->m_dSizeCache;
        });
        dRequested -= dRangePreferred;
        for (int k = 0; k < nCount - nAuto; ++k) {
            CXTPMarkupDefinitionBase* pDefinition = range[static_cast<size_t>(k)];
            const double dPreferred = pDefinition->GetPreferredSize();
            const double dNew = std::min(dRequested / (nCount - nAuto - k) + dPreferred, pDefinition->m_dSizeCache);
            pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, ToInt(dNew));
            dRequested -= pDefinition->m_nMinSize - dPreferred;
        }
        // Auto definitions get only what the others could not take up. The old minimum is kept
        // because the deduction needs the growth, and m_nMinSize is overwritten by then.
        for (int k = nCount - nAuto; k < nCount; ++k) {
            CXTPMarkupDefinitionBase* pDefinition = range[static_cast<size_t>(k)];
            const int nOldMin = pDefinition->m_nMinSize;
            const double dNew = std::min(dRequested / (nCount - k) + nOldMin, pDefinition->m_dSizeCache);
            pDefinition->m_nMinSize = std::max(nOldMin, ToInt(dNew));
            dRequested -= pDefinition->m_nMinSize - nOldMin;
        }
        return;
    }
    // Past the maximums, the excess goes to each definition in proportion to its distance from the
    // largest maximum. With maximums 20 and 80 and 120 requested, the denominator is 160 - 100 =
    // 60 and the excess 20: the first gets 60 * 20 / 60 + 20 = 40, the second stays at 80.
    const double dEqual = dRequested / nCount;
    const double dDenominator = nCount * dMaxMax - dRangeMax;
    for (CXTPMarkupDefinitionBase* pDefinition : range) {
        double dNew = dEqual;
        // Once an equal share reaches the largest maximum, all get that share: 200 requested in
        // the example gives 100 each. The test on the denominator keeps out a division by zero.
        if (dMaxMax > dEqual && dDenominator > 0)
            dNew = (dMaxMax - pDefinition->m_dSizeCache) * (dRequested - dRangeMax) / dDenominator +
                   pDefinition->m_dSizeCache;
        pDefinition->m_nMinSize = std::max(pDefinition->m_nMinSize, ToInt(dNew));
    }
}

// Shares what pixel and auto definitions leave of dAvailable among the stars. Auto ones count with
// their current minimum, so the cells that set it must be measured first. For a star,
// m_dMeasureSize goes in as the weight and comes out as the resolved size.
void CXTPMarkupGrid::ResolveStar(CXTPMarkupDefinitionCollection* pDefinitions, double dAvailable)
{
    double dTaken = 0;
    Definitions stars;
    for (int i = 0; i < pDefinitions->GetCount(); ++i) {
        CXTPMarkupDefinitionBase* pDefinition = pDefinitions->GetDefinition(i);
        switch (pDefinition->m_nSizeType) {
        case CXTPMarkupDefinitionBase::sizeTypePixel:
            dTaken += pDefinition->m_dMeasureSize;
            break;
        case CXTPMarkupDefinitionBase::sizeTypeAuto:
            dTaken += pDefinition->m_nMinSize;
            break;
        default:
            stars.push_back(pDefinition);
            PrepareStar(pDefinition);
            break;
        }
    }
    ShareStars(stars, dAvailable, dTaken,
               [](CXTPMarkupDefinitionBase* pDefinition, int nSize) { pDefinition->m_dMeasureSize = nSize; });
}

// Computes the final size of each definition in m_dSizeCache and its start in m_nFinalOffset.
// Stars share what the others leave, using the minimum sizes that the measure raised.
void CXTPMarkupGrid::SetFinalSize(CXTPMarkupDefinitionCollection* pDefinitions, int nFinal)
{
    const int nCount = pDefinitions->GetCount();
    // Star definitions first, the others after them in reverse order.
    Definitions list(static_cast<size_t>(nCount), nullptr);
    int nStars = 0, nEnd = nCount;
    double dTotal = 0;
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupDefinitionBase* pDefinition = pDefinitions->GetDefinition(i);
        if (pDefinition->m_nSizeType == CXTPMarkupDefinitionBase::sizeTypeStar) {
            list[static_cast<size_t>(nStars++)] = pDefinition;
            PrepareStar(pDefinition);
            continue;
        }
        list[static_cast<size_t>(--nEnd)] = pDefinition;
        const double dUser = pDefinition->m_nSizeType == CXTPMarkupDefinitionBase::sizeTypePixel
                                 ? pDefinition->GetUserSize()->GetValue()
                                 : pDefinition->m_nMinSize;
        // An auto definition comes out at its minimum size; a pixel one at its written size within
        // its limits, where the minimum wins.
        pDefinition->m_dSizeCache = std::max(static_cast<double>(pDefinition->m_nMinSize),
                                             std::min(dUser, static_cast<double>(pDefinition->GetUserMaxSize())));
        dTotal += pDefinition->m_dSizeCache;
    }
    if (nStars > 0) {
        Definitions stars(list.begin(), list.begin() + nStars);
        dTotal = ShareStars(stars, nFinal, dTotal, [](CXTPMarkupDefinitionBase* pDefinition, int nSize) {
            pDefinition->m_dSizeCache = nSize;
        });
        std::copy(stars.begin(), stars.end(), list.begin());
    }
    if (nFinal < dTotal) {
        // Stars with the least room above their minimum go first, so that the shortfall they
        // cannot absorb passes to those with more.
        std::sort(list.begin(), list.begin() + nStars,
                  [](const CXTPMarkupDefinitionBase* a, const CXTPMarkupDefinitionBase* b) {
                      return a->m_dSizeCache - a->m_nMinSize < b->m_dSizeCache - b->m_nMinSize;
                  });
        // The negative difference is spread over the list, but no definition drops below its
        // minimum. Two stars of weight 1 with minimums 0 and 150 in a final size of 200 start at
        // 100 and 150: the second has no room, so the first takes the whole -50 and ends at 50. If
        // the minimums alone exceed nFinal, the total stays above it.
        double dDelta = nFinal - dTotal;
        for (int i = 0; i < nCount; ++i) {
            CXTPMarkupDefinitionBase* pDefinition = list[static_cast<size_t>(i)];
            const double dNew =
                std::min(pDefinition->m_dSizeCache, std::max(static_cast<double>(pDefinition->m_nMinSize),
                                                             dDelta / (nCount - i) + pDefinition->m_dSizeCache));
            dDelta -= dNew - pDefinition->m_dSizeCache;
            pDefinition->m_dSizeCache = dNew;
        }
    }
    int nOffset = 0;
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupDefinitionBase* pDefinition = pDefinitions->GetDefinition(i);
        pDefinition->m_nFinalOffset = nOffset;
        // Truncated the same way as in GetFinalSizeForRange, so the end of a cell meets the offset
        // of the next definition.
        nOffset += ToInt(pDefinition->m_dSizeCache);
    }
}

int CXTPMarkupGrid::GetFinalSizeForRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount)
{
    int nSize = 0;
    for (int i = nStart; i < nStart + nCount; ++i)
        nSize += ToInt(pDefinitions->GetDefinition(i)->m_dSizeCache);
    return nSize;
}

SIZE CXTPMarkupGrid::MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable)
{
    if (m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0) {
        // Without definitions the grid is a single cell: each child is offered the whole space and
        // the largest sets the size. Clearing the flag keeps ArrangeOverride from using the cache
        // of an earlier measure.
        m_bCellsBuilt = FALSE;
        SIZE szLargest = {0, 0};
        for (int i = 0; i < GetChildCount(); ++i) {
            CXTPMarkupUIElement* pChild = GetChildElement(i);
            if (pChild == nullptr)
                continue;
            pChild->Measure(pDC, szAvailable);
            szLargest.cx = std::max(szLargest.cx, pChild->GetDesiredSize().cx);
            szLargest.cy = std::max(szLargest.cy, pChild->GetDesiredSize().cy);
        }
        return szLargest;
    }
    // The order is fixed: the layout step needs the chosen collections, and ValidateCells needs
    // the size types that the layout step sets.
    ValidateDefinitionsStructure();
    // An available size above 32000 counts as unlimited, which covers the INT_MAX that MeasureCell
    // passes down.
    ValidateDefinitionsLayout(m_pDefinitionsU, szAvailable.cx > 32000);
    ValidateDefinitionsLayout(m_pDefinitionsV, szAvailable.cy > 32000);
    ValidateCells();

    // Group 1 depends on no star size, so it can go first and give the auto definitions their
    // first minimums.
    MeasureCellsGroup(pDC, m_nGroup1, FALSE, FALSE);
    if (!m_bHasGroup3CellsInAutoRows) {
        // No group 3 cell can still raise an auto row, so the star rows can be resolved now. Group
        // 2 then has its heights and sets the auto columns, which must be known before the star
        // columns are resolved for group 3.
        if (m_bHasStarCellsV)
            ResolveStar(m_pDefinitionsV, szAvailable.cy);
        MeasureCellsGroup(pDC, m_nGroup2, FALSE, FALSE);
        if (m_bHasStarCellsU)
            ResolveStar(m_pDefinitionsU, szAvailable.cx);
        MeasureCellsGroup(pDC, m_nGroup3, FALSE, FALSE);
    } else if (m_nGroup2 == kEnd) {
        // With group 2 empty, no cell needs the star heights before group 3, so the columns go
        // first and group 3 can raise the auto rows.
        if (m_bHasStarCellsU)
            ResolveStar(m_pDefinitionsU, szAvailable.cx);
        MeasureCellsGroup(pDC, m_nGroup3, FALSE, FALSE);
        if (m_bHasStarCellsV)
            ResolveStar(m_pDefinitionsV, szAvailable.cy);
    } else {
        // Here the axes depend on each other: group 2 needs star heights to find its widths, and
        // group 3 needs star widths to find its heights. Measuring group 2 without a height limit
        // breaks the circle by giving provisional auto widths.
        MeasureCellsGroup(pDC, m_nGroup2, FALSE, TRUE);
        if (m_bHasStarCellsU)
            ResolveStar(m_pDefinitionsU, szAvailable.cx);
        MeasureCellsGroup(pDC, m_nGroup3, FALSE, FALSE);
        if (m_bHasStarCellsV)
            ResolveStar(m_pDefinitionsV, szAvailable.cy);
        // The star heights are known now, so group 2 is measured again within them; its widths
        // from the first pass stand.
        MeasureCellsGroup(pDC, m_nGroup2, TRUE, FALSE);
    }
    // These cells lie in star rows and partly in star columns too, so they wait until both axes
    // are resolved.
    MeasureCellsGroup(pDC, m_nGroup4, FALSE, FALSE);

    // The sum of the minimums is what the content needs; the space that stars were given beyond
    // that is not asked for.
    SIZE szDesired = {0, 0};
    for (int i = 0; i < m_pDefinitionsU->GetCount(); ++i)
        szDesired.cx += m_pDefinitionsU->GetDefinition(i)->m_nMinSize;
    for (int i = 0; i < m_pDefinitionsV->GetCount(); ++i)
        szDesired.cy += m_pDefinitionsV->GetDefinition(i)->m_nMinSize;
    return szDesired;
}

SIZE CXTPMarkupGrid::ArrangeOverride(SIZE szFinal)
{
    const int nCount = GetChildCount();
    // Cache entries match children by index, so a child count that changed since the last measure
    // makes them useless. Each child then gets the whole area, as in a grid without definitions.
    if ((m_pColumnDefinitions->GetCount() == 0 && m_pRowDefinitions->GetCount() == 0) || !m_bCellsBuilt ||
        m_arrCells.size() != static_cast<size_t>(nCount)) {
        for (int i = 0; i < nCount; ++i) {
            CXTPMarkupUIElement* pChild = GetChildElement(i);
            if (pChild != nullptr)
                pChild->Arrange(CRect(0, 0, szFinal.cx, szFinal.cy));
        }
        return szFinal;
    }
    // Both axes must be finished before the loop, which reads the offsets and sizes set here.
    SetFinalSize(m_pDefinitionsU, szFinal.cx);
    SetFinalSize(m_pDefinitionsV, szFinal.cy);
    for (int i = 0; i < nCount; ++i) {
        CXTPMarkupUIElement* pChild = GetChildElement(i);
        if (pChild == nullptr)
            continue;
        const CELLCACHE& cell = m_arrCells[static_cast<size_t>(i)];
        const int x = m_pDefinitionsU->GetDefinition(cell.nColumnIndex)->m_nFinalOffset;
        const int y = m_pDefinitionsV->GetDefinition(cell.nRowIndex)->m_nFinalOffset;
        pChild->Arrange(CRect(x, y, x + GetFinalSizeForRange(m_pDefinitionsU, cell.nColumnIndex, cell.nColumnSpan),
                              y + GetFinalSizeForRange(m_pDefinitionsV, cell.nRowIndex, cell.nRowSpan)));
    }
    return szFinal;
}
