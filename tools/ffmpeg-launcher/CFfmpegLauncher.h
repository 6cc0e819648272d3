#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Stands in for ffmpeg.exe under Wine: the program starts it with a Windows
// command line, and it runs the system's own (Linux) ffmpeg with the same
// arguments, every Windows path among them (also after "file:") turned into
// the Unix path. A concat list given as input ("-f concat ... -i list") is
// copied beside itself as "<list>.unix" with its paths turned too, and the
// copy is what ffmpeg reads. "-nostdin" keeps ffmpeg off the console. An
// input read from standard input ("-i -") is read from the address set for
// it instead, which the launcher feeds (CStandardInputRelay).
//
// ffmpeg runs under "setpriv --pdeathsig KILL", so that ending this process
// (the export's Stop) ends ffmpeg as well instead of leaving it writing. The
// signal is only armed once setpriv runs: a shell between setpriv and ffmpeg
// checks that its parent is still this process (its Unix process id given),
// so a Stop during the start ends the run there instead of leaving ffmpeg
// running on its own. The exit status is ffmpeg's.
class CFfmpegLauncher
{
public:
    // True when an input is standard input ("-i -", "-i pipe:" or "-i pipe:0").
    static bool ReadsStandardInput(const std::vector<std::wstring>& arguments);
    // The address that stands for a standard-input input in the command.
    void SetStandardInputUrl(const std::string& url) { m_standardInputUrl = url; }

    // Unix path of a Windows path; empty when there is none.
    using PathTranslation = std::function<std::string(const std::wstring&)>;

    // unixProcessId: this process's Unix id, 0 when unknown (ffmpeg then
    // starts unchecked).
    explicit CFfmpegLauncher(PathTranslation translate, unsigned long unixProcessId = 0)
        : m_translate(std::move(translate)), m_unixProcessId(unixProcessId)
    {}

    static bool IsWindowsPath(const std::wstring& argument);
    static std::string Utf8(const std::wstring& text);

    // The Unix command for the launcher's arguments (without its own name);
    // false with a reason when a concat list cannot be read or copied.
    bool BuildCommand(const std::vector<std::wstring>& arguments, std::vector<std::string>& command,
                      std::wstring& error) const;

    // Wine's own translation (kernel32's wine_get_unix_file_name), found at
    // run time; null outside Wine.
    static PathTranslation WineTranslation();
    // This process's Unix id, as a short-lived child of it sees its parent;
    // 0 when it cannot be learnt.
    static unsigned long UnixProcessId(const PathTranslation& translate);
    // Runs the command through ntdll's __wine_unix_spawnvp and waits:
    // the Unix program's exit status, or -1 when it cannot be started.
    static int SpawnAndWait(const std::vector<std::string>& command);

private:
    std::string TranslateArgument(const std::wstring& argument) const;
    bool CopyConcatList(const std::wstring& listPath, std::wstring& copyPath, std::wstring& error) const;

    static bool IsStandardInput(const std::wstring& argument);

    PathTranslation m_translate;
    unsigned long m_unixProcessId;
    std::string m_standardInputUrl;
};
