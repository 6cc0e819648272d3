#include "app/main/CProgramShellHost.h"

#include "fileio/PSDRead.h"

// -- the PSD reader of file export

void CProgramShellHost::ReadPsd(const CString& path)
{
    PSDRead reader;
    reader.Read(path);
}
