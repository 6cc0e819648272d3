/*
 * Decrypts zip data byte by byte; Init must come first, and bytes must be passed in stream order
 * because each plain byte changes the keys for the next.
 */
#include "toolkit/foundation/CXTPZipDecrypter.h"

#include <zlib.h>

namespace {

DWORD Crc32Byte(DWORD crc, BYTE c)
{
    static const z_crc_t* const s_table = ::get_crc_table();
    return s_table[(crc ^ c) & 0xFF] ^ (crc >> 8);
}

} // namespace

void CXTPZipDecrypter::Init(const char* pszPassword)
{
    m_keys[0] = 0x12345678;
    m_keys[1] = 0x23456789;
    m_keys[2] = 0x34567890;
    if (pszPassword == nullptr)
        return;
    for (const char* p = pszPassword; *p != 0; ++p)
        UpdateKeys(static_cast<BYTE>(*p));
}

void CXTPZipDecrypter::UpdateKeys(BYTE c)
{
    m_keys[0] = Crc32Byte(m_keys[0], c);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813 + 1;
    m_keys[2] = Crc32Byte(m_keys[2], static_cast<BYTE>(m_keys[1] >> 24));
}

BYTE CXTPZipDecrypter::DecryptByte(BYTE c)
{
    // Masking to 16 bits keeps the product within a DWORD: at most 65535 * 65534 = 4294770690.
    DWORD temp = (m_keys[2] | 2) & 0xFFFF;
    BYTE plain = static_cast<BYTE>(c ^ static_cast<BYTE>((temp * (temp ^ 1)) >> 8));
    UpdateKeys(plain);
    return plain;
}
