/*
 * Decodes a loaded buffer by trying the byte-order marks first, then the empty buffer, then the
 * system's guess, and hands the rest to one of two helpers. Both helpers stop at the first zero,
 * write the terminator themselves and set the length only on success.
 */
#include "toolkit/foundation/DAVDecodeText.h"

#include <cstring>

namespace {

// UTF-16 units up to the first zero or the end; FALSE when they do not fit.
BOOL CopyUtf16(const BYTE* pData, UINT nSize, LPWSTR pszOut, UINT* pnChars)
{
    // An odd last byte is dropped: 5 bytes give 2 units.
    UINT nUnits = nSize / 2;
    UINT nLength = 0;
    while (nLength < nUnits && (pData[2 * nLength] != 0 || pData[2 * nLength + 1] != 0))
        ++nLength;
    // The terminator needs a place too, so 5 characters take a capacity of 6.
    if (nLength + 1 > *pnChars)
        return FALSE;
    std::memcpy(pszOut, pData, static_cast<size_t>(nLength) * 2);
    pszOut[nLength] = 0;
    *pnChars = nLength;
    return TRUE;
}

// 8-bit text of a code page up to the first zero byte.
BOOL Convert(UINT nCodePage, const BYTE* pData, UINT nSize, LPWSTR pszOut, UINT* pnChars)
{
    const void* pZero = std::memchr(pData, 0, nSize);
    UINT nBytes = pZero != nullptr ? static_cast<UINT>(static_cast<const BYTE*>(pZero) - pData) : nSize;
    if (*pnChars == 0 || nBytes == 0)
        return FALSE;
    // One place is held back for the terminator; text too long for the rest makes the call return
    // 0 and ends in FALSE.
    int nChars = ::MultiByteToWideChar(nCodePage, 0, reinterpret_cast<LPCSTR>(pData), static_cast<int>(nBytes), pszOut,
                                       static_cast<int>(*pnChars - 1));
    if (nChars <= 0)
        return FALSE;
    pszOut[nChars] = 0;
    *pnChars = static_cast<UINT>(nChars);
    return TRUE;
}

} // namespace

BOOL DAVDecodeText(const BYTE* pData, UINT nSize, LPWSTR pszOut, UINT* pnChars)
{
    if (pData == nullptr || pszOut == nullptr || pnChars == nullptr)
        return FALSE;
    if (nSize > 2 && pData[0] == 0xFF && pData[1] == 0xFE)
        return CopyUtf16(pData + 2, nSize - 2, pszOut, pnChars);
    if (nSize > 3 && pData[0] == 0xEF && pData[1] == 0xBB && pData[2] == 0xBF)
        return Convert(CP_UTF8, pData + 3, nSize - 3, pszOut, pnChars);
    // Empty input has to succeed here, because Convert refuses zero bytes.
    if (nSize == 0) {
        if (*pnChars == 0)
            return FALSE;
        pszOut[0] = 0;
        *pnChars = 0;
        return TRUE;
    }
    if (::IsTextUnicode(pData, static_cast<int>(nSize), nullptr))
        return CopyUtf16(pData, nSize, pszOut, pnChars);
    return Convert(CP_ACP, pData, nSize, pszOut, pnChars);
}
