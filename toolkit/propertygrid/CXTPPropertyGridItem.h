/*
 * Declares the base that the yes/no, colour and number items build on: virtual hooks for drawing,
 * input and editing around a value held as text. A typed kind overrides SetValueText to parse the
 * text, stores its own value, then passes the formatted text to the base version, so m_strValue
 * follows the typed value. An edit is asked for with OnEditRequested, its result goes through
 * OnEditConfirmed and, if accepted, on to OnValueEdited; OnEditCancelled is the other way out.
 * Drawing and geometry depend on the view in m_pGrid, which is null while the item is detached.
 */
#pragma once
#include <windows.h>
#include <vector>
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "toolkit/foundation/CXTPAccessible.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

// Forward declarations are enough here, since these types appear just as pointers and references;
// a source that uses their members includes the real header.
class CDC;
class CXTPImageManager;
class CXTPMarkupUIElement;
class CXTPPropertyGrid;
class CXTPPropertyGridInplaceButton;
class CXTPPropertyGridInplaceButtons;
class CXTPPropertyGridInplaceControl;
class CXTPPropertyGridInplaceEdit;
class CXTPPropertyGridInplaceList;
class CXTPPropertyGridItemConstraint;
class CXTPPropertyGridItemConstraints;
class CXTPPropertyGridItemMetrics;
class CXTPPropertyGridItems;
class CXTPPropertyGridPaintManager;
class CXTPPropertyGridView;

// One node of a property grid: a category, an item or a sub-item. The value
// is kept as text (typed kinds convert), beside the value it started with.
// Lists hold counted references; the last release deletes the item.
// Lifecycle: created detached, added to a parent (or to the view as a
// category) which sets view and indent, gets a row while its parent is
// expanded and in view, released by its parent's list.
class CXTPPropertyGridItem : public CXTPCmdTarget, public CXTPAccessible
{
    DECLARE_DYNAMIC(CXTPPropertyGridItem)
public:
    // Bits to be combined: the yes/no kind sets edit and combo button, 1 | 4 = 5, and the colour
    // kind edit and expand button, 1 | 2 = 3.
    enum { xtpGridItemHasEdit = 1, xtpGridItemHasExpandButton = 2, xtpGridItemHasComboButton = 4 };

    CXTPPropertyGridItem(LPCTSTR lpszCaption, LPCTSTR lpszValue = nullptr, CString* pBindString = nullptr);
    explicit CXTPPropertyGridItem(UINT nCaptionId, LPCTSTR lpszValue = nullptr, CString* pBindString = nullptr);
    ~CXTPPropertyGridItem() override;

    // Copying is barred because the item holds raw pointers to its child list, constraints,
    // metrics and markup, which a memberwise copy would share between two items.
    CXTPPropertyGridItem(const CXTPPropertyGridItem&) = delete;
    CXTPPropertyGridItem& operator=(const CXTPPropertyGridItem&) = delete;

