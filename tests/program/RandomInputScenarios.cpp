// A seeded run of random but valid input against the running program: tools
// of the palette and its fly-outs, gestures on the canvas, keys, menu and
// context-menu commands, clicks on the Timeline. It fails when the program
// ends, stops answering, or shows a message nobody asked for. The seed and the
// number of actions come from PANTELLO_RANDOM_SEED and PANTELLO_RANDOM_ACTIONS;
// every action is logged with the seed, so a failure replays.
#include "tests/program/ProgramScenario.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "tests/program/ActionLog.h"
#include "tests/program/FolderListing.h"
#include "tests/program/SeededDice.h"
#include "tests/program/SettingsKeepingScenario.h"

namespace {

// A document window closed by chance asks about its changes; the run cancels.
const std::vector<std::wstring> kToleratedMessages = {L"Save changes to "};

constexpr uint32_t kDefaultSeed = 20261213;
constexpr uint32_t kDefaultActions = 200;
// How long the main window may take to answer before the program counts as hung.
constexpr DWORD kAnswerTimeoutMs = Waiting::kProgramMs;

// Menu items that open file dialogs, print, quit, close documents or start
// other programs, by a part of their name.
const wchar_t* const kAvoidedMenuWords[] = {
    L"Open", L"Save",      L"Import",      L"Export",          L"Load", L"Print", L"Exit",
    L"Help", L"Close All", L"Recent File", L"Screen Recorder",
};
// Questions that a command asks by design: the command, a part of the question.
struct ExpectedQuestion
{
    const wchar_t* command;
    const wchar_t* text;
};
const ExpectedQuestion kExpectedQuestions[] = {
    {L"Reset Layout", L"Do you want to continue?"},
    {L"Delete", L"Deleting this object will also delete its animation data"},
    {L"Animated Texture:", L"This object has no animation, add keyframes?"},
    // The bitmap masks over a selection whose lowest object is no bitmap.
    {L"From top Object...", L"The bottom object must be the Bitmap object"},
    {L"From Top Object Inverted", L"The bottom object must be the Bitmap object"},
    {L"Trace Shape...", L"it would likely trace correctly if you use 'Convert to Polynome'"},
    {L"Compact Package", L"This will Compact the Package and/or Clones before saving."},
};
// A click with it opens a file dialog.
const wchar_t kAvoidedTool[] = L"Insert Bitmap";
// Tools that keep a path open until a double-click.
const wchar_t* const kPathTools[] = {L"Add Poly-line", L"Add Curve"};
// Words of a dialog that reports a failure.
const wchar_t* const kErrorWords[] = {L"error", L"fail",   L"exception", L"unexpected", L"assert",
                                      L"crash", L"cannot", L"can't",     L"unable"};
const char* const kKeys[] = {"Left", "Right", "Up", "Down", "Delete", "Escape", "Return", "ctrl+z", "ctrl+y"};

enum class Kind {
    Tool,
    Drag,
    Click,
    DoubleClick,
    ContextMenu,
    Key,
    Menu,
    Timeline,
};

struct KindWeight
{
    Kind kind;
    uint32_t weight;
    const char* name;
};

// How often each kind comes, relative to the others.
const KindWeight kKinds[] = {
    {Kind::Tool, 12, "tool"},
    {Kind::Drag, 16, "drag"},
    {Kind::Click, 12, "click"},
    {Kind::DoubleClick, 4, "double-click"},
    {Kind::ContextMenu, 8, "context menu"},
    {Kind::Key, 20, "key"},
    {Kind::Menu, 12, "menu"},
    {Kind::Timeline, 10, "timeline"},
};

// One action: its kind and the fractions that place and pick everything in
// it. Every action takes the same count of numbers from the dice, so the
// sequence of actions depends on the seed alone, whatever the program did.
struct Action
{
    const KindWeight* kind = nullptr;
    double p[6] = {};
};

Action Draw(SeededDice& dice)
{
    uint32_t total = 0;
    for (const KindWeight& k : kKinds)
        total += k.weight;
    uint32_t roll = dice.Below(total);
    Action action;
    for (const KindWeight& k : kKinds) {
        if (roll < k.weight) {
            action.kind = &k;
            break;
        }
        roll -= k.weight;
    }
    for (double& p : action.p)
        p = dice.Fraction();
    return action;
}

size_t Index(double fraction, size_t count)
{
    return std::min(count - 1, static_cast<size_t>(fraction * count));
}

uint32_t FromEnvironment(const wchar_t* name, uint32_t fallback)
{
    wchar_t value[32] = {};
    if (::GetEnvironmentVariableW(name, value, 32) == 0 || value[0] == 0)
        return fallback;
    return static_cast<uint32_t>(std::wcstoul(value, nullptr, 10));
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

std::string At(POINT p)
{
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

bool Contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

bool Avoided(const std::wstring& item)
{
    for (const wchar_t* word : kAvoidedMenuWords)
        if (Contains(item, word))
            return true;
    return false;
}

bool NamesAnError(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    for (const wchar_t* word : kErrorWords)
        if (Contains(text, word))
            return true;
    return false;
}

// A control's name without the blanks that space out the Timeline's tool bar.
std::wstring Trimmed(const std::wstring& name)
{
    const size_t first = name.find_first_not_of(L' ');
    return first == std::wstring::npos ? std::wstring() : name.substr(first, name.find_last_not_of(L' ') - first + 1);
}

bool Expected(const std::wstring& command, const std::wstring& text)
{
    for (const ExpectedQuestion& q : kExpectedQuestions)
        if (command == q.command && Contains(text, q.text))
            return true;
    return false;
}

bool Tolerated(const std::wstring& text)
{
    for (const std::wstring& part : kToleratedMessages)
        if (Contains(text, part))
            return true;
    return false;
}

// A system message box: its icon, its text and the standard answer buttons,
// nothing else (its icon control is there even when it shows none).
bool IsMessageBox(HWND dialog)
{
    bool icon = false;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring cls = UiMap::ClassOf(child);
        if (cls == L"Static")
            icon = icon || (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        else if (cls != L"Button" || ::GetDlgCtrlID(child) > IDCONTINUE)
            return false;
    }
    return icon;
}

std::wstring OneLine(std::wstring text)
{
    for (wchar_t& c : text)
        if (c == L'\n' || c == L'\r')
            c = L' ';
    return text;
}

// The named, shown controls of one bar.
std::vector<UiElement> Items(HWND bar)
{
    std::vector<UiElement> items;
    for (const UiElement& c : UiMap::BarControls(bar))
        if (!c.name.empty() && c.Visible())
            items.push_back(c);
    return items;
}

class RandomInput : public SettingsKeepingScenario
{
protected:
    void Say(const std::string& text) { m_log->Line(text); }

    void Perform(const Action& a);
    // After each action: the program runs, answers, and every dialog it shows
    // was asked for and closes. Empty when all is well, else what went wrong.
    std::string Check();

    // Whether the prefix's Documents folder is the Unix home, where files
    // outlive the prefix.
    static bool DocumentsAreTheUnixHome();

    ActionLog* m_log = nullptr;

    POINT CanvasPoint(double fx, double fy) const;
    void AfterCanvasGesture(POINT end);
    void PickTool(const Action& a);
    void CanvasGesture(const Action& a);
    void PressKey(const Action& a);
    void ContextMenu(const Action& a);
    void MenuCommand(const Action& a);
    void TimelineAction(const Action& a);
    // Picks an item of an open popup bar by a.p[first], and one of its
    // submenu by the next fraction; disabled and avoided items close the menus.
    void ChooseInPopup(HWND popup, const Action& a, int first);
    std::vector<HWND> PopupBars() const;
    HWND WaitForNewPopup(const std::vector<HWND>& before, DWORD timeoutMs) const;
    void CloseMenus();
    std::string HandleDialog(HWND dialog);
    bool CloseDialog(HWND dialog);

    std::wstring m_tool;
    bool m_focusLost = false;
    // The command the current action gave, and whether it answers its question with Yes.
    std::wstring m_command;
    bool m_yes = false;
};

POINT RandomInput::CanvasPoint(double fx, double fy) const
{
    const RECT view = CanvasRect();
    POINT p = {view.left + 3 + static_cast<LONG>((view.right - view.left - 6) * fx),
               view.top + 3 + static_cast<LONG>((view.bottom - view.top - 6) * fy)};
    // The colour wheel floats over the canvas; its caption would move or close it.
    if (HWND wheel = Ui().Window(L"#32770", L"Color Wheel")) {
        RECT r;
        ::GetWindowRect(wheel, &r);
        if (::PtInRect(&r, p))
            p.x = std::max(view.left + 3, r.left - 8 - (p.x - r.left));
    }
    return p;
}

void RandomInput::AfterCanvasGesture(POINT end)
{
    for (const wchar_t* tool : kPathTools)
        if (m_tool == tool) {
            Say("   end the path: Escape, double-click at " + At(end));
            XInput::Key("Escape");
            XInput::DoubleClick(end);
        }
}

void RandomInput::PickTool(const Action& a)
{
    HWND bar = Ui().Window(L"DAVToolBar", L"Tools");
    // Half the time a drawing tool, so that the canvas gets objects to work on.
    const bool drawing = a.p[3] < 0.5;
    std::vector<UiElement> tools;
    if (bar != nullptr)
        for (const UiElement& c : Items(bar))
            if (c.name != kAvoidedTool && (!drawing || c.name.compare(0, 4, L"Add ") == 0))
                tools.push_back(c);
    if (tools.empty()) {
        Say("   no tool palette");
        return;
    }
    const UiElement& tool = tools[Index(a.p[0], tools.size())];
    if (!tool.HasPopup() || a.p[1] < 0.5) {
        Say("   " + Narrow(tool.name) + (tool.Enabled() ? "" : " (disabled)"));
        XInput::Click(tool.HasPopup() ? tool.At(0.5, 0.3) : tool.Centre());
        if (tool.Enabled())
            m_tool = tool.name;
        return;
    }
    Say("   " + Narrow(tool.name) + " fly-out");
    const std::vector<HWND> before = PopupBars();
    XInput::Click(tool.At(0.5, 0.92));
    HWND flyout = WaitForNewPopup(before, Waiting::kProgramMs);
    std::vector<UiElement> items;
    if (flyout != nullptr)
        for (const UiElement& c : Items(flyout))
            if (c.name != kAvoidedTool)
                items.push_back(c);
    if (items.empty()) {
        Say("   > no fly-out");
        CloseMenus();
        return;
    }
    const UiElement& item = items[Index(a.p[2], items.size())];
    Say("   > " + Narrow(item.name) + (item.Enabled() ? "" : " (disabled)"));
    XInput::Click(item.Centre());
    if (item.Enabled())
        m_tool = item.name;
    CloseMenus();
}

void RandomInput::CanvasGesture(const Action& a)
{
    const POINT from = CanvasPoint(a.p[0], a.p[1]);
    if (a.kind->kind == Kind::Drag) {
        const POINT to = CanvasPoint(a.p[2], a.p[3]);
        Say("   " + At(from) + " to " + At(to) + " with " + Narrow(m_tool));
        XInput::Drag(from, to, 6);
        AfterCanvasGesture(to);
    } else {
        Say("   " + At(from) + " with " + Narrow(m_tool));
        if (a.kind->kind == Kind::DoubleClick)
            XInput::DoubleClick(from);
        else
            XInput::Click(from);
        AfterCanvasGesture(from);
    }
    m_focusLost = false;
}

void RandomInput::PressKey(const Action& a)
{
    if (m_focusLost) {
        // Without a window manager the keyboard stays where a closed dialog left it.
        const POINT at = CanvasPoint(a.p[2], a.p[3]);
        Say("   first a click on the canvas at " + At(at) + " with " + Narrow(m_tool));
        XInput::Click(at);
        AfterCanvasGesture(at);
        m_focusLost = false;
        // A problem found here is found again after the action.
        if (!Check().empty() || m_focusLost) {
            Say("   no key: a dialog had the keyboard");
            return;
        }
    }
    std::string key;
    if (a.p[0] < 0.35)
        key = std::string(1, static_cast<char>('a' + Index(a.p[1], 26)));
    else
        key = kKeys[Index(a.p[1], std::size(kKeys))];
    Say("   " + key);
    m_command = std::wstring(key.begin(), key.end());
    XInput::Key(key);
}

std::vector<HWND> RandomInput::PopupBars() const
{
    std::vector<HWND> bars;
    for (HWND top : Ui().TopWindows())
        if (UiMap::ClassOf(top) == L"DAVPopupBar")
            bars.push_back(top);
    return bars;
}

HWND RandomInput::WaitForNewPopup(const std::vector<HWND>& before, DWORD timeoutMs) const
{
    HWND found = nullptr;
    Waiting::Until(
        [&] {
            for (HWND bar : PopupBars())
                if (std::find(before.begin(), before.end(), bar) == before.end()) {
                    found = bar;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

void RandomInput::CloseMenus()
{
    for (int i = 0; i < 4 && !PopupBars().empty(); ++i) {
        XInput::Key("Escape");
        Waiting::Until([] { return false; }, 50);
    }
}

void RandomInput::ChooseInPopup(HWND popup, const Action& a, int first)
{
    const std::vector<UiElement> items = Items(popup);
    if (items.empty()) {
        Say("   > an empty menu");
        CloseMenus();
        return;
    }
    const UiElement& item = items[Index(a.p[first], items.size())];
    if (!item.Enabled() || Avoided(item.name) || (item.HasPopup() && first + 1 >= static_cast<int>(std::size(a.p)))) {
        Say("   > " + Narrow(item.name) + (item.Enabled() ? " (left alone)" : " (disabled)"));
        CloseMenus();
        return;
    }
    Say("   > " + Narrow(item.name));
    if (!item.HasPopup()) {
        m_command = item.name;
        XInput::Click(item.Centre());
        return;
    }
    const std::vector<HWND> before = PopupBars();
    XInput::Click(item.Centre());
    HWND submenu = WaitForNewPopup(before, Waiting::kProgramMs);
    if (submenu == nullptr) {
        Say("   > no submenu");
        CloseMenus();
        return;
    }
    ChooseInPopup(submenu, a, first + 1);
}

void RandomInput::ContextMenu(const Action& a)
{
    const POINT at = CanvasPoint(a.p[0], a.p[1]);
    Say("   right-click at " + At(at) + " with " + Narrow(m_tool));
    const std::vector<HWND> before = PopupBars();
    XInput::Click(at, 3);
    HWND menu = WaitForNewPopup(before, 2000);
    if (menu == nullptr) {
        Say("   > no menu");
        AfterCanvasGesture(at);
        return;
    }
    if (a.p[2] < 0.25) {
        Say("   > Escape");
        CloseMenus();
        return;
    }
    ChooseInPopup(menu, a, 3);
}

void RandomInput::MenuCommand(const Action& a)
{
    HWND bar = Ui().Window(L"DAVToolBar", L"Menu Bar");
    std::vector<UiElement> titles;
    if (bar != nullptr)
        for (const UiElement& c : Items(bar))
            if (c.HasPopup())
                titles.push_back(c);
    if (titles.empty()) {
        Say("   no menu bar");
        return;
    }
    const UiElement& title = titles[Index(a.p[0], titles.size())];
    Say("   " + Narrow(title.name));
    const std::vector<HWND> before = PopupBars();
    XInput::Click(title.Centre());
    HWND menu = WaitForNewPopup(before, Waiting::kProgramMs);
    if (menu == nullptr) {
        Say("   > no menu");
        return;
    }
    ChooseInPopup(menu, a, 1);
    // The menu bar keeps the keyboard after its menus close.
    if (PopupBars().empty())
        m_focusLost = true;
}

void RandomInput::TimelineAction(const Action& a)
{
    HWND container = Ui().Window(L"DAVDockingPaneTabbedContainer", L"Timeline");
    HWND strip = container != nullptr ? UiMap::LargestChild(container, L"Afx") : nullptr;
    if (strip == nullptr) {
        Say("   no Timeline pane");
        return;
    }
    RECT r;
    ::GetWindowRect(strip, &r);
    auto point = [&](double fx, double fy) {
        return POINT{r.left + 2 + static_cast<LONG>((r.right - r.left - 4) * fx),
                     r.top + 2 + static_cast<LONG>((r.bottom - r.top - 4) * fy)};
    };
    const POINT at = point(a.p[1], a.p[2]);
    if (a.p[0] < 0.35) {
        Say("   click at " + At(at));
        XInput::Click(at);
    } else if (a.p[0] < 0.5) {
        const POINT to = point(a.p[3], a.p[4]);
        Say("   drag " + At(at) + " to " + At(to));
        XInput::Drag(at, to, 6);
    } else if (a.p[0] < 0.75) {
        Say("   right-click at " + At(at));
        const std::vector<HWND> before = PopupBars();
        XInput::Click(at, 3);
        HWND menu = WaitForNewPopup(before, 2000);
        if (menu == nullptr) {
            Say("   > no menu");
            return;
        }
        if (a.p[3] < 0.2) {
            Say("   > Escape");
            CloseMenus();
            return;
        }
        ChooseInPopup(menu, a, 4);
    } else {
        HWND bar = UiMap::LargestChild(container, L"DAVToolBar");
        const std::vector<UiElement> buttons = bar != nullptr ? Items(bar) : std::vector<UiElement>();
        if (buttons.empty()) {
            Say("   no Timeline tool bar");
            return;
        }
        const UiElement& button = buttons[Index(a.p[3], buttons.size())];
        Say("   button " + Narrow(button.name) + (button.Enabled() ? "" : " (disabled)"));
        m_command = Trimmed(button.name);
        XInput::Click(button.Centre());
    }
}

void RandomInput::Perform(const Action& a)
{
    switch (a.kind->kind) {
    case Kind::Tool:
        PickTool(a);
        break;
    case Kind::Drag:
    case Kind::Click:
    case Kind::DoubleClick:
        CanvasGesture(a);
        break;
    case Kind::ContextMenu:
        ContextMenu(a);
        break;
    case Kind::Key:
        PressKey(a);
        break;
    case Kind::Menu:
        MenuCommand(a);
        break;
    case Kind::Timeline:
        TimelineAction(a);
        break;
    }
}

bool RandomInput::CloseDialog(HWND dialog)
{
    auto gone = [&](DWORD timeoutMs) {
        return Waiting::Until([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, timeoutMs);
    };
    // A short wait before the next way to close it, a long one before giving
    // up: on a busy machine the last try may close it late.
    XInput::Key("Escape");
    if (gone(3000))
        return true;
    for (const wchar_t* caption : {L"Cancel", L"Close", L"No", L"OK"})
        if (DialogButton(dialog, caption) != nullptr) {
            Say("   > " + Narrow(caption));
            ClickDialogButton(dialog, caption);
            if (gone(3000))
                return true;
        }
    return gone(Waiting::kProgramMs);
}

std::string RandomInput::HandleDialog(HWND dialog)
{
    const std::wstring title = UiMap::TextOf(dialog);
    const std::wstring text = OneLine(DialogText(dialog));
    const bool box = IsMessageBox(dialog);
    const std::string said = "\"" + Narrow(title) + "\": " + Narrow(text);
    Say(std::string("   ") + (box ? "message box " : "dialog ") + said);
    if (box && Expected(m_command, text) && m_yes && DialogButton(dialog, L"Yes") != nullptr) {
        Say("   > Yes");
        ClickDialogButton(dialog, L"Yes");
        m_command.clear();
        m_focusLost = true;
        return Waiting::Until([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); })
                   ? ""
                   : "the question would not close with Yes: " + said;
    }
    if (box && !Tolerated(text) && !Expected(m_command, text))
        return "a message box the run did not ask for: " + said;
    if (!box && NamesAnError(title + L" " + text))
        return "a dialog that reports an error: " + said;
    if (!CloseDialog(dialog))
        return "the dialog would not close with Escape or its buttons: " + said;
    Say("   > closed");
    m_focusLost = true;
    return "";
}

std::string RandomInput::Check()
{
    Settle();
    if (!program.Running())
        return "the program ended (exit code " + std::to_string(program.WaitForExit(0)) + ")";
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(program.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &result) == 0)
        return "the main window did not answer within " + std::to_string(kAnswerTimeoutMs / 1000) + " s";
    for (int round = 0; round < 6; ++round) {
        HWND dialog = Ui().Dialog();
        if (dialog == nullptr)
            return "";
        const std::string problem = HandleDialog(dialog);
        if (!problem.empty())
            return problem;
        Settle();
        if (!program.Running())
            return "the program ended after a dialog closed";
    }
    return "dialogs kept coming";
}

bool RandomInput::DocumentsAreTheUnixHome()
{
    // Wine names the Unix home for its programs as an NT path: \??\Z:\root.
    wchar_t documents[MAX_PATH] = {}, home[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)) ||
        ::GetEnvironmentVariableW(L"WINEHOMEDIR", home, MAX_PATH) == 0)
        return false;
    std::wstring unixHome = home;
    if (unixHome.compare(0, 4, L"\\??\\") == 0)
        unixHome.erase(0, 4);
    const std::wstring name = L"\\pantello-random-input.marker";
    HANDLE marker = ::CreateFileW((std::wstring(documents) + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(marker);
    const bool shared = ::GetFileAttributesW((unixHome + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    ::DeleteFileW((std::wstring(documents) + name).c_str());
    return shared;
}

} // namespace

TEST_F(RandomInput, SeededActionsLeaveTheProgramAnsweringWithoutUnaskedMessages)
{
    const uint32_t seed = FromEnvironment(L"PANTELLO_RANDOM_SEED", kDefaultSeed);
    const uint32_t count = FromEnvironment(L"PANTELLO_RANDOM_ACTIONS", kDefaultActions);
    ActionLog log(WorkFile(L"random-input-" + std::to_wstring(seed) + L".log"));
    m_log = &log;
    const std::string replay = "PANTELLO_RANDOM_SEED=" + std::to_string(seed) +
                               " PANTELLO_RANDOM_ACTIONS=" + std::to_string(count) +
                               " bash tests/program/run-scenarios build/tests/program/test_program.exe"
                               " --gtest_filter='RandomInput.*'";
    Say("seed " + std::to_string(seed) + ", " + std::to_string(count) + " actions; replay: " + replay);
    ASSERT_FALSE(DocumentsAreTheUnixHome())
        << "the Wine prefix's Documents folder is the Unix home: what the program keeps there outlives the prefix "
           "(run-scenarios makes it a folder of the prefix's own)";
    const std::wstring programFolder = PantelloProcess::BuildFolder() + L"\\main";
    const FolderListing before = FolderListing::Of(programFolder);
    const ULONGLONG start = ::GetTickCount64();

    SeededDice dice(seed);
    m_tool = L"Object Selector";
    for (uint32_t i = 1; i <= count; ++i) {
        const Action action = Draw(dice);
        const std::string step = "#" + std::to_string(i) + " " + action.kind->name;
        Say(step);
        m_command.clear();
        m_yes = action.p[5] < 0.5;
        Perform(action);
        const std::string problem = Check();
        if (!problem.empty()) {
            Say("FAILED at " + step + ": " + problem);
            FAIL() << "seed " << seed << ", action " << step << ": " << problem << "\nthe last actions:\n"
                   << log.Recent() << "replay: " << replay;
        }
    }
    CloseMenus();
    Say("done: " + std::to_string(count) + " actions in " + Number((::GetTickCount64() - start) / 1000.0) + " s");

    std::string written;
    for (const std::wstring& file : FolderListing::Of(programFolder).ChangedSince(before))
        written += " " + Narrow(file);
    EXPECT_TRUE(written.empty()) << "the run changed files beside the program:" << written;
}
