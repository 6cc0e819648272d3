#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPBufferedStatic.h"

// One colour cell of the button image editor: the palette, the transparent
// cell and the current-colour cell. The key colour RGB(255, 254, 255) shows
// as a white square with grey top-left and bottom-right quarters; a
// selected cell is framed black, white, black. A left-button press sends
// the parent WM_NOTIFY with NM_CLICK.
class CXTPImageEditorPicker : public CXTPBufferedStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPicker)
public:
    CXTPImageEditorPicker() = default;

    COLORREF GetColor() const { return m_clr; }
    void SetColor(COLORREF clr);
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void Draw(HDC hDC) override;

private:
    COLORREF m_clr = 0;
    BOOL m_bSelected = FALSE;
};
