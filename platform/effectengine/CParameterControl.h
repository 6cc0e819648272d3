#pragma once
#include <windows.h>

#include "platform/effectengine/CEffectProgram.h"

// The engine's parameter control: a child window with a label and a slider
// for each parameter of the loaded effect. A moved slider changes the value
// in the effect and is posted to the parent as WM_HSCROLL, low word 8, with
// this window's handle, so that the parent runs the effect again.
class CParameterControl
{
public:
    ~CParameterControl();

    bool Create(HWND parent, const RECT& rect, COLORREF background);
    void Destroy();
    // Rebuilds the rows for the effect (null: none); the control keeps the
    // pointer until the next call.
    void Rebuild(CEffectProgram* program);
    void Lock(bool lock);
    void SetLabelColors(COLORREF label, COLORREF value);
    HWND Handle() const { return m_hWnd; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateLabel(size_t index);

    HWND m_hWnd = nullptr;
    HBRUSH m_background = nullptr;
    COLORREF m_backgroundColor = RGB(240, 240, 240);
    COLORREF m_labelColor = RGB(0, 0, 0);
    COLORREF m_valueColor = RGB(0, 0, 0);
    CEffectProgram* m_program = nullptr;
    HFONT m_font = nullptr;
    bool m_locked = false;
};
