#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/program/UiElement.h"

// What a UI-automation tool sees of one process: its shown windows, and the
// controls of every command bar (menu bar, tool bars, open popup menus) as
// their accessibility objects answer them.
class UiMap
{
public:
    explicit UiMap(DWORD processId);

    std::vector<HWND> TopWindows() const;
    std::vector<UiElement> Windows() const;
    std::vector<UiElement> BarControls() const;
    static std::vector<UiElement> BarControls(HWND bar);

    // The first shown bar control whose accessible name is `name` (mnemonic
    // markers already gone); an empty element when there is none.
    UiElement Control(const std::wstring& name) const;
    // Every shown bar control of that name.
    std::vector<UiElement> Controls(const std::wstring& name) const;
    // The first shown window of that class (and text, when given).
    HWND Window(const std::wstring& className, const std::wstring& text = L"") const;
    // A shown top-level dialog or message box (#32770) of the process.
    HWND Dialog() const;

    static std::wstring ClassOf(HWND window);
    static std::wstring TextOf(HWND window);
    // What a control holds (an edit box's text), asked of the control itself:
    // TextOf gives only the caption of another process's window.
    static std::wstring ControlText(HWND window);
    // The shown descendant of `parent` with the largest area whose class
    // starts with `classPrefix`; null when none.
    static HWND LargestChild(HWND parent, const std::wstring& classPrefix);

    // One line per element: class, name, state, rectangle.
    std::wstring Describe() const;

private:
    std::vector<HWND> Bars() const;
    static std::vector<UiElement> BarControls(HWND bar, const std::wstring* onlyName);

    DWORD m_processId;
};
