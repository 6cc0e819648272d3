/*
 * Tests a combo box whose drop-down is a gallery instead of a list box. A helper builds the combo,
 * its popup and the gallery, and the tests drive the popup through the same list calls the combo
 * uses, then compare with the gallery's state. The commit tests open the popup first, send it a
 * key or a mouse message, and count the notification codes recorded by the site. Those codes are
 * cleared after the setup, so the counts cover just the steps under test.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/TextControlTestSupport.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPControlGallery.h"
#include "toolkit/commandbars/CXTPControlGalleryItems.h"

namespace {

constexpr int kComboId = 502;

// A drop-down-list combo whose popup is a gallery of four colour names,
// one per row.
struct GalleryCombo
{
    explicit GalleryCombo(TextControlScope& scope)
    {
        CXTPCommandBars* pCommandBars = scope.Site()->GetCommandBars();
        pCombo = new CXTPControlComboBox(pCommandBars);
        pCombo->SetDropDown(FALSE);
        pPopup = new CXTPControlComboBoxGalleryPopupBar;
        pPopup->SetCommandBars(pCommandBars);
        pGallery = new CXTPControlGallery;
        CXTPControlGalleryItems* pItems = new CXTPControlGalleryItems;
        // Four rows of 20 take 80, which fits into the gallery height of 90 set below.
        pItems->SetItemSize(CSize(0, 20));
        // The id is the count before adding plus one, so Red gets 1 and Gray gets 4. The tests
        // work with indexes, which are one lower.
        for (const wchar_t* pszName : {L"Red", L"Green", L"Blue", L"Gray"})
            pItems->AddItem(pItems->GetItemCount() + 1, pszName);
        pGallery->SetItems(pItems);
        // The gallery holds the items from here on, so the reference from new is given up.
        pItems->InternalRelease();
        pGallery->SetWidth(120);
        pGallery->SetHeight(90);
        pPopup->GetControls()->Add(pGallery, 0);
        // The popup takes the place of the combo's own list, so GetListBox() returns it
        // afterwards.
        pCombo->SetCommandBar(pPopup);
        scope.Add(pCombo, kComboId);
    }

    // Plain pointers for the tests to use; this struct releases nothing itself.
    CXTPControlComboBox* pCombo = nullptr;
    CXTPControlComboBoxGalleryPopupBar* pPopup = nullptr;
    CXTPControlGallery* pGallery = nullptr;
};

} // namespace

TEST(CXTPControlComboBoxGalleryPopupBarTest, ListOperationsAreTheGallerys)
{
    TextControlScope scope;
    GalleryCombo combo(scope);
    CXTPControlComboBoxGalleryPopupBar* pPopup = combo.pPopup;
    ASSERT_EQ(combo.pGallery, pPopup->GetGalleryControl());
    EXPECT_EQ(pPopup, combo.pCombo->GetListBox());

    EXPECT_EQ(4, pPopup->GetCount());
    // The search begins after nStart and ignores case. From -1 "gr" finds Green at 1; from 1 it
    // passes Green and finds Gray at 3. The exact form needs the whole text, so "Blu" does not
    // match Blue and gives -1.
    const struct
    {
        int nStart;
        const wchar_t* pszText;
        BOOL bExact;
        int nFound;
    } finds[] = {{-1, L"gr", FALSE, 1}, {1, L"gr", FALSE, 3}, {0, L"BLUE", TRUE, 2}, {0, L"Blu", TRUE, -1}};
    for (const auto& f : finds) {
        const int nFound =
            f.bExact ? pPopup->FindStringExact(f.nStart, f.pszText) : pPopup->FindString(f.nStart, f.pszText);
        EXPECT_EQ(f.nFound, nFound) << f.nStart << " " << static_cast<const void*>(f.pszText);
    }
    CString strText;
    pPopup->GetText(3, strText);
    EXPECT_EQ(CString(L"Gray"), strText);

    pPopup->SetCurSel(2);
    EXPECT_EQ(2, pPopup->GetCurSel());
    EXPECT_EQ(2, combo.pGallery->GetSelectedItem());
    // Index 9 lies beyond the four items and is answered with -1; a valid index gives 0, as the
    // next test shows.
    EXPECT_EQ(-1, pPopup->SetTopIndex(9));
}

TEST(CXTPControlComboBoxGalleryPopupBarTest, EnterExecutesOnlyWhileTheGalleryIsSelected)
{
    TextControlScope scope;
    GalleryCombo combo(scope);
    CXTPControlComboBoxGalleryPopupBar* pPopup = combo.pPopup;
    scope.Site()->m_codes.clear();

    ASSERT_TRUE(combo.pCombo->OnSetPopup(TRUE));
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_DROPDOWN));
    // Opening selects the gallery as the keyboard would, with its first item.
    EXPECT_EQ(combo.pGallery, pPopup->GetSelected());
    EXPECT_EQ(0, pPopup->GetCurSel());
    EXPECT_EQ(0, pPopup->SetTopIndex(1));

    // The answer 0 means that the popup leaves Tab to others.
    EXPECT_EQ(0, pPopup->OnHookKeyDown(VK_TAB, 0));

    // Index -1 removes the selection from the gallery, so the Enter that follows has nothing to
    // commit and CBN_SELENDOK must not appear.
    pPopup->SetSelected(-1, CXTPCommandBar::davSelectMouse);
    pPopup->OnHookKeyDown(VK_RETURN, 0);
    EXPECT_EQ(0, scope.Site()->CountCode(CBN_SELENDOK));

    // SetSelected counts the popup's controls, where 0 is the gallery; SetCurSel counts the
    // gallery's items, where 1 is Green. Both are needed before Enter commits, and the combo must
    // report the item's index.
    pPopup->SetSelected(0, CXTPCommandBar::davSelectKeyboard);
    pPopup->SetCurSel(1);
    ASSERT_EQ(combo.pGallery, pPopup->GetSelected());
    EXPECT_EQ(1, combo.pCombo->GetCurSel());
    EXPECT_EQ(1, pPopup->OnHookKeyDown(VK_RETURN, 0));
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELENDOK));

    combo.pCombo->OnSetPopup(FALSE);
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_CLOSEUP));
}

TEST(CXTPControlComboBoxGalleryPopupBarTest, AClickOnTheGalleryCommits)
{
    TextControlScope scope;
    GalleryCombo combo(scope);
    scope.Site()->m_codes.clear();
    ASSERT_TRUE(combo.pCombo->OnSetPopup(TRUE));
    const CPoint pt = combo.pGallery->GetRect().CenterPoint();
    // The button release alone is enough to commit. It must bring one CBN_SELENDOK and one execute
    // notification.
    combo.pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(1, scope.Site()->CountCode(CBN_SELENDOK));
    EXPECT_EQ(1, scope.Site()->CountCode(CXTPControl::davNotifyExecute));
    combo.pCombo->OnSetPopup(FALSE);
}