    virtual void MakeReadOnly(BOOL bReadOnly = TRUE);
    virtual CString GetValueTemplate() const { return m_strValueTemplate; }
    virtual BOOL IsReadOnly() const { return m_bReadOnly; }
    // The typed kinds ask this before a click, key or button may change the value, so an override
    // governs those paths too.
    virtual BOOL IsEditable() const;
    // The rectangle is both input and output: an override calls the base first, then trims the
    // result, as the colour kind does to keep its swatch uncovered.
    virtual void GetEditRect(CRect& rc);
    // An override must end in the base version, called by its qualified name; an unqualified call
    // would come back to the override and never finish.
    virtual void SetValueText(LPCTSTR lpszValue);
    // Takes the text that OnEditConfirmed has accepted, so a caller must have had TRUE from there
    // first.
    virtual void OnValueEdited(LPCTSTR lpszValue);
    virtual void OnValueTextChanged();
    // The typed overrides return TRUE once they have painted the value cell themselves.
    virtual BOOL OnDrawValue(CDC* pDC, CRect rcValue);
    virtual void OnDrawConstraint(CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint, CRect rc, BOOL bSelected);
    virtual void OnMeasureConstraint(CSize& sz, CDC* pDC, CXTPPropertyGridItemConstraint* pConstraint);
    virtual void OnMeasureRow(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual BOOL DiffersFromDefault() const;
    virtual void RestoreDefaultValue();
    // The text to draw, which may differ from the stored value: the yes/no kind gives an empty
    // string while it shows a check box.
    virtual CString GetDisplayText() const;
    virtual CXTPPropertyGridInplaceEdit& GetGridEdit();
    virtual void SelectInplaceEditText();
    virtual BOOL IsInplaceButtonShown(CXTPPropertyGridInplaceButton* pButton) const;
    // FALSE keeps an editor from opening; the colour kind asks this before it creates its popup or
    // dialog.
    virtual BOOL OnEditRequested();
    // The string is passed by reference so that the text can be changed on the way; after TRUE the
    // caller must go on with this string and not with its own earlier copy.
    virtual BOOL OnEditConfirmed(CString& strValue);
    virtual void OnEditCancelled();
    virtual void OnEditFinished();
    virtual DWORD GetEditWindowStyle() const;
    virtual void SetInView(BOOL bInView) { m_bVisible = bInView; }
    virtual void OnRowIndexChanged() {}
    virtual void ShowInplaceControls();
    virtual void HideInplaceControls();
    virtual BOOL OnChar(UINT nChar);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) {}
    virtual BOOL OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {}
    // TRUE means the key was used up. The default uses none, so an override passes on the keys it
    // does not handle and returns the base result.
    virtual BOOL OnKeyDown(UINT /*nChar*/) { return FALSE; }
    virtual void OnAddedToGrid();
    virtual void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* pButton);
    virtual CXTPPropertyGridInplaceList& GetGridDropDown();
    virtual void UpdateEditText(LPCTSTR lpszText);
    // Pulls in a value the caller has written straight to the bound variable. The typed overrides
    // compare first, so an unchanged variable causes no new SetValueText.
    virtual void RefreshFromBinding();
    // The constraint list calls this after AddConstraint and after RemoveAll, when the list
    // already has its new content.
    virtual void OnConstraintListChanged() {}
    virtual void RebuildCaption();
    virtual BOOL FocusFirstInplaceControl(BOOL bForward);
    virtual CString GetValueText() const { return m_strValue; }

    CXTPPropertyGridItem* AddChildItem(CXTPPropertyGridItem* pItem);
    CXTPPropertyGridItem* InsertChildAt(int nIndex, CXTPPropertyGridItem* pItem);
    void ExpandItem();
    void CollapseItem();
    void ScrollIntoView();
    void MakeCurrent();
    BOOL IsRowSelected() const;
    void ChangeCaption(LPCTSTR lpszCaption);
    void ChangeCaption(UINT nCaptionId);
    // Returns a string of its own, whereas GetCaption hands out a pointer into m_strCaption that
    // must not be kept across a caption change.
    CString CopyCaption() const { return m_strCaption; }
    CString CopyDescription() const { return m_strDescription; }
    CString CopyTooltip() const { return m_strTooltip; }
    void SetDescription(LPCTSTR lpszDescription) { m_strDescription = lpszDescription; }
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    void SetItemFlags(DWORD dwFlags);
    DWORD GetItemFlags() const { return m_dwFlags; }
    void SetIndent(int nIndent);
    CXTPPropertyGridItemMetrics* GetItemMetrics(BOOL bValueMetrics, BOOL bCreate = TRUE);
    // In client coordinates of the view; a caller that places a top-level window, like the colour
    // popup, converts them to screen coordinates first.
    CRect GetRowRect() const;
    CRect GetValueAreaRect();
    BOOL HitTestValueCell(CPoint point);
    void InvalidateRow();
    void RefreshInplace(BOOL bRedraw = TRUE);
    // With just two constraints, as in the yes/no kind, one step acts as a toggle.
    BOOL StepToNextConstraint();
    BOOL HasShownChildren() const;
    BOOL IsDescendantOf(const CXTPPropertyGridItem* pAncestor) const;
    void NotifyValueChanged();
    void ReleaseContents();

    // Accessors.
    LPCTSTR GetCaption() const { return m_strCaption; }
    CString GetDefaultValue() const { return m_strDefaultValue; }
    void SetDefaultValue(LPCTSTR lpszValue) { m_strDefaultValue = lpszValue; }
    CXTPPropertyGridItems* GetChilds() const { return m_pChilds; }
    BOOL HasChilds() const;
    CXTPPropertyGridItemConstraints* GetConstraints() const { return m_pConstraints; }
    CXTPPropertyGridInplaceButtons* GetInplaceButtons() const { return m_pInplaceButtons; }
    // This is the live vector, not a copy: adding or removing controls while looping over it
    // invalidates the loop's iterators.
    std::vector<CXTPPropertyGridInplaceControl*>& GetInplaceControls() { return m_arrInplaceControls; }
    CXTPPropertyGridItem* GetParentItem() const { return m_pParent; }
    CXTPPropertyGridView* GetGridView() const { return m_pGrid; }
    CXTPPropertyGrid* GetGrid() const;
    // Callers test the result for null before use, as an item can be asked to draw or measure
    // without a manager at hand.
    CXTPPropertyGridPaintManager* GetPaintManager() const;
    CXTPImageManager* GetImageManager() const;
    int GetIndent() const { return m_nIndent; }
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int nIndex) { m_nIndex = nIndex; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsCategory() const { return m_bCategory; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsExpandable() const { return m_bExpandable; }
    void SetExpandable(BOOL bExpandable) { m_bExpandable = bExpandable; }
    BOOL IsHidden() const { return m_bHidden; }
    // Stores the flag and nothing more; it neither repaints nor rebuilds rows. It is also separate
    // from m_bVisible, which SetInView keeps.
    void SetHidden(BOOL bHidden) { m_bHidden = bHidden; }
    UINT GetID() const { return m_nId; }
    void SetID(UINT nId) { m_nId = nId; }
    BOOL IsPassword() const { return m_bPassword; }
    // Shares m_chPassword with SetMask, so the later call decides the character: SetPasswordMask()
    // followed by SetMask with its default prompt leaves '_' there, not '*'.
    void SetPasswordMask(WCHAR chMask = L'*')
    {
        m_bPassword = TRUE;
        m_chPassword = chMask;
    }
    WCHAR GetPasswordChar() const { return m_chPassword; }
    int GetMultiLinesCount() const { return m_nLinesCount; }
    void SetMultiLinesCount(int nLines) { m_nLinesCount = nLines; }
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    BOOL GetConstraintEdit() const { return m_bConstraintEdit; }
    void SetConstraintEdit(BOOL bConstraintEdit) { m_bConstraintEdit = bConstraintEdit; }
    int GetDropDownItemCount() const { return m_nDropDownItemCount; }
    CXTPMarkupUIElement* GetCaptionMarkup() const { return m_pMarkupCaption; }
    CXTPMarkupUIElement* GetValueMarkup() const { return m_pMarkupValue; }
    void SetValueTemplate(LPCTSTR lpszTemplate) { m_strValueTemplate = lpszTemplate; }
    BOOL IsAutoComplete() const { return m_bAutoComplete; }
    void SetAutoComplete(BOOL bAutoComplete) { m_bAutoComplete = bAutoComplete; }
    // The edit mask, its literal template and prompt character (kept in
    // the password character); masking goes on with them.
    void SetMask(LPCTSTR lpszMask, LPCTSTR lpszLiteral, WCHAR chPrompt = L'_')
    {
        m_strMask = lpszMask;
        m_strLiteral = lpszLiteral;
        m_chPassword = chPrompt;
        m_bUseMask = TRUE;
    }
    BOOL IsMaskEnabled() const { return m_bUseMask; }
    CString GetMask() const { return m_strMask; }
    CString GetMaskLiteral() const { return m_strLiteral; }
    void SetDropDownItemCount(int nCount) { m_nDropDownItemCount = nCount; }

    // Accessibility of the row.
    HRESULT GetAccessibleParent(IDispatch** ppdispParent) override;
    HRESULT GetAccessibleName(VARIANT varChild, BSTR* pszName) override;
    HRESULT GetAccessibleValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT GetAccessibleDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT GetAccessibleState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT AccessibleSelect(long flagsSelect, VARIANT varChild) override;
    CCmdTarget* GetAccessibleCmdTarget() override { return this; }

protected:
    void Init(LPCTSTR lpszValue, CString* pBindString);
    void SetCaptionText(LPCTSTR lpszCaption);
    // Notifications 11 to 13 through the view; FALSE when the owner cancels.
    BOOL NotifyEdit(WPARAM nCode, CString* pValue);

    BOOL m_bConstraintEdit = FALSE;
    int m_nIndex = -1;
    int m_nIndent = 0;
    UINT m_nId = 0;
    // Derived constructors replace the whole set in their bodies, so a bit they still want, such
    // as xtpGridItemHasEdit, has to be named again.
    DWORD m_dwFlags = xtpGridItemHasEdit;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bVisible = FALSE;
    BOOL m_bCategory = FALSE;
    BOOL m_bExpandable = TRUE;
    BOOL m_bExpanded = FALSE;
    CString m_strValue;
    // The typed constructors copy m_strValue here after their first typed set, so the default is
    // in the same format as later values and can be compared with them as text.
    CString m_strDefaultValue;
    CString m_strCaption;
    CString m_strDescription;
    CString m_strTooltip;
    CXTPPropertyGridItem* m_pParent = nullptr;
    CXTPPropertyGridView* m_pGrid = nullptr;
    CXTPPropertyGridItems* m_pChilds;
    // Has no initializer, unlike the pointers above, so the base constructors must set it: the
    // yes/no constructor adds its two constraints through it straight away.
    CXTPPropertyGridItemConstraints* m_pConstraints;
    BOOL m_bAutoComplete = FALSE;
    CXTPPropertyGridItemMetrics* m_pValueMetrics = nullptr;
    CXTPPropertyGridItemMetrics* m_pCaptionMetrics = nullptr;
    CXTPPropertyGridInplaceButtons* m_pInplaceButtons;
    std::vector<CXTPPropertyGridInplaceControl*> m_arrInplaceControls;
    int m_nDropDownItemCount = 10;
    // A plain pointer, so the string it refers to has to live for as long as the binding is set.
    CString* m_pBindString = nullptr;
    // The number kind keeps its printf-style format here; empty there means the user's regional
    // format.
    CString m_strFormat;
    CString m_strMask;
    CString m_strLiteral;
    CString m_strValueTemplate;
    WCHAR m_chPassword = L'*';
    BOOL m_bUseMask = FALSE;
    BOOL m_bPassword = FALSE;
    BOOL m_bHidden = FALSE;
    int m_nHeight = -1;
    int m_nLinesCount = 1;
    // Lets the edit control scroll sideways when the text is wider than the value cell.
    DWORD m_dwEditStyle = ES_AUTOHSCROLL;
    CXTPMarkupUIElement* m_pMarkupCaption = nullptr;
    CXTPMarkupUIElement* m_pMarkupMessage = nullptr;
    CXTPMarkupUIElement* m_pMarkupValue = nullptr;

    // m_pGrid and m_pParent have public getters but no setters; friendship lets the view reach
    // them directly.
    friend class CXTPPropertyGridView;

    DECLARE_INTERFACE_MAP()
};
