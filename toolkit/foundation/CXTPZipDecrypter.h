#pragma once
#include <windows.h>

// The traditional PKWARE stream cipher of zip archives: three 32-bit keys
// set up from the password and advanced by every plain byte.
class CXTPZipDecrypter
{
public:
    void Init(const char* pszPassword);
    BYTE DecryptByte(BYTE c);

private:
    void UpdateKeys(BYTE c);

    DWORD m_keys[3] = {};
};
