/*
 * Fixes CMap to pointer keys and 16-bit values, both passed by value.
 */
#pragma once
#include "platform/classlib/CMap.h"

// Map from pointers to WORDs.
class CMapPtrToWord : public CMap<void*, void*, WORD, WORD>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap<void*, void*, WORD, WORD>(nBlockSize) {}
};
