/*
 * Reads the windows and command bar controls of another running program into UiElement values that
 * tests can find by name and click. Queries start from the visible top-level windows of one
 * process and walk down to their descendants; windows of the two bar classes are then asked
 * through COM accessibility for their controls, which have no window of their own. Nothing is
 * cached: each query enumerates afresh, so a caller can poll until something appears, and a result
 * describes the screen at the moment of asking. The constructor prepares COM, which the bar
 * queries rely on.
 */
#include "tests/program/UiMap.h"

#include <oleacc.h>

#include <cwchar>

#include "tests/program/Waiting.h"
#include "toolkit/foundation/CXTPAccessible.h"

namespace {

std::wstring ClassOf(HWND window)
{
    return UiMap::ClassOf(window);
}

std::wstring TextOf(HWND window)
{
    return UiMap::TextOf(window);
}

bool IsBarClass(const std::wstring& name)
{
    return name == L"DAVToolBar" || name == L"DAVPopupBar";
}

// Passed through the LPARAM of EnumWindows: the process to match goes in, the matching windows
// come out in enumeration order.
struct ProcessWindows
{
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND window, LPARAM data)
{
    auto* s = reinterpret_cast<ProcessWindows*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == s->process && ::IsWindowVisible(window))
        s->found.push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at the first window of another process.
    return TRUE;
}

// EnumChildWindows already descends through all levels, so this needs no recursion.
// IsWindowVisible also fails for a child whose parent is hidden.
BOOL CALLBACK CollectChild(HWND window, LPARAM data)
{
    if (::IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// childId stays 0, which marks the element as the window itself. The state is built in
// accessibility terms so that Enabled() works alike for windows and bar controls.
UiElement WindowElement(HWND window)
{
    UiElement e;
    e.window = window;
    e.name = TextOf(window);
    e.className = ClassOf(window);
    ::GetWindowRect(window, &e.rect);
    e.state = ::IsWindowEnabled(window) ? 0 : STATE_SYSTEM_UNAVAILABLE;
    return e;
}

// Wine's COM unregisters an interface from the program's side when the last
// object answering it there is released, and waits for the calls through it
// to end; when that release comes from our side while the program's thread
// is the one that must end them, both wait for ever. One object of each kind
// is held for the program's life so that its interfaces stay registered.
void HoldOnePerProgram(HWND window, IUnknown* object, DWORD& heldFor)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // The id stays 0 when the window is already gone. A new process id, as when the next test
    // starts the program again, takes a fresh hold.
    if (process == 0 || process == heldFor)
        return;
    // Never released: the program ends first, and a release then only fails.
    object->AddRef();
    heldFor = process;
}

// Accessibility calls take a child id as a VT_I4 variant. It owns no memory, so no VariantClear is
// needed.
VARIANT ChildVariant(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// The control's own object answers its enabled and checked state; the bar
// answers only what the bar knows.
long ControlState(HWND window, IAccessible* bar, long id, long barState)
{
    IDispatch* dispatch = nullptr;
    // Tested against S_OK rather than with SUCCEEDED, because S_FALSE is a success code that means
    // the child has no object of its own.
    if (bar->get_accChild(ChildVariant(id), &dispatch) != S_OK || dispatch == nullptr)
        return barState;
    // Kept apart from the bar objects' counter: with one shared variable, holding a bar would make
    // this kind look held already.
    static DWORD dispatchHeldFor = 0;
    HoldOnePerProgram(window, dispatch, dispatchHeldFor);
    IAccessible* control = nullptr;
    long state = barState;
    if (SUCCEEDED(dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&control))) &&
        control != nullptr) {
        VARIANT v;
        ::VariantInit(&v);
        // Here the control is asked about itself, so the id is CHILDID_SELF and not its id in the
        // bar.
        if (control->get_accState(ChildVariant(CHILDID_SELF), &v) == S_OK && v.vt == VT_I4)
            state = v.lVal;
        control->Release();
    }
    dispatch->Release();
    return state;
}

} // namespace

std::wstring UiMap::ClassOf(HWND window)
{
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

std::wstring UiMap::TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// GetWindowText reads only the stored caption of a window in another process, so it misses what an
// edit box contains. Sending WM_GETTEXT asks the control itself; the timeout keeps a hung program
// from blocking the caller, and the text is then empty.
std::wstring UiMap::ControlText(HWND window)
{
    wchar_t text[512] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                          Waiting::kProgramMs, &result);
    return text;
}

HWND UiMap::LargestChild(HWND parent, const std::wstring& classPrefix)
{
    std::vector<HWND> children;
    ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
    HWND best = nullptr;
    LONG largest = 0;
    for (HWND child : children) {
        // Compares just the leading characters: prefix "Afx" accepts any class name starting so,
        // and a shorter name never matches.
        if (ClassOf(child).compare(0, classPrefix.size(), classPrefix) != 0)
            continue;
        RECT r;
        ::GetWindowRect(child, &r);
        const LONG area = (r.right - r.left) * (r.bottom - r.top);
        // Strictly greater, so the first of equally large windows wins and one without area is
        // never chosen; with no candidate the result is null.
        if (area > largest) {
            largest = area;
            best = child;
        }
    }
    return best;
}

UiMap::UiMap(DWORD processId) : m_processId(processId)
{
    // The bars' objects live in the program's process: COM brings them here.
    static const bool ready = [] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CXTPAccessible::EnsureAccessibleMarshaling();
        return true;
    }();
    (void)ready;
}

