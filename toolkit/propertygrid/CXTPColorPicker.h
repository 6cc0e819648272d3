#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CString.h"
#include "toolkit/propertygrid/CXTPButton.h"
#include "toolkit/propertygrid/DAV_PICK_BUTTON.h"

class CDataExchange;

// A push button showing a colour swatch and a drop-down arrow; pressing it
// (mouse, Enter, Space or Down) opens a colour popup below it. What the
// popup reports reaches the picker's owner (else its parent) as WM_COMMAND
// with the picker's id and the popup's message number as the code: 0x272A
// opened, 0x2729 same colour chosen, 0x272C new colour (the picker takes
// it), 0x272D cancelled, 0x272E No Fill (colour -1), 0x272B closed.
class CXTPColorPicker : public CXTPButton
{
    DECLARE_DYNAMIC(CXTPColorPicker)
public:
    // Posted to itself: opens the popup after the current message.
    static constexpr UINT kMsgOpenPopup = 0x2745;

    CXTPColorPicker();
    ~CXTPColorPicker() override;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DrawThroughTheme(CDC* pDC) override;

    virtual void SetColor(COLORREF clr);
    virtual COLORREF GetColor() const;
    virtual void SetCaptionShown(BOOL bShow);
    virtual BOOL IsCaptionShown() const;
    virtual void SetColorAsText(BOOL bColorText);
    virtual BOOL IsColorAsText() const;
    virtual void SetAutomaticColor(COLORREF clr);
    virtual COLORREF GetAutomaticColor() const;
    virtual void ModifyPopupStyle(DWORD dwRemove, DWORD dwAdd);
    virtual void RequestPopup();
    virtual COLORREF GetCaptionContrast() const;
    virtual void DrawSwatch(CDC* pDC);

    BOOL IsPopupOpen() const { return m_bPopupOpen; }
    DWORD GetPopupStyle() const { return m_dwPopupStyle; }

    BOOL m_bShowTitles = TRUE;
    CString m_strThemeColorsTitle;
    CString m_strStandardColorsTitle;
    CString m_strUserColorsTitle;
    std::vector<DAV_PICK_BUTTON> m_arrThemeColors;
    std::vector<DAV_PICK_BUTTON> m_arrStandardColors;
    const DAV_PICK_BUTTON* m_pUserColors = nullptr;
    int m_nUserColorCount = 0;
    int m_nColumns = 8;

protected:
    void OpenPopup();
    void Forward(UINT nCode);
    void RedrawNow();

    BOOL m_bShowText = TRUE;
    BOOL m_bColorText = FALSE;
    BOOL m_bPopupOpen = FALSE;
    DWORD m_dwPopupStyle = 0xA6;
    COLORREF m_clr = 0xFF000000;
    COLORREF m_clrDefault = 0xFF000000;
};

// Exchanges a picker's colour with a variable.
void DDX_ColorPickerColor(CDataExchange* pDX, int nIDC, COLORREF& value);
