#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CStringArray.h"
#include "platform/classlib/CWnd.h"

// The owner-drawn property control of the properties page: up to 30 rows
// ("slots") of sliders, check boxes, headers, lists, colours, pads and
// fields, held as parallel arrays. It keeps numbers and texts only and tells
// its parent about changes by posting WM_HSCROLL (5 while a value moves,
// 8 when an action is finished).
class CMultiControl : public CWnd
{
    DECLARE_DYNCREATE(CMultiControl)

public:
    enum { kSlotCount = 30, kControlId = 123456 };
    // Slot kinds; kReadOnly + kind is the same kind shown read-only.
    enum Kind {
        kindSlider = 0,
        kindCheck = 1,
        kindHeader = 2,
        kindOptionsVertical = 3,
        kindColor = 4,
        kindImageFile = 5,
        kindCheckRest = 6,
        kindTextLine = 7,
        kindDropList = 8,
        kindFont = 9,
        kindNote = 10,
        kindSquareSlider = 11,
        kindButtons = 12,
        kindReciprocal = 13,
        kindLogSlider = 14,
        kindPointPad = 15,
        kindInteger = 16,
        kindTextBlock = 17,
        kindCheckRange = 18,
        kindSpacer = 19,
        kindColorPad = 20,
        kindTintedColorPad = 21, // its marker takes the colour under it
        kindPointSummary = 22,
        kindFileList = 23,
        kindOptionsHorizontal = 24,
        kindSwitch = 25,
        kindBitFlags = 26,
        kindOffOnLock = 27,
        kindAbsent = 100,
        kReadOnly = 150
    };
    enum { codeChanging = SB_THUMBTRACK, codeFinished = SB_ENDSCROLL };

    CMultiControl();
    ~CMultiControl() override;

    BOOL CreateInRect(const RECT& rect, CWnd* pParent);

    // ---- page building
    void RemoveAll();
    void ClearLanes();
    void SetItem(int index, LPCTSTR lpszText, double value, double minimum, double maximum, int kind, double extra);
    void AddListItem(int index, LPCTSTR lpszEntry, int data);
    void ResetList(int index);
    void SetItemLane(int index, int lane);
    void SetItemCount(int count);
    int GetDefinedCount() const { return m_definedCount; }
    int GetShownCount() const { return m_shownCount; }
    void AddLane(COLORREF color, LPCTSTR lpszName);

    // ---- values
    void SetItemValue(int index, double value);
    double GetItemValue(int index) const;
    void SetItemEnabled(int index, int flag);
    BOOL GetItemEnabled(int index) const;
    void SetActive(int flag);
    int GetActive() const { return m_active; }
    BOOL IsItemEditable(int index) const;
    void UpdateEnabledStates();
    // Stores a scale slider's position and the value it stands for.
    void SetDragValue(int index, double position);
    CString FormatItemValue(int index) const;

    double GetItemMinimum(int index) const;
    double GetItemMaximum(int index) const;
    double GetItemExtra(int index) const;
    int GetItemKind(int index) const;
    int GetItemLane(int index) const;
    CString GetItemText(int index) const;
    void SetItemText(int index, LPCTSTR lpszText);

    // ---- list entries ("|"-separated text) and their data words
    CString GetListItemText(int index, int entry) const;
    void SetListItemText(int index, int entry, LPCTSTR lpszText);
    int GetItemData(int entry) const;
    int FindItemData(int data) const;

    // ---- results of the in-place editors, the drop-down list and the colour popup
    void ApplyEditedText(int index, LPCTSTR lpszText);
    void ApplyListChoice(int entry);
    void ApplyChosenColor(COLORREF color);

    // ---- fonts, files and thumbnails
    void EnumFontNames();
    CString ListFolderImages(const CString& path);
    void SelectListedFile(int index);
    CString GetThumbnailPath(const CString& imagePath) const;
    void SetCurrentFolder(LPCTSTR lpszFolder) { m_currentFolder = lpszFolder; }
    const CString& GetCurrentFolder() const { return m_currentFolder; }
    void SetThumbnailFolder(LPCTSTR lpszFolder) { m_thumbnailFolder = lpszFolder; }

