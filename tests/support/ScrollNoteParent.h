#pragma once
// A parent window class for tests of controls that report to their parent
// with WM_HSCROLL: it records each notification's code, high word and
// whether it arrived while the test was still inside its call to the
// control (sent) or later through the queue (posted).
#include <windows.h>

#include <ostream>
#include <vector>

struct ScrollNote
{
    int code;
    int high;
    bool sent;
    bool operator==(const ScrollNote& other) const
    {
        return code == other.code && high == other.high && sent == other.sent;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ScrollNote& n)
{
    return os << "(" << n.code << "," << n.high << (n.sent ? ",sent)" : ",posted)");
}

namespace ScrollNoteParent {

constexpr wchar_t kClassName[] = L"ScrollNoteTestParent";
// Where notifications go (none: dropped), and whether the test is inside a call.
inline std::vector<ScrollNote>* notes = nullptr;
inline bool inCall = false;

inline LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL && notes != nullptr)
        notes->push_back({LOWORD(wParam), HIWORD(wParam), inCall});
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

inline void Register()
{
    WNDCLASSW wc{};
    if (::GetClassInfoW(::GetModuleHandleW(nullptr), kClassName, &wc))
        return;
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    ::RegisterClassW(&wc);
}

} // namespace ScrollNoteParent
