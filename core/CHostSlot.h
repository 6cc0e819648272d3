#pragma once

// Where an interface's installed host is kept: the one installed, or the
// interface's own host for when none is. Install answers the host it
// replaces (null for the default), so that a scope can put it back.
template <class Host>
class CHostSlot
{
public:
    constexpr explicit CHostSlot(Host& fallback) : m_fallback(fallback) {}

    Host& Current() const { return m_installed != nullptr ? *m_installed : m_fallback; }
    Host& Fallback() const { return m_fallback; }

    Host* Install(Host* host)
    {
        Host* previous = m_installed;
        m_installed = host == &m_fallback ? nullptr : host;
        return previous;
    }

private:
    Host& m_fallback;
    Host* m_installed = nullptr;
};
