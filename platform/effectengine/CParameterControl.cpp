/*
 * Shows a label and a slider for each parameter of an effect and writes slider moves straight into
 * the program. Create makes the child window, Rebuild fills it with rows, and OnMessage answers
 * the scroll messages by storing the value and refreshing the label. Child ids tie a slider to its
 * parameter, so Rebuild, UpdateLabel and the scroll handler must agree on the numbering. The
 * program is borrowed: it must live until Rebuild gets another pointer or Destroy drops it.
 */
#include "platform/effectengine/CParameterControl.h"

#include <commctrl.h>

#include <string>

namespace {

const wchar_t kClassName[] = L"KivranaParameterControl";
// Rows are stacked at this distance: 16 for the label, 24 for the slider and a gap of 4.
const int kRowHeight = 44;
const int kLabelHeight = 16;
const int kFirstChild = 100; // label i: 100 + 2 i, slider: 101 + 2 i

HINSTANCE ThisModule()
{
    // Looks up the module that contains this function, which inside a DLL is not the program's
    // own. The reference count stays as it is, so there is nothing to release.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

std::wstring Widen(const std::string& text)
{
    std::wstring wide;
    // Names are read up to a blank, so an underscore stands for a space: Blur_radius shows as Blur
    // radius. The cast through unsigned char keeps bytes above 127 from being sign-extended, where
    // E9 would become FFE9.
    for (char c : text)
        wide += c == '_' ? L' ' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

} // namespace

CParameterControl::~CParameterControl()
{
    Destroy();
}

bool CParameterControl::Create(HWND parent, const RECT& rect, COLORREF background)
{
    // Creating again replaces the old window; it is gone even when the parent then proves invalid.
    Destroy();
    if (parent == nullptr || !IsWindow(parent))
        return false;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    HINSTANCE instance = ThisModule();
    WNDCLASSW wc{};
    // The class is registered once for the module; later controls find it here.
    if (!GetClassInfoW(instance, kClassName, &wc)) {
        wc.lpfnWndProc = &CParameterControl::WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }
    m_backgroundColor = background;
    // Owned by this object and deleted in Destroy. The window class has no brush of its own, so
    // OnMessage paints with this one.
    m_background = CreateSolidBrush(background);
    m_hWnd = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect.left,
                             rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, instance, this);
    // The parent's font is only borrowed and must not be deleted here. Null means the parent uses
    // the system font.
    m_font = reinterpret_cast<HFONT>(SendMessageW(parent, WM_GETFONT, 0, 0));
    return m_hWnd != nullptr;
}

void CParameterControl::Destroy()
{
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        // Cut the link first: messages sent while the window is destroyed then go to the default
        // procedure and not to this object. The brush follows after the window, which paints with
        // it.
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
    if (m_background != nullptr)
        DeleteObject(m_background);
    m_background = nullptr;
    m_program = nullptr;
}

void CParameterControl::Rebuild(CEffectProgram* program)
{
    m_program = program;
    if (m_hWnd == nullptr || !IsWindow(m_hWnd))
        return;
    // Asks for the first child each time, since a destroyed child can no longer lead to the next.
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = GetWindow(m_hWnd, GW_CHILD))
        DestroyWindow(child);
    if (program == nullptr)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Leaves 4 pixels on either side of the label; the slider adds the 8 back and spans the full
    // width.
    const int width = client.right - 8;
    HINSTANCE instance = ThisModule();
    for (size_t i = 0; i < program->m_parameters.size(); ++i) {
        const CEffectProgram::Parameter& p = program->m_parameters[i];
        const int top = 4 + static_cast<int>(i) * kRowHeight;
        const int id = kFirstChild + 2 * static_cast<int>(i);
        HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 4, top, width, kLabelHeight,
                                     m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        HWND slider = CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ, 0,
                                      top + kLabelHeight, width + 8, kRowHeight - kLabelHeight - 4, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id + 1)), instance, nullptr);
        if (m_font != nullptr)
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        // The range must be set before the position, because a trackbar forces the position into
        // its current range.
        SendMessageW(slider, TBM_SETRANGEMIN, FALSE, p.minimum);
        SendMessageW(slider, TBM_SETRANGEMAX, FALSE, p.maximum);
        SendMessageW(slider, TBM_SETPOS, TRUE, p.value);
        // A lock set before the rows existed still applies to them.
        EnableWindow(slider, !m_locked);
        UpdateLabel(i);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CParameterControl::Lock(bool lock)
{
    // Remembered even without a window, for the sliders Rebuild makes later.
    m_locked = lock;
    if (m_hWnd == nullptr)
        return;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        EnableWindow(child, !lock);
}

void CParameterControl::SetLabelColors(COLORREF label, COLORREF value)
{
    m_labelColor = label;
    m_valueColor = value;
}

// Sets the text of one row, which Rebuild creates empty. Does nothing without a program or for an
// index past its list.
void CParameterControl::UpdateLabel(size_t index)
{
    if (m_program == nullptr || index >= m_program->m_parameters.size())
        return;
    const CEffectProgram::Parameter& p = m_program->m_parameters[index];
    const std::wstring text = Widen(p.name) + L": " + std::to_wstring(p.value);
    SetDlgItemTextW(m_hWnd, kFirstChild + 2 * static_cast<int>(index), text.c_str());
}

LRESULT CALLBACK CParameterControl::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The object pointer handed to CreateWindowExW arrives with this message and is stored for
        // all later ones.
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CParameterControl*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // While CreateWindowExW is still running m_hWnd is not yet set, so those early messages go to
    // the default procedure; OnMessage relies on m_hWnd.
    if (self != nullptr && self->m_hWnd == hWnd)
        return self->OnMessage(message, wParam, lParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CParameterControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(m_hWnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, m_background);
        return 1;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, m_labelColor);
        SetBkColor(dc, m_backgroundColor);
        // Windows fills behind the text with the returned brush, which stays ours. Trackbars ask
        // with this message too, so they blend in as well.
        return reinterpret_cast<LRESULT>(m_background);
    }
    case WM_HSCROLL: {
        const int code = LOWORD(wParam);
        HWND slider = reinterpret_cast<HWND>(lParam);
        // Reverses the numbering of Rebuild: slider id 105 gives (105 - 100 - 1) / 2 = 2, the
        // third parameter.
        const int index = (GetDlgCtrlID(slider) - kFirstChild - 1) / 2;
        if (m_program == nullptr || index < 0 || index >= static_cast<int>(m_program->m_parameters.size()))
            return 0;
        CEffectProgram::Parameter& p = m_program->m_parameters[static_cast<size_t>(index)];
        // Asks the slider itself, because the message carries a position only for the thumb codes.
        p.value = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
        UpdateLabel(static_cast<size_t>(index));
        // Run again only once the user lets go of the slider.
        if (code == TB_ENDTRACK)
            PostMessageW(GetParent(m_hWnd), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    default:
        return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}
