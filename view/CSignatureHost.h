#pragma once
#include <vector>

#include "core/CHostInterface.h"
#include "core/HostAnswer.h"

class CWnd;

// The signature dialog of file export, which the canvas view's Draw
// Signature asks for a hand-drawn signature.
class CSignatureHost : public CHostInterface<CSignatureHost>
{
public:
    virtual ~CSignatureHost() = default;

    // One point of a signature: x and y in 0..1 of the drawing area, the
    // path point type (6 starts a stroke).
    struct SignaturePoint
    {
        double x;
        double y;
        int type;
    };
    struct Signature
    {
        std::vector<SignaturePoint> points;
        // The drawing area's height to width.
        double ratio = 1.0;
        // Add Writing Animation (Completion).
        int animate = 0;
    };
    // The signature dialog: its drawing when Done.
    virtual HostAnswer DrawSignature(CWnd* parent, Signature& signature) = 0;
};

template <>
CHostSlot<CSignatureHost>& CHostInterface<CSignatureHost>::Slot();
