#include "core/CAppServices.h"

CTypedPtrMap<CMapStringToPtr, CString, CFontObj*> CAppServices::m_fontCache;

HBITMAP CAppServices::LoadSkinBitmap(LPCTSTR /*lpszName*/)
{
    return nullptr;
}
