/*
 * Answers HTTP requests from a table of paths, so a download can run over real sockets without
 * leaving the machine. The constructor binds and starts the serving thread, Url gives the address
 * to fetch, and the thread reads a request, looks up its path and writes the answer in the shape
 * its flags ask for. Clients are served one after another, one request to a connection. The table
 * has no lock, so an answer has to be Set before the request that needs it; the stop flag and the
 * counter are atomic because two threads use them.
 */
#pragma once
// An HTTP server on the loopback address for the downloader's tests, run on a
// thread of the test process: each path gets a canned answer.
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

class LoopbackServer
{
public:
    struct Answer
    {
        int status = 200;
        std::string body;
        // With false the header carries no Content-Length, and the client learns where the body
        // ends from the closing connection.
        bool sendLength = true;
        // Trickles the body a byte every 20 ms (at most 10 s), for Abort.
        bool trickle = false;
        // Sends the header and then nothing until the server ends.
        bool stall = false;
    };

    LoopbackServer()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 in the zeroed address lets the system pick a free port, which getsockname then
        // reads back for Url.
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        int length = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        listen(m_listener, 8);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        // The order matters: the flag ends a trickle or a stall after its current 20 ms sleep, and
        // closing the listener makes a waiting accept fail, so that join can return.
        m_stop = true;
        closesocket(m_listener);
        m_thread.join();
        WSACleanup();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Set(const std::string& path, const Answer& answer) { m_answers[path] = answer; }
    // Answers sent to their end: a trickle all sent, a stall waited out.
    int AnswersFinished() const { return m_finished.load(); }
    std::wstring Url(const std::string& path) const
    {
        return L"http://127.0.0.1:" + std::to_wstring(m_port) + std::wstring(path.begin(), path.end());
    }

private:
    void Serve()
    {
        while (!m_stop) {
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            Handle(client);
            closesocket(client);
        }
    }

    void Handle(SOCKET client)
    {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // The path lies between the first two spaces: in "GET /a.zip HTTP/1.1" start is 4 and the
        // next space is at 10, which gives "/a.zip".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        const auto found = m_answers.find(path);
        Answer answer = found != m_answers.end() ? found->second : Answer{404, "missing", true, false, false};
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + (answer.status == 200 ? " OK" : " Not Found") +
                           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
        if (answer.sendLength)
            head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        head += "\r\n";
        send(client, head.data(), static_cast<int>(head.size()), 0);
        if (answer.stall) {
            // 1000 sleeps of 20 ms hold the connection for about 20 s at most.
            for (int i = 0; i < 1000 && !m_stop; ++i)
                Sleep(20);
            if (!m_stop)
                ++m_finished;
            return;
        }
        if (!answer.trickle) {
            send(client, answer.body.data(), static_cast<int>(answer.body.size()), 0);
            return;
        }
        for (size_t i = 0; i < answer.body.size() && i < 500 && !m_stop; ++i) {
            if (send(client, answer.body.data() + i, 1, 0) != 1)
                return;
            Sleep(20);
        }
        if (!m_stop)
            ++m_finished;
    }

    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_finished{0};
    std::map<std::string, Answer> m_answers;
    std::thread m_thread;
};
