#include "toolkit/foundation/CXTPRecentFileList.h"

CXTPRecentFileList::CXTPRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                       int nMaxDispLen)
    : CRecentFileList(nStart, lpszSection, lpszEntryFormat, nSize, nMaxDispLen),
      m_arrItems(static_cast<size_t>(nSize > 0 ? nSize : 0))
{
    m_strOriginal = L"PinableRecentFileList";
}

CXTPRecentFileListItem* CXTPRecentFileList::GetItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_arrItems.size()))
        return nullptr;
    return &m_arrItems[static_cast<size_t>(nIndex)];
}
