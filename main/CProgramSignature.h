#pragma once
#include "view/CSignatureHost.h"

// The program's signature dialog: file export's.
class CProgramSignature final : public CSignatureHost
{
public:
    HostAnswer DrawSignature(CWnd* parent, Signature& signature) override;
};
