/*
 * Declares a panel whose children name their cell through attached properties for column, row and
 * spans, reachable from C++ through static accessors and from automation through the Ole wrappers.
 * The sizing helpers are static and work on whichever definition collection they are given, so one
 * set of code serves columns and rows alike. Between layout steps the state lives in the
 * definitions and in cached cell entries, which are chained by index into four lists. Measure
 * comes first, and arrange builds on the definitions it leaves behind.
 */
#pragma once
#include <vector>

#include "toolkit/markup/CXTPMarkupPanel.h"

class CXTPMarkupColumnDefinitionCollection;
class CXTPMarkupDefinitionBase;
class CXTPMarkupDefinitionCollection;
class CXTPMarkupRowDefinitionCollection;

// Lays its children out in columns and rows sized in pixels, to their
// content (Auto) or by weighted shares of the rest (Star). Measures the
// cells in four groups so that star sizes are known before the cells that
// depend on them; the arrange then shares the final size out.
class CXTPMarkupGrid : public CXTPMarkupPanel
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // One request of a cell that spans several definitions.
    struct SPANKEY
    {
        // nStart and nCount name a run of neighbouring definitions: a cell in column 1 with a span
        // of 2 gives nStart 1 and nCount 2, which covers columns 1 and 2. bColumn keeps such a run
        // apart from the same run of rows.
        int nCount;
        int nStart;
        int bColumn;
        int nValue;
    };

    // Has to set both definition collections: unlike the other pointers they have no default
    // initialiser, and the getters promise a non-null result.
    CXTPMarkupGrid();
    ~CXTPMarkupGrid() override;

    // Never null.
    CXTPMarkupColumnDefinitionCollection* GetColumnDefinitions() const { return m_pColumnDefinitions; }
    CXTPMarkupRowDefinitionCollection* GetRowDefinitions() const { return m_pRowDefinitions; }

    // The accessors take only the element, so a child can be given its cell without a grid at
    // hand.
    static int GetColumn(CXTPMarkupUIElement* pElement);
    static void SetColumn(CXTPMarkupUIElement* pElement, int nColumn);
    static int GetRow(CXTPMarkupUIElement* pElement);
    static void SetRow(CXTPMarkupUIElement* pElement, int nRow);
    // At least 1.
    static int GetColumnSpan(CXTPMarkupUIElement* pElement);
    static void SetColumnSpan(CXTPMarkupUIElement* pElement, int nSpan);
    static int GetRowSpan(CXTPMarkupUIElement* pElement);
    static void SetRowSpan(CXTPMarkupUIElement* pElement, int nSpan);

    void AssignProperty(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                        CXTPMarkupObject* pValue) override;

    void OleSetColumn(LPDISPATCH pElement, long nValue) { OleSet(m_pColumnProperty, pElement, nValue); }
    void OleSetColumnSpan(LPDISPATCH pElement, long nValue) { OleSet(m_pColumnSpanProperty, pElement, nValue); }
    void OleSetRow(LPDISPATCH pElement, long nValue) { OleSet(m_pRowProperty, pElement, nValue); }
    void OleSetRowSpan(LPDISPATCH pElement, long nValue) { OleSet(m_pRowSpanProperty, pElement, nValue); }
    // The getters go through the C++ accessors rather than the raw property, so automation sees
    // the same values and defaults as C++ callers.
    long OleGetColumn(LPDISPATCH pElement) { return OleGet(&GetColumn, pElement); }
    long OleGetColumnSpan(LPDISPATCH pElement) { return OleGet(&GetColumnSpan, pElement); }
    long OleGetRow(LPDISPATCH pElement) { return OleGet(&GetRow, pElement); }
    long OleGetRowSpan(LPDISPATCH pElement) { return OleGet(&GetRowSpan, pElement); }
    LPDISPATCH OleGetColumnDefinitions();
    LPDISPATCH OleGetRowDefinitions();

    static CXTPMarkupDependencyProperty* m_pColumnDefinitionsProperty;
    static CXTPMarkupDependencyProperty* m_pRowDefinitionsProperty;
    static CXTPMarkupDependencyProperty* m_pColumnProperty;
    static CXTPMarkupDependencyProperty* m_pRowProperty;
    static CXTPMarkupDependencyProperty* m_pColumnSpanProperty;
    static CXTPMarkupDependencyProperty* m_pRowSpanProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    // The layout facts of one cell. nNext is an index into m_arrCells, not a pointer, so the chain
    // survives a reallocation of the vector.
    struct CELLCACHE
    {
        int nColumnIndex;
        int nRowIndex;
        int nColumnSpan;
        int nRowSpan;
        int nSizeTypeU;
        int nSizeTypeV;
        int nNext;
        BOOL IsAutoU() const;
        BOOL IsStarU() const;
        BOOL IsAutoV() const;
        BOOL IsStarV() const;
    };
    using Definitions = std::vector<CXTPMarkupDefinitionBase*>;

    void ValidateDefinitionsStructure();
    // bTreatStarAsAuto covers an extent without a limit, where there is no rest to divide into
    // weighted shares.
    static void ValidateDefinitionsLayout(CXTPMarkupDefinitionCollection* pDefinitions, BOOL bTreatStarAsAuto);
    void ValidateCells();
    // Walks one list from nHead along nNext. The two flags relax a direction whose definitions are
    // not settled yet.
    void MeasureCellsGroup(CXTPMarkupDrawingContext* pDC, int nHead, BOOL bIgnoreDesiredSizeU, BOOL bForceInfinityV);
    void MeasureCell(CXTPMarkupDrawingContext* pDC, int nCell, BOOL bForceInfinityV);
    // In all the range helpers nStart is the first definition and nCount the number of
    // definitions, so 1 and 2 mean the definitions 1 and 2.
    static int GetMeasureSizeForRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount);
    static int GetFinalSizeForRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount);
    static void EnsureMinSizeInDefinitionRange(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount,
                                               double dRequested);
    // Shares go by weight: with 300 to divide and no other limits, "1*" and "2*" get 100 and 200.
    static void ResolveStar(CXTPMarkupDefinitionCollection* pDefinitions, double dAvailable);
    static void SetFinalSize(CXTPMarkupDefinitionCollection* pDefinitions, int nFinal);
    static Definitions ToVector(CXTPMarkupDefinitionCollection* pDefinitions, int nStart, int nCount);
    // Static, so it has no grid of its own: pObject is the object whose property changed, and a
    // grid has to be found from there.
    static void OnCellAttachedPropertyChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);
    static void OleSet(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pElement, long nValue);
    static long OleGet(int (*pfnGet)(CXTPMarkupUIElement*), LPDISPATCH pElement);
    // Takes the pointer by reference so that the caller's variable can be cleared as well. Only a
    // variable of the base collection type binds to it, which the two typed members below are not.
    static void ReleaseCollection(CXTPMarkupDefinitionCollection*& pCollection);

    CXTPMarkupColumnDefinitionCollection* m_pColumnDefinitions;
    CXTPMarkupRowDefinitionCollection* m_pRowDefinitions;
    // The collections the sizing code works on, typed by their base so that both directions share
    // the helpers. Null until they are first set.
    CXTPMarkupDefinitionCollection* m_pDefinitionsU = nullptr;
    CXTPMarkupDefinitionCollection* m_pDefinitionsV = nullptr;
    std::vector<CELLCACHE> m_arrCells;
    // Guards m_arrCells and the values below, which are meaningful only once the cells are built.
    BOOL m_bCellsBuilt = FALSE;
    // Heads of the four lists in m_arrCells, each followed through nNext.
    int m_nGroup1 = 0;
    int m_nGroup2 = 0;
    int m_nGroup3 = 0;
    int m_nGroup4 = 0;
    BOOL m_bHasStarCellsU = FALSE;
    BOOL m_bHasStarCellsV = FALSE;
    BOOL m_bHasGroup3CellsInAutoRows = FALSE;
};
