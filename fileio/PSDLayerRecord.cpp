/*
 * Gives writers the size, pixels, blend key and name bytes of a layer. Width and Height depend on
 * Bits, so all three agree on whether there is a picture.
 */
#include "fileio/PSDLayerRecord.h"

#include <algorithm>

int PSDLayerRecord::Width() const
{
    return Bits() != nullptr ? bitmap->m_nWidth : 0;
}

int PSDLayerRecord::Height() const
{
    return Bits() != nullptr ? bitmap->m_nHeight : 0;
}

const BYTE* PSDLayerRecord::Bits() const
{
    if (bitmap == nullptr || bitmap->IsEmpty() || bitmap->m_nWidth <= 0 || bitmap->m_nHeight <= 0)
        return nullptr;
    return bitmap->GetBits();
}

const char* PSDLayerRecord::BlendKey(int mode)
{
    static const char* const keys[] = {"norm", "mul ", "diff", "scrn", "over", "dark", "lite", "hLit", "sLit"};
    // Modes 1 to 8 index the table directly; 0, negative and higher modes take the first key.
    return mode >= 1 && mode <= 8 ? keys[mode] : keys[0];
}

std::string PSDLayerRecord::AnsiName() const
{
    const int length = name.GetLength();
    if (length == 0)
        return {};
    // The first call only measures; the length is explicit, so no terminating null is counted.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, name.GetString(), length, nullptr, 0, "?", nullptr);
    std::string bytes(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, name.GetString(), length, bytes.data(), size, "?", nullptr);
    return bytes;
}
