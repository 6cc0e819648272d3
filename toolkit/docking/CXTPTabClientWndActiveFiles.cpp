/*
 * Handles a workspace's document menu from layout through to the activation of the picked
 * document. PlaceButton measures whether the tabs fit and stores the answer, which PaintGlyph
 * later reads to choose the glyph, so placing must come before painting. TrackClick shows the menu
 * built by CreateMenu and turns the returned command id back into a tab index; the two methods
 * must keep the same numbering.
 */
#include "toolkit/docking/CXTPTabClientWndActiveFiles.h"

#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabClientWndWorkspace.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerTheme.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/foundation/CXTPResourceManager.h"

CXTPTabClientWnd::CNavigateButtonActiveFiles::CNavigateButtonActiveFiles(CWorkspace* pWorkspace,
                                                                         CXTPTabClientWnd* pTabClient)
    : CXTPTabManagerNavigateButton(pWorkspace, kButtonId, davTabNavigateModeNever), m_pTabClient(pTabClient)
{
    m_strToolTip = DAVGetResourceManager()->LoadString(XTP_IDS_TABNAVIGATEBUTTON_ACTIVEFILES);
}

void CXTPTabClientWnd::CNavigateButtonActiveFiles::PlaceButton(CRect& rcRest)
{
    const BOOL bHorizontal = m_pManager->IsHorizontalPosition();
    const CRect rcMargin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
    const CSize sz = GetButtonSize();
    // The room for tabs is the rest of the header less both margins and this button. A rest of 300
    // with margins of 2 and 2 and a button 16 long leaves 280, so tabs 281 long overflow. It is
    // measured before the base call, which can change rcRest.
    const int nLength = (bHorizontal ? rcRest.Width() : rcRest.Height()) - rcMargin.left - rcMargin.right -
                        (bHorizontal ? sz.cx : sz.cy);
    m_bOverflow = nLength < m_pManager->GetItemsLength();
    CXTPTabManagerNavigateButton::PlaceButton(rcRest);
}

void CXTPTabClientWnd::CNavigateButtonActiveFiles::PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    DAVGetGlyphFont()->DrawGlyph(pDC, m_bOverflow ? 67 : 51, rc, clr, COLORREF(-1), !bEnabled);
}

CXTPPopupBar* CXTPTabClientWnd::CNavigateButtonActiveFiles::CreateMenu() const
{
    CXTPCommandBars* pCommandBars = m_pTabClient->GetCommandBars();
    if (pCommandBars == nullptr)
        return nullptr;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    auto* pImages = new CXTPImageManager;
    pPopup->SetImageManager(pImages);

    HICON hLastIcon = nullptr;
    UINT nImage = 0;
    for (int i = 0; i < m_pManager->GetItemCount(); i++) {
        CXTPTabManagerItem* pItem = m_pManager->GetItem(i);
        // A tab without a window has nothing to activate and gets no entry, but its index stays
        // used: if tab 0 is skipped, the first entry has id 2.
        if (pItem->GetHandle() == nullptr)
            continue;
        // Ids start at 1 because a result of 0 means that nothing was chosen.
        CXTPControl* pControl = pPopup->GetControls()->Add(CXTPControl::xtpControlButton, i + 1, nullptr, -1, TRUE);
        CString strCaption = pItem->GetCaption();
        // A single ampersand would mark a mnemonic; "R&D" must become "R&&D" to show as typed.
        strCaption.Replace(L"&", L"&&");
        pControl->SetCaption(strCaption);
        pControl->SetDescription(L"");
        // Documents in a row with the same icon share one image.
        const HICON hIcon = m_pTabClient->GetChildIcon(pItem);
        // The comparison is with the last icon added, so the icons A, A, B, A add three images.
        if (hIcon != nullptr && hIcon != hLastIcon) {
            nImage = pImages->AddCustomIcon(CXTPImageManagerIconImage(hIcon, FALSE, TRUE));
            hLastIcon = hIcon;
        }
        if (hIcon != nullptr)
            pControl->SetIconId(static_cast<int>(nImage));
    }
    return pPopup;
}

void CXTPTabClientWnd::CNavigateButtonActiveFiles::TrackClick(HWND hWnd, CPoint)
{
    CXTPCommandBars* pCommandBars = m_pTabClient->GetCommandBars();
    if (pCommandBars == nullptr || pCommandBars->IsCustomizeMode())
        return;
    m_bPressed = TRUE;
    m_pManager->RedrawControl(nullptr, FALSE);

    CRect rcButton = m_rcButton;
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rcButton), 2);
    // CreateMenu returns null just for missing command bars, which were ruled out above.
    CXTPPopupBar* pPopup = CreateMenu();
    const int nCommand = CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                         rcButton.left, rcButton.bottom, m_pTabClient, &rcButton);
    pPopup->InternalRelease();

    m_bPressed = FALSE;
    m_pManager->PerformMouseMove(hWnd, CPoint(-1, -1));
    m_pManager->RedrawControl(nullptr, FALSE);
    // The tab is looked up again and its window tested because messages ran while the menu was
    // open.
    CXTPTabManagerItem* pItem = nCommand > 0 ? m_pManager->GetItem(nCommand - 1) : nullptr;
    if (pItem != nullptr && pItem->GetHandle() != nullptr) {
        m_pManager->SetSelectedItem(pItem);
        m_pTabClient->MDIActivate(CWnd::FromHandle(pItem->GetHandle()));
    }
}
