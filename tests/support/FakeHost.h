#pragma once
// The base of a test's fake for one host interface: installed while it
// lives, the host it replaced installed again afterwards. What the fake does
// not answer itself it hands to `m_replaced`.
template <class Host>
class FakeHost : public Host
{
public:
    FakeHost() : m_replaced(Host::Current()), m_restore(Host::Install(this)) {}
    ~FakeHost() override { Host::Install(m_restore); }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

protected:
    Host& m_replaced;

private:
    Host* m_restore;
};
