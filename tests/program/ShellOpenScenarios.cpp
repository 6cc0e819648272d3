// A project opened from the desktop while the program runs.
#include "tests/program/ProgramScenario.h"

#include <tlhelp32.h>

#include <vector>

namespace {

// The program registers its file type for the user alone. Windows shows the
// user's classes under HKEY_CLASSES_ROOT, which is where the shell looks;
// Wine's registry does not merge them, so the scenario copies the program's
// keys there for as long as it runs.
class UserClassesShown
{
public:
    explicit UserClassesShown(std::initializer_list<const wchar_t*> keys)
    {
        for (const wchar_t* key : keys) {
            const std::wstring from = std::wstring(L"Software\\Classes\\") + key;
            HKEY source = nullptr;
            if (::RegOpenKeyExW(HKEY_CURRENT_USER, from.c_str(), 0, KEY_READ, &source) != ERROR_SUCCESS)
                continue;
            HKEY target = nullptr;
            if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, from.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &target,
                                  nullptr) == ERROR_SUCCESS) {
                if (::RegCopyTreeW(source, nullptr, target) == ERROR_SUCCESS)
                    m_copied.push_back(from);
                ::RegCloseKey(target);
            }
            ::RegCloseKey(source);
        }
    }
    ~UserClassesShown()
    {
        for (const std::wstring& key : m_copied)
            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    }
    size_t Copied() const { return m_copied.size(); }

private:
    std::vector<std::wstring> m_copied;
};

std::wstring UserClassValue(const std::wstring& key)
{
    wchar_t value[1024] = {};
    DWORD bytes = sizeof(value);
    const std::wstring path = L"Software\\Classes\\" + key;
    if (::RegGetValueW(HKEY_CURRENT_USER, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &bytes) !=
        ERROR_SUCCESS)
        return L"";
    return value;
}

int RunningPantellos()
{
    int count = 0;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        if (_wcsicmp(entry.szExeFile, L"Pantello.exe") == 0)
            ++count;
    ::CloseHandle(snapshot);
    return count;
}

// "start <file>" as a person types it: Wine's start program hands the file
// to the shell's open verb. Its exit code, or -1 when it did not end in time.
long StartThroughTheShell(const std::wstring& windowsPath)
{
    std::wstring command = L"start.exe \"" + windowsPath + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(info.hProcess, Waiting::kProgramMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return static_cast<long>(code);
}

class ShellOpen : public ProgramScenario
{};

} // namespace

TEST_F(ShellOpen, AProjectStartedFromTheShellOpensInTheRunningProgram)
{
    DrawRectangle(0.2, 0.2, 0.6, 0.6);
    const std::wstring path = WorkFile(L"shell-open.vkp");
    SaveProjectAs(path);
    ChooseMenu({L"Window", L"Close All"});
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() == nullptr; }));

    // Start-up registered the open verb with its DDE command.
    ASSERT_EQ(L"Skarnel.Document", UserClassValue(L".vkp"));
    ASSERT_EQ(L"[open(\"%1\")]", UserClassValue(L"Skarnel.Document\\shell\\open\\ddeexec"));
    UserClassesShown shown({L".vkp", L"Skarnel.Document"});
    ASSERT_EQ(2u, shown.Copied());

    ASSERT_EQ(1, RunningPantellos());
    EXPECT_EQ(0, StartThroughTheShell(path));
    ASSERT_TRUE(Waiting::Until([&] { return CanvasView() != nullptr; })) << "the running program opened nothing";
    WaitForNoDialog();
    Settle();
    EXPECT_EQ(1, RunningPantellos()) << "the shell started a second program";
    const std::wstring title = UiMap::TextOf(program.MainWindow());
    EXPECT_NE(std::wstring::npos, title.find(L"shell-open.vkp")) << Narrow(title);

    const ProjectSummary reopened = Saved(L"shell-open-again.vkp");
    ASSERT_EQ(1u, reopened.objects.size()) << Narrow(reopened.Describe());
    EXPECT_EQ(0, ExitProgram());
}
