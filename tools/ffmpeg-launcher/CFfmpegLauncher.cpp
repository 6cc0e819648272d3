/*
 * Turns a Windows ffmpeg command line into a Unix one and runs it through functions that Wine
 * exports. BuildCommand walks the arguments once, sending paths through the translation given to
 * the constructor, concat lists through CopyConcatList and standard input to the address set
 * beforehand. WineTranslation, UnixProcessId and SpawnAndWait deal with Wine itself and need no
 * launcher object. The translation has to be had first, since both the constructor and
 * UnixProcessId take it.
 */
#include "tools/ffmpeg-launcher/CFfmpegLauncher.h"

#include <cstdlib>

#include "tools/ffmpeg-launcher/CConcatListTranslator.h"

namespace {

const wchar_t kFilePrefix[] = L"file:";
const size_t kFilePrefixLength = 5;
// Run by sh with the launcher's Unix id first: a parent other than the
// launcher means it ended before the death signal was armed.
const char kParentCheck[] = "[ \"$PPID\" = \"$1\" ] || exit 1; shift; exec \"$@\"";

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    // Files of 1 GiB or more are refused, which keeps the size within the DWORD that ReadFile
    // takes.
    bool ok = GetFileSizeEx(file, &size) != FALSE && size.QuadPart < 0x40000000;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file is a success without any read; a read that brings fewer bytes than the
        // size counts as a failure.
        ok = bytes.empty() ||
             (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size());
    }
    CloseHandle(file);
    return ok;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::wstring FromCodePage(const std::string& text, UINT codePage)
{
    if (text.empty())
        return std::wstring();
    // The first call only measures. As the length is passed in, no terminating null is counted or
    // written.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

} // namespace

bool CFfmpegLauncher::IsWindowsPath(const std::wstring& argument)
{
    // "C:\a" and "C:/a" count as paths, but "C:a" does not, because it depends on the drive's
    // current folder.
    const bool drive = argument.size() >= 3 && iswalpha(argument[0]) && argument[1] == L':' &&
                       (argument[2] == L'\\' || argument[2] == L'/');
    const bool share = argument.size() >= 3 && argument[0] == L'\\' && argument[1] == L'\\';
    return drive || share;
}

std::string CFfmpegLauncher::Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::string CFfmpegLauncher::TranslateArgument(const std::wstring& argument) const
{
    // The prefix is taken off for the test and put back afterwards, so "file:C:\a.mp4" becomes
    // "file:" and the Unix path. An argument that is no Windows path, or has no translation, goes
    // on unchanged as UTF-8.
    const bool prefixed = argument.compare(0, kFilePrefixLength, kFilePrefix) == 0;
    const std::wstring path = prefixed ? argument.substr(kFilePrefixLength) : argument;
    if (!IsWindowsPath(path))
        return Utf8(argument);
    const std::string unixPath = m_translate(path);
    if (unixPath.empty())
        return Utf8(argument);
    return prefixed ? "file:" + unixPath : unixPath;
}

bool CFfmpegLauncher::CopyConcatList(const std::wstring& listPath, std::wstring& copyPath, std::wstring& error) const
{
    std::string text;
    if (!ReadWholeFile(listPath, text)) {
        error = L"cannot read the concat list " + listPath;
        return false;
    }
    // The program writes the list in the system code page.
    const std::string unixText = CConcatListTranslator::Translate(text, [this](const std::string& path) {
        // The bytes are widened first because the test and the translation work on wide strings. A
        // relative path, or one without a translation, is still converted to UTF-8, so the copy is
        // in one encoding throughout.
        const std::wstring windowsPath = FromCodePage(path, CP_ACP);
        const std::string unixPath = IsWindowsPath(windowsPath) ? m_translate(windowsPath) : std::string();
        return unixPath.empty() ? Utf8(windowsPath) : unixPath;
    });
    // The copy stays in the list's own folder, so relative entries in it still resolve to the same
    // files. A copy from an earlier run is overwritten.
    copyPath = listPath + L".unix";
    if (!WriteWholeFile(copyPath, unixText)) {
        error = L"cannot write " + copyPath;
        return false;
    }
    return true;
}

