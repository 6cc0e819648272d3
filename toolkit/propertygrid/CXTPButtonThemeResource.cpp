/*
 * Draws faces and glyphs by picking one state picture out of an image from the style resource.
 * Each draw method loads its image by name, turns the button's state into an index and passes it
 * to GetSource with the number of states. If the visual style is to draw, or the image cannot be
 * loaded, CXTPButtonTheme does the work instead.
 */
#include "toolkit/propertygrid/CXTPButtonThemeResource.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/propertygrid/CXTPButton.h"

namespace {

const COLORREF kTransparent = RGB(255, 0, 255);

} // namespace

CXTPButtonThemeResource::CXTPButtonThemeResource()
{
    m_nThemeId = xtpControlThemeResource;
    m_nFocusInset = 2;
}

void CXTPButtonThemeResource::RefreshMetrics(CXTPButton* pButton)
{
    CXTPButtonThemeUltraFlat::RefreshMetrics(pButton);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // Without a loaded resource the button shadow colour set by the base stays as the group frame
    // colour.
    if (pImages->GetHandle() != nullptr)
        m_crShadow.SetStandardValue(pImages->GetImageColor(L"Controls", L"GroupBoxFrame", COLORREF(-1)));
}

void CXTPButtonThemeResource::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    CXTPResourceImage* pImage = DAVGetResourceImages()->LoadImage(L"PUSHBUTTON");
    if (pImage == nullptr) {
        CXTPButtonTheme::DrawFace(pDC, pButton);
        return;
    }
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = IsPressed(pButton);
    const BOOL bChecked = IsChecked(pButton);
    // Index into the five face pictures: 0 normal, 1 hot, 2 pressed or checked, 3 disabled, 4
    // default. The first match wins, so a checked button under the mouse shows 1 and one at rest
    // shows 2, while 4 is left for a default button with no other state.
    int nState = 0;
    if (!IsEnabled(pButton))
        nState = 3;
    else if (bChecked && bHot && !bPressed)
        nState = 1;
    else if (bChecked && !bHot && !bPressed)
        nState = 2;
    else if (bPressed)
        nState = 2;
    else if (bHot)
        nState = 1;
    else if (IsDefault(pButton))
        nState = 4;
    pImage->DrawImageTransparent(pDC, pButton->GetFaceRect(), pImage->GetSource(nState, 5), CRect(4, 4, 4, 4),
                                 kTransparent);
}

// Pressed counts only while the button is hot, so a glyph held down with the mouse moved away
// returns to 0. The callers add an offset for the check state to this result.
int CXTPButtonThemeResource::GetGlyphState(CXTPButton* pButton)
{
    if (!IsEnabled(pButton))
        return 3;
    if (pButton->IsHot())
        return IsPressed(pButton) ? 2 : 1;
    return 0;
}

void CXTPButtonThemeResource::DrawCheckGlyph(CDC* pDC, CXTPButton* pButton)
{
    // A null image stands for two cases, the visual style drawing the glyph and the image failing
    // to load, so one fallback covers both.
    CXTPResourceImage* pImage =
        IsStyleDrawn(pButton) ? nullptr : DAVGetResourceImages()->LoadImage(L"TOOLBARBUTTONCHECKBOX");
    if (pImage == nullptr) {
        CXTPButtonTheme::DrawCheckGlyph(pDC, pButton);
        return;
    }
    // The twelve pictures form three groups of four: unchecked from 0, checked from 4 and mixed
    // from 8. Checked and hot is 1 + 4 = 5; mixed and disabled is 3 + 8 = 11, the last one.
    int nState = GetGlyphState(pButton);
    const int nCheck = pButton->GetCheckState();
    if (nCheck == 2)
        nState += 8;
    else if (nCheck != 0)
        nState += 4;
    pImage->DrawImageNineGrid(pDC, GetPartRect(pDC, pButton, xtpPartCheckGlyph), pImage->GetSource(nState, 12),
                              CRect(0, 0, 0, 0));
}

void CXTPButtonThemeResource::DrawRadioGlyph(CDC* pDC, CXTPButton* pButton)
{
    CXTPResourceImage* pImage =
        IsStyleDrawn(pButton) ? nullptr : DAVGetResourceImages()->LoadImage(L"TOOLBARBUTTONRADIOBUTTON");
    if (pImage == nullptr) {
        CXTPButtonTheme::DrawRadioGlyph(pDC, pButton);
        return;
    }
    // Only two groups of four here, since a radio button has no mixed state: checked and disabled
    // is 3 + 4 = 7, the last of the eight.
    int nState = GetGlyphState(pButton);
    if (IsChecked(pButton))
        nState += 4;
    pImage->DrawImageNineGrid(pDC, GetPartRect(pDC, pButton, xtpPartRadioGlyph), pImage->GetSource(nState, 8),
                              CRect(0, 0, 0, 0));
}