    // ---- appearance
    void SetDiamondMarkers(int flag) { m_diamondMarkers = flag; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    void SetHeaderColor(COLORREF color) { m_headerColor = color; }
    void SetHeaderTextColor(COLORREF color) { m_headerTextColor = color; }
    void SetScrollBarColor(COLORREF color) { m_scrollBarColor = color; }

    // Posts WM_HSCROLL with the code and the active slot's value to the parent;
    // results of editors, lists and the popup carry 0 instead of a value.
    void NotifyParent(int code, BOOL bWithValue = TRUE);

    static BOOL IsValidIndex(int index) { return index >= 0 && index < kSlotCount; }
    // Truncates towards zero; NaN and values beyond int become 0 or the int limits.
    static int ToInt(double value);
    static void SplitEntries(const CString& text, CStringArray& entries);

    // Lays out and paints the shown slots into the target through an
    // off-screen buffer; stores the slot rectangles, content height, scroll
    // range and scroll thumb that hit testing uses.
    void PaintTo(CDC* pTarget);
    void DrawControl(CDC* pDC, const RECT& client);
    // Draws slot i with its row origin y and row right edge; returns the advance.
    int DrawItem(CDC* pDC, int index, int y, int right, const RECT& client);
    // Track styles: 0 plain, 1 compact, 2 hue spectrum, 3 second colour set, 4 hue shift.
    void DrawSlider(CDC* pDC, int index, const RECT& track, int style);
    // 3 bytes (red, green, blue) per column; kept until the width changes.
    void BuildHueTable(int width);
    void DrawCheckBox(CDC* pDC, int x, int y, BOOL bChecked, BOOL bEditable, BOOL bLock = FALSE);
    void DrawOptionMark(CDC* pDC, int x, int y, BOOL bSelected, BOOL bEditable);
    void DrawSwitch(CDC* pDC, const RECT& cell, BOOL bOn, const CString& label, BOOL bEditable);
    void DrawBitFlags(CDC* pDC, int index, const RECT& row, BOOL bEditable);
    void DrawOffOnLock(CDC* pDC, int index, const RECT& row, BOOL bEditable);
    void DrawButtonFace(CDC* pDC, const RECT& rect, CString label, BOOL bPressed, BOOL bEditable);
    void DrawDropDown(CDC* pDC, int index, const RECT& rect, const CString& text, BOOL bEditable, BOOL bSpinner);
    void DrawPointPad(CDC* pDC, int index, const RECT& pad, BOOL bEditable);
    void DrawColorPad(CDC* pDC, int index, const RECT& pad, BOOL bEditable);
    void DrawThumbnailList(CDC* pDC, int index, const RECT& list, BOOL bEditable);
    void DrawListRow(CDC* pDC, int index, int row, const RECT& rect, BOOL bEditable);
    void DrawThumbnail(CDC* pDC, const CString& imagePath, const RECT& box, BOOL bEditable);
    void DrawLaneMarker(CDC* pDC, int index, int right, const RECT& client);
    void DrawOptionBracket(CDC* pDC, int index, const RECT& client);
    void DrawScrollBar(CDC* pDC, const RECT& client);
    // Colour of a slot's lane marker.
    COLORREF LaneMarkerColor(int index) const;

    // Messages of the in-place editor, the drop-down list and the colour popup.
    enum { msgEditEnd = 0x7F4, msgListEnd = 0x7F5, msgColorChosen = 0x272C };
    enum { browseApplication = 10, browseFileList = 100 };

    // Typed numbers go to a focused slider; everything else passes on.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Handles one key while typing a number or on a focused slider; TRUE when swallowed.
    BOOL HandleKey(UINT nVirtKey);
    // Open-file dialog for the active slot (mode 10 an application, 100 a file list, else an image).
    void BrowseForFile(int mode);

    BOOL IsTypedKind(int index) const;
    void StartNumberEntry(int index);
    void TypeCharacter(WCHAR ch);
    void StoreTypedNumber();
    void ClickSlot(int index, UINT nFlags, CPoint point);
    void BeginDrag(int index, CPoint point);
    void SetPadPoint(int index, CPoint point, BOOL bFractions);
    void ClickFileList(int index, CPoint point);
    void ScrollFileList(int index, int y);
    void ScrollToPoint(int y);
    void OpenTextEditor(int index);
    void OpenDropList(int index, const CStringArray& entries);
    void OpenColorPopup(int index);

    // Set once a drag has moved its slider, so that going back to the start restores the start.
    BOOL m_dragChangedValue = FALSE;

protected:
    // ---- painting handlers
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    // ---- input handlers
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnEditEnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListEnd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int BaseKind(int index) const;
    void RedrawNow();

public:
    // ---- slot records
    RECT m_itemRect[kSlotCount] = {};
    double m_itemMin[kSlotCount] = {};
    double m_itemMax[kSlotCount] = {};
    double m_itemExtra[kSlotCount] = {};
    POINT m_dragAnchor[kSlotCount] = {};
    POINT m_dragLast[kSlotCount] = {};
    CString m_itemText[kSlotCount];
    BYTE m_itemKind[kSlotCount] = {};
    BYTE m_itemEnabled[kSlotCount] = {};
    int m_itemLane[kSlotCount] = {};
    double m_itemValue[kSlotCount] = {};

    // ---- control-wide state
    int m_width = 0;
    int m_height = 0;
    CWnd* m_pParent = nullptr;
    CString m_currentFolder;
    CString m_thumbnailFolder;
    int m_diamondMarkers = 0;
    COLORREF m_backgroundColor = RGB(132, 137, 150);
    COLORREF m_headerColor = RGB(80, 85, 100);
    COLORREF m_headerTextColor = RGB(200, 200, 200);
    COLORREF m_scrollBarColor = RGB(72, 77, 90);
    CStringArray m_fileList;
    CArray<COLORREF, COLORREF> m_laneColors;
    CStringArray m_laneNames;
    CStringArray m_fontList;
    int m_thumbRowHeight = 40;
    int m_firstListRow = 0;
    int m_firstPaintedListRow = -1;
    int m_largeThumbnails = 0;
    int m_contentHeight = 0;
    int m_numberEditSlot = -1;
    CString m_numberEditText;
    int m_replaceOnFirstKey = 0;
    double m_savedValue = 0;
    int m_activeSlot = -1;
    BYTE* m_hueTable = nullptr;
    int m_hueCount = 0;
    int m_expandedPointSlot = -1;
    int m_focusedSlot = 0;
    int m_shownCount = 1;
    int m_definedCount = 0;
    BYTE m_dragging = 0;
    double m_dragStartValue = 0;
    int m_rowStep = 40;
    int m_pressedButtonSlot = -1;
    int m_pressedArrow = 0;
    int m_active = 1;
    int m_scrollOffset = 0;
    int m_scrollBarHot = 0;
    int m_thumbDragging = 0;
    RECT m_scrollThumb = {};
    int m_thumbGrabOffset = 0;
    int m_scrollRange = 0;
    int m_colorSlot = -1;
    int m_textEditSlot = -1;
    int m_listSlot = -1;
    int m_hoveredSlot = -1;
    int m_prevHoveredSlot = -1;
    int m_laneNameShown = 0;
    CArray<UINT, UINT> m_listData;
};