bool CFfmpegLauncher::BuildCommand(const std::vector<std::wstring>& arguments, std::vector<std::string>& command,
                                   std::wstring& error) const
{
    // Each program in the chain starts the next with the arguments that remain, so the order
    // matters: setpriv, the checking shell, then ffmpeg. On a false return the command is
    // incomplete and must not be run.
    command = {"setpriv", "--pdeathsig", "KILL"};
    // The second "sh" only fills the script's $0, which makes the process id $1; after the shift,
    // "$@" is ffmpeg with all its arguments.
    if (m_unixProcessId != 0)
        command.insert(command.end(), {"sh", "-c", kParentCheck, "sh", std::to_string(m_unixProcessId)});
    command.insert(command.end(), {"ffmpeg", "-nostdin"});
    bool concat = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        // The last "-f" before an input decides how that input is treated, and the input uses it
        // up: in "-f concat -i list.txt -i b.mp4" only list.txt is copied. A later "-f mp4" clears
        // the mark too.
        if (argument == L"-f" && i + 1 < arguments.size())
            concat = arguments[i + 1] == L"concat";
        const bool input = i > 0 && arguments[i - 1] == L"-i";
        if (input && concat) {
            const bool prefixed = argument.compare(0, kFilePrefixLength, kFilePrefix) == 0;
            std::wstring copy;
            if (!CopyConcatList(prefixed ? argument.substr(kFilePrefixLength) : argument, copy, error))
                return false;
            command.push_back(TranslateArgument(prefixed ? kFilePrefix + copy : copy));
            concat = false;
            continue;
        }
        if (input)
            concat = false;
        // This replaces "-" only straight after "-i"; as an output it stays as it is.
        if (input && IsStandardInput(argument) && !m_standardInputUrl.empty()) {
            command.push_back(m_standardInputUrl);
            continue;
        }
        command.push_back(TranslateArgument(argument));
    }
    return true;
}

bool CFfmpegLauncher::IsStandardInput(const std::wstring& argument)
{
    return argument == L"-" || argument == L"pipe:" || argument == L"pipe:0";
}

bool CFfmpegLauncher::ReadsStandardInput(const std::vector<std::wstring>& arguments)
{
    for (size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i - 1] == L"-i" && IsStandardInput(arguments[i]))
            return true;
    return false;
}

CFfmpegLauncher::PathTranslation CFfmpegLauncher::WineTranslation()
{
    using Function = char*(__cdecl*)(LPCWSTR);
    const auto function = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (function == nullptr)
        return nullptr;
    return [function](const std::wstring& path) {
        char* unixPath = function(path.c_str());
        if (unixPath == nullptr)
            return std::string();
        // The name is copied before its buffer is given back; Wine allocates it on the process
        // heap and leaves the freeing to the caller.
        std::string result(unixPath);
        HeapFree(GetProcessHeap(), 0, unixPath);
        return result;
    };
}

unsigned long CFfmpegLauncher::UnixProcessId(const PathTranslation& translate)
{
    // Wine opens files in its server, so /proc/self is not this process: a
    // child started from here writes down its parent instead.
    wchar_t folder[MAX_PATH] = {};
    wchar_t name[MAX_PATH] = {};
    // GetTempFileNameW also creates the file, so there is something to translate and for the shell
    // to write into; it is deleted whether or not the id was learnt.
    if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"pid", 0, name) == 0)
        return 0;
    const std::string unixName = translate(name);
    std::string text;
    // The file name is passed as $1 instead of being put into the script, so blanks or quotes in
    // it do no harm.
    const bool written = !unixName.empty() && SpawnAndWait({"sh", "-c", "echo $PPID > \"$1\"", "sh", unixName}) == 0 &&
                         ReadWholeFile(name, text);
    DeleteFileW(name);
    return written ? std::strtoul(text.c_str(), nullptr, 10) : 0;
}

int CFfmpegLauncher::SpawnAndWait(const std::vector<std::string>& command)
{
    using Function = LONG(__cdecl*)(char* const*, int);
    const auto function = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (function == nullptr || command.empty())
        return -1;
    // The function takes pointers to writable characters. They point into these copies, which
    // therefore must stay unchanged until the call returns.
    std::vector<std::string> copies(command);
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    // The null pointer marks the end of the arguments, as in any argv.
    argv.push_back(nullptr);
    return static_cast<int>(function(argv.data(), 1));
}
