#pragma once
#include "document/CPsdReaderHost.h"

// The program's PSD reader: file export's.
class CProgramPsdReader final : public CPsdReaderHost
{
public:
    void ReadPsd(const CString& path) override;
};
