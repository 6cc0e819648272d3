// ffmpeg.exe for Wine: runs the system's ffmpeg with the program's arguments
// turned into Unix terms (see CFfmpegLauncher.h).
// The relay's sockets come before the system headers.
#include <winsock2.h>

#include <windows.h>

#include <cstdio>

#include "tools/ffmpeg-launcher/CFfmpegLauncher.h"
#include "tools/ffmpeg-launcher/CStandardInputRelay.h"

// Returns ffmpeg's own status once it has run; before that, 127 means that Wine or ffmpeg could
// not be had, and 126 that the relay or the command could not be prepared.
int wmain(int argc, wchar_t** argv)
{
    const CFfmpegLauncher::PathTranslation translate = CFfmpegLauncher::WineTranslation();
    // This test must come before UnixProcessId, which calls the translation.
    if (!translate) {
        std::fputs("ffmpeg launcher: not running under Wine\n", stderr);
        return 127;
    }
    std::vector<std::wstring> arguments(argv + 1, argv + argc);
    CFfmpegLauncher launcher(translate, CFfmpegLauncher::UnixProcessId(translate));
    // Declared out here so that the relay lives until SpawnAndWait returns, as its thread feeds
    // ffmpeg all that time.
    CStandardInputRelay relay;
    if (CFfmpegLauncher::ReadsStandardInput(arguments)) {
        if (!relay.Start()) {
            std::fputs("ffmpeg launcher: cannot relay the standard input\n", stderr);
            return 126;
        }
        // The address has to be set before BuildCommand, which puts it in place of the "-" input.
        launcher.SetStandardInputUrl(relay.Url());
    }
    std::vector<std::string> command;
    std::wstring error;
    if (!launcher.BuildCommand(arguments, command, error)) {
        std::fprintf(stderr, "ffmpeg launcher: %s\n", CFfmpegLauncher::Utf8(error).c_str());
        return 126;
    }
    const int status = CFfmpegLauncher::SpawnAndWait(command);
    if (status < 0) {
        std::fputs("ffmpeg launcher: cannot start ffmpeg\n", stderr);
        return 127;
    }
    return status;
}
