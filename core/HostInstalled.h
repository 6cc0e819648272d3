#pragma once
// A host installed in its interface's slot for a scope (the program's run,
// a test), the host it replaced installed again afterwards.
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
