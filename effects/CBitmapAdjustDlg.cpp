#include "effects/CBitmapAdjustDlg.h"

#include <cstring>

#include "objects/CDrawObject.h"
#include "view/CZelkoraView.h"

bool CBitmapAdjustDlg::HasPicture() const
{
    return m_pPixels != nullptr && m_pBackup != nullptr && m_nWidth > 0 && m_nHeight > 0;
}

void CBitmapAdjustDlg::RestoreBackup()
{
    if (HasPicture())
        std::memcpy(m_pPixels, m_pBackup, static_cast<size_t>(m_nWidth) * m_nHeight * 4);
}

void CBitmapAdjustDlg::RefreshActiveObject()
{
    if (m_pView == nullptr || m_pView->m_activeObject == nullptr)
        return;
    m_pView->m_activeObject->Render(0, nullptr, 0);
    m_pView->SetSelection(m_pView->m_activeObject);
}
