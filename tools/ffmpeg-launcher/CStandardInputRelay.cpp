/*
 * Passes standard input on to a single loopback connection. Start opens the listening socket and
 * learns its port, Url is meaningful only after that, and Relay runs on its own thread until the
 * input ends or the other side stops taking data. The thread works on this object, so the object
 * must stay alive while it runs.
 */
#include "tools/ffmpeg-launcher/CStandardInputRelay.h"

#include <ws2tcpip.h>

#include <vector>

CStandardInputRelay::~CStandardInputRelay()
{
    // The process ends with the relay: a thread still waiting goes with it.
    if (m_hThread != nullptr)
        CloseHandle(m_hThread);
}

bool CStandardInputRelay::Start()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_listener == INVALID_SOCKET)
        return false;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then reads back which it was. As listen
    // comes before the thread starts, ffmpeg can connect even before accept is reached.
    address.sin_port = 0;
    int length = sizeof(address);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_listener, 1) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_hThread = CreateThread(nullptr, 0, Relay, this, 0, nullptr);
    return m_hThread != nullptr;
}

std::string CStandardInputRelay::Url() const
{
    return "tcp://127.0.0.1:" + std::to_string(m_port);
}

DWORD WINAPI CStandardInputRelay::Relay(void* relay)
{
    auto* self = static_cast<CStandardInputRelay*>(relay);
    const SOCKET connection = accept(self->m_listener, nullptr, nullptr);
    // One connection is all that is served, so the listener is closed at once.
    closesocket(self->m_listener);
    if (connection == INVALID_SOCKET)
        return 1;
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::vector<char> buffer(1 << 20);
    DWORD got = 0;
    bool open = true;
    while (open && ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
        // send may take less than it was offered: of 1000 bytes it may take 600, and the next turn
        // sends the other 400 from offset 600.
        for (DWORD sent = 0; open && sent < got;) {
            const int n = send(connection, buffer.data() + sent, static_cast<int>(got - sent), 0);
            open = n > 0;
            sent += open ? static_cast<DWORD>(n) : 0;
        }
    }
    // The end of the stream is ffmpeg's end of input.
    shutdown(connection, SD_SEND);
    closesocket(connection);
    return 0;
}
