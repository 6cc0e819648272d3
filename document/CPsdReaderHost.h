#pragma once
#include "core/CHostInterface.h"
#include "platform/classlib/classlib.h"

// File export's PSD reader, which the document's Read PSD command runs.
class CPsdReaderHost : public CHostInterface<CPsdReaderHost>
{
public:
    virtual ~CPsdReaderHost() = default;

    // Reads a PSD file; nothing of it reaches the document.
    virtual void ReadPsd(const CString& path) = 0;
};

template <>
CHostSlot<CPsdReaderHost>& CHostInterface<CPsdReaderHost>::Slot();
