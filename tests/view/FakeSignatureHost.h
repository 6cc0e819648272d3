#pragma once
#include <functional>

#include "view/CSignatureHost.h"
#include "tests/support/FakeHost.h"

// A signature dialog for a test: each answers through its On... function when the test sets one, else as the
// replaced host does.
class FakeSignatureHost : public FakeHost<CSignatureHost>
{
public:
    std::function<HostAnswer(CWnd* parent, Signature& signature)> OnDrawSignature;

    HostAnswer DrawSignature(CWnd* parent, Signature& signature) override
    {
        return OnDrawSignature ? OnDrawSignature(parent, signature) : m_replaced.DrawSignature(parent, signature);
    }
};
