#pragma once
#include <windows.h>
#include "platform/classlib/CMemFile.h"

// A memory file in a global memory block, so that its bytes can be handed
// to the clipboard or a drag as an HGLOBAL (Detach).
class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Gives the block up, cut to the file's length; the file is empty after.
    HGLOBAL Detach();
    // Takes a block over (its whole size is the file); with bAllowGrow the
    // file may grow past it.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

protected:
    // The block is the clipboard's kind of memory, however large.
    BOOL ReservesLargeBuffers() const override { return FALSE; }
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory = nullptr;
    BOOL m_bAllowGrow = TRUE;
};