std::vector<HWND> UiMap::TopWindows() const
{
    ProcessWindows s = {m_processId, {}};
    ::EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<UiElement> UiMap::Windows() const
{
    std::vector<UiElement> all;
    for (HWND top : TopWindows()) {
        all.push_back(WindowElement(top));
        std::vector<HWND> children;
        ::EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children)
            all.push_back(WindowElement(child));
    }
    return all;
}

std::vector<UiElement> UiMap::BarControls(HWND bar)
{
    return BarControls(bar, nullptr);
}

// Every question to a bar's object is a call into the program's process, which
// handles it between its own messages: with a name given only its controls are
// asked more than their name.
std::vector<UiElement> UiMap::BarControls(HWND bar, const std::wstring* onlyName)
{
    std::vector<UiElement> controls;
    // The toolkit's own binding of the system's accessibility entry points.
    static CXTPAccessible system;
    IAccessible* acc = nullptr;
    if (FAILED(system.AccessibleObjectFromWindow(bar, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc))) ||
        acc == nullptr)
        return controls;
    static DWORD barHeldFor = 0;
    HoldOnePerProgram(bar, acc, barHeldFor);
    long count = 0;
    acc->get_accChildCount(&count);
    // Child ids count from 1, as 0 means the bar itself.
    for (long id = 1; id <= count; ++id) {
        UiElement e;
        e.window = bar;
        e.childId = id;
        const VARIANT child = ChildVariant(id);
        BSTR name = nullptr;
        if (acc->get_accName(child, &name) == S_OK && name != nullptr) {
            e.name = name;
            ::SysFreeString(name);
        }
        // "Undo\tCtrl+Z" becomes name "Undo" and shortcut "Ctrl+Z". The shortcut must be copied
        // before the name is cut, and both come before the comparison, so callers search without
        // the shortcut.
        const size_t tab = e.name.find(L'\t');
        if (tab != std::wstring::npos) {
            e.shortcut = e.name.substr(tab + 1);
            e.name.resize(tab);
        }
        if (onlyName != nullptr && e.name != *onlyName)
            continue;
        e.className = ClassOf(bar);
        VARIANT v;
        ::VariantInit(&v);
        if (acc->get_accRole(child, &v) == S_OK && v.vt == VT_I4)
            e.role = v.lVal;
        ::VariantInit(&v);
        if (acc->get_accState(child, &v) == S_OK && v.vt == VT_I4)
            e.state = v.lVal;
        e.state = ControlState(bar, acc, id, e.state);
        // Location arrives as origin and size: 10, 20, 30, 40 gives the rectangle (10,20)-(40,60).
        // If the call fails the rectangle stays empty, and Visible() is false.
        long x = 0, y = 0, w = 0, h = 0;
        if (acc->accLocation(&x, &y, &w, &h, child) == S_OK)
            e.rect = {x, y, x + w, y + h};
        controls.push_back(e);
    }
    acc->Release();
    return controls;
}

std::vector<UiElement> UiMap::Controls(const std::wstring& name) const
{
    std::vector<UiElement> found;
    for (HWND bar : Bars())
        for (const UiElement& c : BarControls(bar, &name))
            if (c.Visible())
                found.push_back(c);
    return found;
}

std::vector<HWND> UiMap::Bars() const
{
    std::vector<HWND> bars;
    for (const UiElement& w : Windows())
        if (IsBarClass(w.className))
            bars.push_back(w.window);
    return bars;
}

std::vector<UiElement> UiMap::BarControls() const
{
    std::vector<UiElement> all;
    for (HWND bar : Bars())
        for (const UiElement& c : BarControls(bar))
            all.push_back(c);
    return all;
}

// Returns at the first visible match, leaving later bars unasked. When none matches, the element's
// window is null, which callers test.
UiElement UiMap::Control(const std::wstring& name) const
{
    for (HWND bar : Bars())
        for (const UiElement& c : BarControls(bar, &name))
            if (c.Visible())
                return c;
    return {};
}

// An empty text matches any window of the class.
HWND UiMap::Window(const std::wstring& className, const std::wstring& text) const
{
    for (const UiElement& w : Windows())
        if (w.className == className && (text.empty() || w.name == text))
            return w.window;
    return nullptr;
}

// #32770 is the system's class for standard dialog boxes. Dialogs embedded as child windows are
// not considered.
HWND UiMap::Dialog() const
{
    for (HWND top : TopWindows())
        if (ClassOf(top) == L"#32770")
            return top;
    return nullptr;
}

std::wstring UiMap::Describe() const
{
    std::wstring out;
    wchar_t line[512];
    auto add = [&](const UiElement& e) {
        // A shortcut adds a column of its own; without one, its tab is left out too.
        std::swprintf(line, 512, L"%ls\t%ls%ls%ls\tstate=0x%lx\t(%ld,%ld)-(%ld,%ld)\n", e.className.c_str(),
                      e.name.c_str(), e.shortcut.empty() ? L"" : L"\t", e.shortcut.c_str(),
                      static_cast<unsigned long>(e.state), e.rect.left, e.rect.top, e.rect.right, e.rect.bottom);
        out += line;
    };
    for (const UiElement& w : Windows()) {
        add(w);
        if (IsBarClass(w.className))
            for (const UiElement& c : BarControls(w.window))
                add(c);
    }
    return out;
}
