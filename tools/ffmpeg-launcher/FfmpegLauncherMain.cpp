// ffmpeg.exe for Wine: runs the system's ffmpeg with the program's arguments
// turned into Unix terms (see CFfmpegLauncher.h).
#include <windows.h>

#include <cstdio>

#include "tools/ffmpeg-launcher/CFfmpegLauncher.h"

int wmain(int argc, wchar_t** argv)
{
    const CFfmpegLauncher::PathTranslation translate = CFfmpegLauncher::WineTranslation();
    if (!translate) {
        std::fputs("ffmpeg launcher: not running under Wine\n", stderr);
        return 127;
    }
    std::vector<std::wstring> arguments(argv + 1, argv + argc);
    std::vector<std::string> command;
    std::wstring error;
    if (!CFfmpegLauncher(translate, CFfmpegLauncher::UnixProcessId(translate))
             .BuildCommand(arguments, command, error)) {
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
