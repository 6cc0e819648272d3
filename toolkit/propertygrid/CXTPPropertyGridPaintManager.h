#pragma once
#include <windows.h>
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"

class CDC;
class CXTPButton;
class CXTPComboBox;
class CXTPPropertyGrid;
class CXTPPropertyGridInplaceButton;
class CXTPPropertyGridItem;
class CXTPPropertyGridItemConstraint;
class CXTPPropertyGridItemMetrics;
class CXTPPropertyGridView;
class CXTPWinThemeWrapper;

// Draws everything of a property grid: rows (category bands, caption and
// value cells, grid lines, expand glyphs, selection, focus), in-place
// buttons and check marks, drop-down entries, the frame, the help and verbs
// panels and their splitters; and decides the colours and fonts of items.
// Colours of the grid as a whole live here, those of rows in the default
// item metrics. Nothing is valid before the first RefreshMetrics, which
// writes standard colour values only, so custom values survive it.
class CXTPPropertyGridPaintManager : public CXTPCmdTarget
{
public:
    enum { xtpGridControlsClassic = 0, xtpGridControlsThemed = 1, xtpGridControlsFlat = 2 };

    explicit CXTPPropertyGridPaintManager(CXTPPropertyGrid* pGrid);
    ~CXTPPropertyGridPaintManager() override;

    CXTPPropertyGridPaintManager(const CXTPPropertyGridPaintManager&) = delete;
    CXTPPropertyGridPaintManager& operator=(const CXTPPropertyGridPaintManager&) = delete;

    virtual COLORREF ResolveTextColor(CXTPPropertyGridItem* pItem, BOOL bValuePart);
    virtual COLORREF ResolveBackColor(CXTPPropertyGridItem* pItem, BOOL bValuePart);
    virtual HFONT ResolveFont(CXTPPropertyGridItem* pItem, BOOL bValuePart);
    virtual void PaintPanels(CDC* pDC);
    virtual void PaintViewBackground(CDC* pDC);
    // nPart: 0 verbs panel, 1 list, 2 help panel.
    virtual void PaintPanelFrame(CDC* pDC, CRect rc, int nPart);
    virtual void DeflateByFrame(CRect& rc);
    virtual void PaintRow(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void PaintListEntry(CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint, CRect rc, BOOL bSelected);
    virtual void AddValueIconWidth(CXTPPropertyGridItem* pItem, int& nWidth);
    virtual void AddCaptionIconWidth(CXTPPropertyGridItem* pItem, int& nWidth);
    virtual void MeasureRow(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void PaintInplaceButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton);
    virtual void RefreshMetrics();
    virtual int GetLineWidth() const { return m_nLineWidth; }
    virtual void SetLineWidth(int nWidth) { m_nLineWidth = nWidth; }
    virtual void PaintExpandGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc);
    virtual void PaintCategoryBand(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc);
    virtual void PaintValueCell(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc);
    virtual void PaintCaptionCell(CDC* pDC, CXTPPropertyGridItem* pItem, CRect rc);
    virtual void PaintInplaceButtons(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CXTPPropertyGridItem* pItem,
                                     CRect rc);
    virtual void PaintBoolCheck(CDC* pDC, CXTPPropertyGridItem* pItem);
    virtual void PaintCheckBox(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked);
    virtual void PaintRadioButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked);
    virtual void PaintSplitter(CDC* pDC, BOOL bHelp);

    // Lays the verbs out in rc: paints them for point (0, 0), else returns
    // the index of the verb under the point (-1 for none).
    int PaintVerbs(CDC* pDC, CRect rc, CPoint pt);
    CRect GetSplitterRect(CRect rcClient, BOOL bHelp) const;
    void PaintThemedCheckBox(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bChecked, BOOL bRadio);
    void PaintThemedButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton);
    void SetHiddenControlsTheme(int nTheme);

    CXTPPropertyGridItemMetrics* GetItemMetrics() const { return m_pMetrics; }
    // Used when the grid moves its default metrics to a new paint manager.
    CXTPPropertyGridItemMetrics* DetachItemMetrics();
    void SetItemMetrics(CXTPPropertyGridItemMetrics* pMetrics);
    CXTPPropertyGrid* GetGrid() const { return m_pGrid; }

    int m_nControlStyle = xtpGridControlsClassic;
    CXTPWinThemeWrapper* m_themeTree;
    CXTPWinThemeWrapper* m_themeButton;
    CXTPWinThemeWrapper* m_themeCombo;
    CXTPButton* m_pHiddenButton = nullptr;
    CXTPButton* m_pHiddenCheckBox = nullptr;
    CXTPComboBox* m_pHiddenCombo = nullptr;
    BOOL m_bUseHiddenControls = FALSE;
    CXTPPaintManagerColor m_clrFace;
    CXTPPaintManagerColor m_clrShadow;
    CXTPPaintManagerColor m_clrHighlight;
    CXTPPaintManagerColor m_clrHighlightText;
    CXTPPaintManagerColor m_clrListBack;
    CXTPPaintManagerColor m_clrListText;
    CXTPPaintManagerColor m_clrCategorySeparator;
    CXTPPaintManagerColor m_clrSplitter;
    int m_nLineWidth = 0;
    int m_nSplitterHeight;
    int m_nHelpHeight;
    int m_nVerbsHeight;
    BOOL m_bDrawSplitters = FALSE;

protected:
    // A row as the themes' overlays see it after the common painting.
    struct RowOverlay
    {
        CXTPPropertyGridItem* pItem = nullptr;
        CXTPPropertyGridView* pView = nullptr;
        CDC* pDC = nullptr;
        CRect rc;
    };
    // Paints the row the common way, then describes it for an overlay;
    // FALSE for a row without an item in a view (nothing to overlay).
    BOOL PaintCommonRow(LPDRAWITEMSTRUCT lpDrawItemStruct, RowOverlay& row);

    // Standard colours of the themes styled by the resource ini, by key
    // of its "PropertyGrid" section, each with the value used without one.
    struct IniColorDefaults
    {
        COLORREF clrBack, clrBackHelp, clrBackHighlight, clrBackNonHighlight;
        COLORREF clrText, clrTextHelp, clrTextVerb, clrTextCategory, clrTextReadOnly;
        COLORREF clrTextHighlight, clrTextNonHighlight, clrAreaFill;
        COLORREF clrGrid, clrBorder, clrSeparator, clrSplitter;
    };
    void LoadIniColors(const IniColorDefaults& defaults);

    // The item's caption or value metrics, when it has them.
    static CXTPPropertyGridItemMetrics* ItemMetrics(CXTPPropertyGridItem* pItem, BOOL bValuePart);
    // The caption or value icon of the item, or null.
    class CXTPImageManagerIcon* ItemIcon(CXTPPropertyGridItem* pItem, BOOL bValuePart);
    // Draws an icon at rc's left, vertically centred, and moves rc.left past it.
    void DrawItemIcon(CDC* pDC, CXTPImageManagerIcon* pIcon, CRect& rc);
    BOOL HasViewFocus(HWND hWndView) const;
    // The 9 by 9 glyph box of an item in a row, moved for its indent.
    static CRect GlyphBox(CXTPPropertyGridItem* pItem, const CRect& rc);
    // The triangle glyph of the newer themes: expanded solid, collapsed
    // outlined and filled.
    void PaintTriangleGlyph(CDC* pDC, CXTPPropertyGridItem* pItem, const CRect& rc, COLORREF clrExpanded,
                            COLORREF clrOutline, COLORREF clrFill);

    CXTPPropertyGrid* m_pGrid;
    CXTPPropertyGridItemMetrics* m_pMetrics;
};
