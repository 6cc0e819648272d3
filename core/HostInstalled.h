#pragma once
// A real host installed in its interface's slot for a test's scope, the
// host it replaced installed again afterwards.
template <class Host>
class HostInstalled
{
public:
    explicit HostInstalled(Host& host) : m_restore(Host::Install(&host)) {}
    ~HostInstalled() { Host::Install(m_restore); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;

private:
    Host* m_restore;
};
