#pragma once
#include <windows.h>
#include "platform/classlib/CMemFile.h"

// A memory file over a block the caller hands in or takes out: the command
// bars read their saved control layout through it. Written data grows in
// steps of 1,024 bytes. An owned block is one made with malloc; the file
// frees it when closed or destroyed.
class CXTPZipMemFile : public CMemFile
{
public:
    CXTPZipMemFile();
    // Reads the caller's block (not owned, not growable).
    CXTPZipMemFile(BYTE* pData, UINT nSize);
    ~CXTPZipMemFile() override;

    // Attaches a block for reading; with bAutoDelete the file frees it.
    void Attach(BYTE* pData, UINT nSize, BOOL bAutoDelete);
    // Reads a whole file into an owned block; FALSE when it cannot be read.
    BOOL AttachFile(LPCTSTR lpszPath);
    // Hands the block and its length to the caller, who then owns it.
    void Detach(BYTE*& pData, DWORD& nSize);
    using CMemFile::Detach;
};
