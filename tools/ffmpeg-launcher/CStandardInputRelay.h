#pragma once
#include <winsock2.h>

#include <windows.h>

#include <string>

// The launcher's standard input handed on to the Unix ffmpeg, which cannot
// be given a Windows pipe: a loopback socket that ffmpeg connects to as its
// input ("tcp://127.0.0.1:<port>"), fed from standard input on a thread of
// its own until that input ends, when the connection is closed.
class CStandardInputRelay
{
public:
    CStandardInputRelay() = default;
    ~CStandardInputRelay();
    CStandardInputRelay(const CStandardInputRelay&) = delete;
    CStandardInputRelay& operator=(const CStandardInputRelay&) = delete;

    // Listens on a free loopback port and starts relaying once ffmpeg
    // connects; false when no socket could be had.
    bool Start();
    // The address ffmpeg reads from.
    std::string Url() const;

private:
    static DWORD WINAPI Relay(void* relay);

    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    HANDLE m_hThread = nullptr;
};
