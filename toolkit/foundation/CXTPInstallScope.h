#pragma once

// Installs an implementation of one of the toolkit's interfaces (a class
// with static Install answering the one it replaces) for the scope's life,
// then puts the previous one back.
template <class Interface>
class CXTPInstallScope
{
public:
    explicit CXTPInstallScope(Interface* pInstalled) : m_pPrevious(Interface::Install(pInstalled)) {}
    ~CXTPInstallScope() { Interface::Install(m_pPrevious); }

    CXTPInstallScope(const CXTPInstallScope&) = delete;
    CXTPInstallScope& operator=(const CXTPInstallScope&) = delete;

private:
    Interface* m_pPrevious;
};
