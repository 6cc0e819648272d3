#pragma once
#include <windows.h>

#include <memory>

#include "app/CMultiControl.h"
#include "platform/classlib/CDialogEx.h"
#include "resources/Resource.h"

class CDrawObject;
class CScrollBar;
class CZelkoraView;

// The properties page inside the Properties pane: dialog 759 with no
// controls of its own, filled by one CMultiControl. What a page shows is a
// PageDef: its slots as a table and three functions that load them from an
// object, store them back and refresh their enabled states. The dialog
// builds the requested page into the control (only when the page changes),
// loads the shown object and, when the control reports a finished change
// (WM_HSCROLL code 8), hands that object to the active canvas view, which
// decides which objects take the change.
//
// A page number without a definition becomes the current page without a
// rebuild: the items of the page before stay, nothing is loaded into them
// and nothing is stored from them.
//
// The program's pages (transparency, bevel, shadow, colour, blending, lens,
// paint-style pen and fill) are installed at construction. Each shown object
// leaves a snapshot of its pane fields, so a change spread over several
// objects writes only the fields the user changed.
class CUniversalPropDlg : public CDialogEx
{
public:
    enum { IDD = IDD_UNIVERSAL_PROPERTIES, kMarginX = 14 };
    enum { kLaneCount = 6 };

    // One entry of a list slot; key -1 for an entry without a data word.
    struct ListEntry
    {
        LPCTSTR caption;
        int key;
    };

    // One slot, in the order of the control's SetItem. A list slot takes its
    // entries after the slot is defined, its list (and the control's data
    // words) cleared first when clearList is set. lane is the slot's lane
    // mark (n >= 2 shows lane n - 2), 0 for none.
    struct SlotDef
    {
        int kind;
        LPCTSTR text;
        double value;
        double minimum;
        double maximum;
        int lane;
        const ListEntry* entries;
        int entryCount;
        BOOL clearList;
    };

    struct PageDef
    {
        int page;
        const SlotDef* slots;
        int slotCount;
        // Lane mark of slot 0 after the slots are defined; 0 sets none.
        int titleLane;
        void (*load)(CUniversalPropDlg& dlg, CDrawObject& object);
        // Writes the items into the object; may ask for a page switch.
        void (*store)(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
        BOOL (*updateStates)(CUniversalPropDlg& dlg);
    };

    // The animation lanes the control's lane marks name, in lane order.
    struct Lane
    {
        LPCTSTR name;
        COLORREF color;
    };
    static const Lane kLanes[kLaneCount];

    CUniversalPropDlg();
    ~CUniversalPropDlg() override;

    using CDialogEx::Create;
    BOOL Create(CWnd* pParentWnd);

    // The page numbers the pane toolbar and the canvas view exchange.
    enum {
        pageTransparency = 1,
        pageBevel = 2,
        pageShadow = 3,
        pageColor = 4,
        pageBlending = 5,
        pageLens = 6,
        pagePaintPen = 8,
        pagePaintFill = 9,
    };

    // The pages this dialog knows (not owned; a table that outlives it).
    void SetPages(const PageDef* pPages, int nCount);
    // The program's own page table.
    static const PageDef* StandardPages(int& nCount);
    const PageDef* FindPage(int nPage) const;

    // Shows the object (null disables the control) on a page; page 0 does
    // nothing.
    void ShowObject(CDrawObject* pObject, int nPage);
    void LoadItems(CDrawObject& object);
    // Writes the current page into the object. pageSwitch is 0 unless the
    // page asks for another one; nPage is the current page. FALSE when the
    // current page has no definition.
    BOOL StoreItems(CDrawObject& object, int& pageSwitch, int& nPage);
    // Writes the current page into a copy of the snapshot and copies into
    // the target only the pane fields that came out different from it.
    BOOL ApplyChangedItems(CDrawObject& target, int& pageSwitch, int& nPage);
    BOOL UpdateItemStates();

    // The fields this pane shows and writes; nothing without a source.
    static void CopyPaneFields(CDrawObject* pTo, const CDrawObject* pFrom);

    int GetCurrentPage() const { return m_currentPage; }
    CDrawObject* GetShownObject() const { return m_pShownObject; }
    CMultiControl& GetControl() { return m_control; }
    int GetMarginY() const { return m_marginY; }
    // Where the control goes in a client area of cx x cy.
    CRect ControlRect(int cx, int cy) const;

    // The canvas view of the main window's active frame, or null.
    static CZelkoraView* GetActiveCanvasView();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A pane body stays up: Enter and Esc do not end it.
    void OnOK() override {}
    void OnCancel() override {}
    // Gives a finished change of the shown object to the canvas view, which
    // decides which objects take it, re-renders and records the lane.
    virtual void HandChangeToView(CZelkoraView& view, CDrawObject& object);
    void BuildPage(const PageDef& page);

    // The page functions of the standard table.
    static void LoadTransparency(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreTransparency(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static void LoadBevel(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreBevel(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static void LoadShadow(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreShadow(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static void LoadColor(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreColor(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static BOOL UpdateColorStates(CUniversalPropDlg& dlg);
    static void LoadBlending(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreBlending(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static void LoadLens(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StoreLens(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static void LoadPaintPen(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StorePaintPen(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    static BOOL UpdatePaintPenStates(CUniversalPropDlg& dlg);
    static void LoadPaintFill(CUniversalPropDlg& dlg, CDrawObject& object);
    static void StorePaintFill(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch);
    // The list item's value as a whole entry index.
    int Choice() const;
    void Repaint();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CMultiControl m_control;
    CDrawObject* m_pShownObject = nullptr;
    // 0 until the first page is shown.
    int m_currentPage = 0;
    // Top and bottom margin: half the menu font's height (3 until read).
    int m_marginY = 3;
    const PageDef* m_pPages = nullptr;
    int m_pageCount = 0;
    // The pane fields of the shown object as they were when it was shown.
    std::unique_ptr<CDrawObject> m_pSnapshot;
    // Shadow and lens pages: the list entry last seen and the effect of the
    // other page kept while the list shows the entry leading there.
    int m_lastChoice = 0;
    int m_otherType = 0;
};
