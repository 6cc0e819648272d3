/*
 * Checks the customize sheet: its context menu for toolbar controls, the commands of that menu,
 * button images on the clipboard and in the editor, and the modal run that turns customize mode on
 * and off. The commands act on the control the command bars hold as drag control, so the tests
 * call SetDragControl first and then send a command or ask for its update state. Tests that need
 * window messages create the sheet as a window; the others call OnCmdMsg directly. Steps that
 * would block in a modal loop run through RunWithModalStep, which does its second action from
 * inside the loop.
 */
#include <gtest/gtest.h>

#include <ole2.h>

#include <vector>

#include "platform/classlib/CCmdUI.h"
#include "platform/classlib/CMemFile.h"
#include "tests/support/ModalStep.h"
#include "tests/toolkit/commandbars/CustomizeTestSupport.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPCustomizeDragContext.h"
#include "toolkit/commandbars/CXTPCustomizeOptionsPage.h"
#include "toolkit/commandbars/CXTPCustomizeSheet.h"
#include "toolkit/commandbars/CXTPPopupToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsStartup.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"
#include "toolkit/foundation/CXTPImageManager.h"

namespace {

using Sheet = CXTPCustomizeSheet;

// The enabled and checked state an update handler gives.
struct UpdateProbe : CCmdUI
{
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // -1 means that the handler has not set the value; it differs from both TRUE and FALSE.
    BOOL m_bEnabled = -1;
    int m_nCheck = -1;
};

// Asks the sheet directly through OnCmdMsg, the way a menu would before it is shown, so no menu
// window is needed.
UpdateProbe Update(CXTPCustomizeSheet& sheet, UINT nId)
{
    UpdateProbe probe;
    probe.m_nID = nId;
    sheet.OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe;
}

// Takes the same route as Update() but with CN_COMMAND, which carries the command out.
void Command(CXTPCustomizeSheet& sheet, UINT nId)
{
    sheet.OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr);
}

// A toolbar of the test frame with the open, save and split buttons, whose
// icons come from the test toolbar resource.
CXTPToolBar* AddIconBar(FrameScope& frame)
{
    CXTPCommandBars* pBars = frame.Bars();
    pBars->GetImageManager()->SetIcons(IDR_TEST_TOOLBAR16);
    CXTPToolBar* pBar = pBars->Add(L"Icons", CXTPCommandBar::xtpBarTop);
    pBar->ShowExpandButton(FALSE);
    pBar->SetCustomizable(TRUE);
    pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE);
    pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_SPLIT);
    pBars->RecalcFrameLayout(FALSE);
    return pBar;
}

// Puts one block of a format on the clipboard.
void PutClipboardBlock(UINT cf, const void* pData, size_t cb)
{
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // A movable block of size 0 cannot be locked, hence at least one byte. Once SetClipboardData
    // has taken the block it belongs to the system, so it is not freed here.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, cb == 0 ? 1 : cb);
    memcpy(::GlobalLock(hGlobal), pData, cb);
    ::GlobalUnlock(hGlobal);
    ::SetClipboardData(cf, hGlobal);
    ::CloseClipboard();
}

// A 16 x 16 32-bit bitmap: a half-transparent red square on clear pixels.
HBITMAP MakeAlphaBitmap()
{
    BYTE* pBits = nullptr;
    HDC hDC = ::GetDC(nullptr);
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(hDC, 16, 16, &pBits);
    ::ReleaseDC(nullptr, hDC);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            // Four bytes a pixel in the order blue, green, red, alpha: x = 4, y = 4 starts at (4 *
            // 16 + 4) * 4 = 272. The square covers 4 to 11 both ways, so it looks the same whether
            // rows run from the top or the bottom.
            BYTE* p = pBits + (y * 16 + x) * 4;
            const bool bInside = x >= 4 && x < 12 && y >= 4 && y < 12;
            p[0] = 0;
            p[1] = 0;
            // Red stays at 255 with an alpha of 128: the colour is not multiplied by the alpha.
            p[2] = bInside ? 255 : 0;
            p[3] = bInside ? 128 : 0;
        }
    }
    return hBitmap;
}

} // namespace

// Checks the menu entry by entry, then the two entries that are not plain buttons: the name field
// and the image popup. The sheet has two pages before a caller adds one.
TEST(CXTPCustomizeSheetTest, ContextMenuIsBuiltFromMenu9121)
{
    FrameScope frame;
    Sheet sheet(frame.Bars());
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(static_cast<DWORD>(PSH_NOAPPLYNOW), sheet.m_psh.dwFlags & PSH_NOAPPLYNOW);
    CXTPCommandBar* pMenu = sheet.GetContextMenu();
    ASSERT_NE(nullptr, pMenu);
    struct Item
    {
        int nId;
        const wchar_t* pszCaption;
        BOOL bBeginGroup;
    };
    // The order is that of the menu and not of the ids: 9133 comes before 9132. Other tests reach
    // entries by these positions, 7 for the image popup and 11 for Begin a Group, so a changed
    // order has to be followed there.
    const Item items[] = {
        {9123, L"&Reset", FALSE},
        {9124, L"&Delete", FALSE},
        {9125, L"&Name:", TRUE},
        {9126, L"&Copy Button Image", TRUE},
        {9127, L"&Paste Button Image", FALSE},
        {9128, L"Re&set Button Image", FALSE},
        {9129, L"&Edit Button Image...", FALSE},
        {9130, L"Change &Button Image", FALSE},
        {9131, L"Defa&ult Style", TRUE},
        {9133, L"&Text Only", FALSE},
        {9132, L"Image &and Text", FALSE},
        {9134, L"Begin a &Group", TRUE},
    };
    // A group is a flag on its first entry and not an item of its own, so the count is just the 12
    // rows.
    ASSERT_EQ(static_cast<int>(std::size(items)), pMenu->GetControlCount());
    for (int i = 0; i < pMenu->GetControlCount(); i++) {
        CXTPControl* pControl = pMenu->GetControl(i);
        EXPECT_EQ(items[i].nId, pControl->GetID()) << i;
        EXPECT_STREQ(items[i].pszCaption, pControl->GetCaption()) << i;
        EXPECT_EQ(items[i].bBeginGroup, pControl->GetBeginGroup()) << i;
    }
    EXPECT_TRUE(pMenu->GetControl(2)->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    // Fatal on failure, because the popup's command bar is used next.
    ASSERT_TRUE(pMenu->GetControl(7)->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));
    CXTPCommandBar* pImages = pMenu->GetControl(7)->GetCommandBar();
    ASSERT_NE(nullptr, pImages);
    EXPECT_TRUE(pImages->IsKindOf(RUNTIME_CLASS(CXTPPopupToolBar)));
    EXPECT_EQ(9130u, pImages->GetBarID());
    // The stock images: 42 of 16 pixels.
    EXPECT_EQ(42, static_cast<int>(sheet.GetCustomIcons()->GetImages()->GetCount()));
    // Image ids start at 1, which makes 42 the last one.
    EXPECT_NE(nullptr, sheet.GetCustomIcons()->GetImage(42, 16));
}

TEST(CXTPCustomizeSheetTest, TheButtonImagePopupFillsOnceAt144Pixels)
{
    FrameScope frame;
    SheetScope sheet(frame);
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    CXTPCommandBar* pImages = sheet->GetContextMenu()->GetControl(7)->GetCommandBar();
    // The message is sent twice because a popup can be opened again: the second time must leave 42
    // buttons, not 84.
    for (int nTimes = 0; nTimes < 2; nTimes++) {
        sheet->SendMessage(DAV_WM_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(pImages));
        ASSERT_EQ(42, pImages->GetControlCount()) << nTimes;
        EXPECT_EQ(144, pImages->GetMRUWidth());
    }
    for (int i = 0; i < 42; i++) {
        CXTPControl* pButton = pImages->GetControl(i);
        // The buttons share the id of the popup, so a picked image can be told only by its icon
        // id, which is the position plus 1.
        EXPECT_EQ(9130, pButton->GetID());
        EXPECT_EQ(i + 1, pButton->GetIconId());
        EXPECT_TRUE(pButton->GetFlags() & CXTPControl::davControlNoUpdate);
    }
    // Other popups are left alone.
    CXTPPopupBar* pOther = MakeMenu(frame.Bars(), {});
    sheet->SendMessage(DAV_WM_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(pOther));
    EXPECT_EQ(0, pOther->GetControlCount());
    // Gives back the reference that came with MakeMenu; the popup must not be used afterwards.
    pOther->InternalRelease();
}

// Walks one control through style, group, image and delete commands, and checks after them both
// the control and the state the menu would show. The sheet needs no window for this.
TEST(CXTPCustomizeSheetTest, ContextCommandsChangeTheSelectedControl)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddIconBar(frame);
    Sheet sheet(frame.Bars());
    CXTPControl* pFirst = pBar->GetControl(0);
    CXTPControl* pSecond = pBar->GetControl(1);

    // Without a selected control every command does nothing.
    for (UINT nId = Sheet::kIdReset; nId <= Sheet::kIdBeginGroup; nId++) {
        // The loop counts on the ids from kIdReset to kIdBeginGroup being consecutive. The image
        // editor is left out, as its command runs a loop of its own.
        if (nId != Sheet::kIdEditImage)
            Command(sheet, nId);
    }
    EXPECT_EQ(3, pBar->GetControlCount());
    EXPECT_FALSE(Update(sheet, Sheet::kIdReset).m_bEnabled);
    EXPECT_TRUE(Update(sheet, Sheet::kIdName).m_bEnabled);
    EXPECT_FALSE(Update(sheet, Sheet::kIdDefaultStyle).m_bEnabled);
    // Without a control the default style is disabled but still shows checked, while the name
    // field stays enabled.
    EXPECT_EQ(1, Update(sheet, Sheet::kIdDefaultStyle).m_nCheck);

    // A group cannot begin at the first control.
    frame.Bars()->SetDragControl(pFirst);
    EXPECT_FALSE(Update(sheet, Sheet::kIdBeginGroup).m_bEnabled);
    EXPECT_TRUE(Update(sheet, Sheet::kIdCopyImage).m_bEnabled);

    frame.Bars()->SetDragControl(pSecond);
    struct Step
    {
        UINT nCommand;
        int nCustomStyle;
        BOOL bResetEnabled;
        UINT nChecked; // the style entry that shows checked
    };
    // The steps build on each other, and command 0 only looks at the starting state. A custom
    // style of -1 means none was set. Default Style sets 0, which checks the same entry but counts
    // as a customization, so Reset becomes available; Reset goes back to -1.
    const Step steps[] = {
        {0, -1, FALSE, Sheet::kIdDefaultStyle},
        {Sheet::kIdDefaultStyle, 0, TRUE, Sheet::kIdDefaultStyle},
        {Sheet::kIdReset, -1, FALSE, Sheet::kIdDefaultStyle},
        {Sheet::kIdTextOnly, 1, TRUE, Sheet::kIdTextOnly},
        {Sheet::kIdImageAndText, 3, TRUE, Sheet::kIdImageAndText},
        {Sheet::kIdReset, -1, FALSE, Sheet::kIdDefaultStyle},
    };
    for (const Step& step : steps) {
        if (step.nCommand != 0)
            Command(sheet, step.nCommand);
        EXPECT_EQ(step.nCustomStyle, pSecond->GetCustomStyle()) << step.nCommand;
        EXPECT_EQ(step.bResetEnabled, Update(sheet, Sheet::kIdReset).m_bEnabled) << step.nCommand;
        // Exactly one of the three style entries may be checked at a time.
        for (UINT nStyle : {Sheet::kIdDefaultStyle, Sheet::kIdTextOnly, Sheet::kIdImageAndText}) {
            const UpdateProbe probe = Update(sheet, nStyle);
            EXPECT_TRUE(probe.m_bEnabled) << step.nCommand << " " << nStyle;
            EXPECT_EQ(nStyle == step.nChecked ? 1 : 0, probe.m_nCheck) << step.nCommand << " " << nStyle;
        }
    }

    EXPECT_TRUE(Update(sheet, Sheet::kIdBeginGroup).m_bEnabled);
    // The command toggles: the first call sets the group, the second clears it.
    Command(sheet, Sheet::kIdBeginGroup);
    EXPECT_TRUE(pSecond->GetBeginGroup());
    EXPECT_EQ(1, Update(sheet, Sheet::kIdBeginGroup).m_nCheck);
    Command(sheet, Sheet::kIdBeginGroup);
    EXPECT_FALSE(pSecond->GetBeginGroup());

    // An icon id other than 0 counts as a custom image, and that is what Reset Button Image goes
    // by; the command puts it back to 0.
    pSecond->SetCustomIconId(7);
    EXPECT_TRUE(Update(sheet, Sheet::kIdResetImage).m_bEnabled);
    Command(sheet, Sheet::kIdResetImage);
    EXPECT_EQ(0, pSecond->GetCustomIconId());
    EXPECT_FALSE(Update(sheet, Sheet::kIdResetImage).m_bEnabled);

    // Deleting also clears the drag control. pSecond has left the bar and is not touched from here
    // on.
    Command(sheet, Sheet::kIdDelete);
    EXPECT_EQ(nullptr, frame.Bars()->GetDragControl());
    EXPECT_EQ(2, pBar->GetControlCount());
    EXPECT_EQ(ID_TEST_SPLIT, pBar->GetControl(1)->GetID());
}

// Covers the entries that arrive as DAV_WM_EXECUTE with their control attached. The message
// returns 1 when the command was taken and 0 when it was not.
TEST(CXTPCustomizeSheetTest, ExecutedMenuControlsRenameChangeImagesOrReachTheSite)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddIconBar(frame);
    SheetScope sheet(frame);
    // The sheet must exist as a window here, since the notifications are sent to it as messages.
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    CXTPControl* pSecond = pBar->GetControl(1);
    frame.Bars()->SetDragControl(pSecond);
    CXTPCommandBar* pMenu = sheet->GetContextMenu();

    // Fills the notification a menu control sends on execution; the last parameter allows another
    // code, to show that it is refused.
    auto execute = [&](UINT nId, CXTPControl* pControl, UINT nCode = CXTPControl::davNotifyExecute) {
        DAV_CONTROL_NOTIFY notify;
        notify.idFrom = nId;
        notify.code = nCode;
        notify.pControl = pControl;
        return sheet->SendMessage(DAV_WM_EXECUTE, nId, reinterpret_cast<LPARAM>(&notify));
    };

    // The name field shows the control's caption and commits a new one.
    Update(sheet.Get(), Sheet::kIdName);
    auto* pName = static_cast<CXTPControlEdit*>(pMenu->GetControls()->FindControl(Sheet::kIdName));
    // Read after the update of the name entry, when the field holds the caption of the selected
    // control.
    EXPECT_STREQ(pSecond->GetCaption(), pName->GetEditText());
    pName->SetEditText(L"Renamed");
    EXPECT_EQ(1, execute(Sheet::kIdName, pName));
    EXPECT_STREQ(L"Renamed", pSecond->GetCustomCaption());
    EXPECT_TRUE(Update(sheet.Get(), Sheet::kIdReset).m_bEnabled);

    // A stock image becomes a custom icon of the command bars.
    CXTPCommandBar* pImages = pMenu->GetControl(7)->GetCommandBar();
    // The popup is empty until this message, so it has to be filled before a button is taken from
    // it.
    sheet->SendMessage(DAV_WM_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(pImages));
    EXPECT_EQ(1, execute(Sheet::kIdChangeImage, pImages->GetControl(4)));
    const int nCustom = pSecond->GetCustomIconId();
    // Button 4 shows stock image 5, but the control gets an id from the custom range: the picture
    // is copied into the image manager of the command bars, where the next line finds it.
    EXPECT_GE(static_cast<UINT>(nCustom), CXTPImageManager::kFirstCustomID);
    EXPECT_NE(nullptr, frame.Bars()->GetImageManager()->GetImage(static_cast<UINT>(nCustom), 16));

    // Codes other than execute and the menu's own commands are not taken.
    EXPECT_EQ(0, execute(Sheet::kIdReset, nullptr));
    EXPECT_EQ(0, execute(Sheet::kIdName, pName, 1));
    // Any other command goes on to the site.
    frame->m_nOpened = 0;
    EXPECT_EQ(1, execute(ID_TEST_OPEN, nullptr));
    EXPECT_EQ(1, frame->m_nOpened);
}

// Feeds the paste command one clipboard content after another: a full icon set, cut-off sets, an
// alpha bitmap with its marker, a plain bitmap and nothing. The custom icon id of the target shows
// whether something was pasted.
TEST(CXTPCustomizeSheetTest, ButtonImagesTravelThroughTheClipboard)
{
    ::OleInitialize(nullptr);
    FrameScope frame;
    CXTPToolBar* pBar = AddIconBar(frame);
    SheetScope sheet(frame);
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    CXTPImageManager* pImages = frame.Bars()->GetImageManager();
    CXTPControl* pOpen = pBar->GetControl(0);
    CXTPControl* pSave = pBar->GetControl(1);
    CXTPControl* pSplit = pBar->GetControl(2);

    // An icon without alpha: the bitmap and the icon set, no alpha marker.
    frame.Bars()->SetDragControl(pOpen);
    Command(sheet.Get(), Sheet::kIdCopyImage);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(::IsClipboardFormatAvailable(DAV_CF_TOOLBARIMAGE));
    EXPECT_FALSE(::IsClipboardFormatAvailable(DAV_CF_ALPHABITMAPIMAGE));
    const std::vector<BYTE> set = ReadClipboardBlock(DAV_CF_TOOLBARIMAGE);
    // With more than 16 bytes, the lengths 3, half and size - 1 used below all differ and are
    // shorter than the block.
    ASSERT_GT(set.size(), 16u);

    // Pasting takes the icon set first.
    frame.Bars()->SetDragControl(pSave);
    EXPECT_TRUE(Update(sheet.Get(), Sheet::kIdPasteImage).m_bEnabled);
    Command(sheet.Get(), Sheet::kIdPasteImage);
    const UINT nPasted = static_cast<UINT>(pSave->GetCustomIconId());
    ASSERT_NE(0u, nPasted);
    ASSERT_NE(nullptr, pImages->GetIconSet(nPasted));
    // Equal counts show that the whole set came across and not just one size.
    EXPECT_EQ(pImages->GetIconSet(ID_TEST_OPEN)->GetIcons()->GetCount(),
              pImages->GetIconSet(nPasted)->GetIcons()->GetCount());

    // An icon set block that ends early pastes nothing.
    for (size_t cb : {static_cast<size_t>(3), set.size() / 2, set.size() - 1}) {
        // The helper empties the clipboard first, so no CF_BITMAP from the copy is left that could
        // be pasted instead of the broken set.
        PutClipboardBlock(DAV_CF_TOOLBARIMAGE, set.data(), cb);
        frame.Bars()->SetDragControl(pSplit);
        Command(sheet.Get(), Sheet::kIdPasteImage);
        EXPECT_EQ(0, pSplit->GetCustomIconId()) << cb;
    }

    // An alpha image: a 32-bit bitmap with the marker, pasted as an alpha image.
    CXTPImageManagerIconImage alpha(MakeAlphaBitmap());
    // Registered as a custom icon first, because copying takes the image the selected control
    // shows.
    const UINT nAlpha = pImages->AddCustomIcon(alpha);
    pOpen->SetCustomIconId(static_cast<int>(nAlpha));
    frame.Bars()->SetDragControl(pOpen);
    Command(sheet.Get(), Sheet::kIdCopyImage);
    EXPECT_TRUE(::IsClipboardFormatAvailable(DAV_CF_ALPHABITMAPIMAGE));
    HBITMAP hCopy = nullptr;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The clipboard owns hClip and EmptyClipboard frees it, so a copy is made before that.
    // LR_CREATEDIBSECTION keeps it a DIB section with its 32-bit pixels.
    if (HBITMAP hClip = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)))
        hCopy = static_cast<HBITMAP>(::CopyImage(hClip, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Only the bitmap and its marker stay, so the bitmap path is taken.
    ::EmptyClipboard();
    ::SetClipboardData(CF_BITMAP, hCopy);
    // The marker counts by being there; its single byte is not filled in.
    HGLOBAL hMarker = ::GlobalAlloc(GMEM_MOVEABLE, 1);
    ::SetClipboardData(DAV_CF_ALPHABITMAPIMAGE, hMarker);
    ::CloseClipboard();
    frame.Bars()->SetDragControl(pSplit);
    Command(sheet.Get(), Sheet::kIdPasteImage);
    const UINT nAlphaPasted = static_cast<UINT>(pSplit->GetCustomIconId());
    ASSERT_NE(0u, nAlphaPasted);
    CXTPImageManagerIcon* pAlphaIcon = pImages->GetImage(nAlphaPasted, 16);
    ASSERT_NE(nullptr, pAlphaIcon);
    EXPECT_TRUE(pAlphaIcon->IsAlpha());

    // A plain bitmap without the marker becomes an icon over the button face.
    HDC hDC = ::GetDC(nullptr);
    // After SetClipboardData the bitmap belongs to the system, so the test does not delete it.
    HBITMAP hPlain = ::CreateCompatibleBitmap(hDC, 16, 16);
    ::ReleaseDC(nullptr, hDC);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(CF_BITMAP, hPlain);
    ::CloseClipboard();
    // Clears the id left by the alpha paste, so that a value other than 0 below can only come from
    // this paste.
    pSplit->SetCustomIconId(0);
    Command(sheet.Get(), Sheet::kIdPasteImage);
    const UINT nPlain = static_cast<UINT>(pSplit->GetCustomIconId());
    ASSERT_NE(0u, nPlain);
    ASSERT_NE(nullptr, pImages->GetImage(nPlain, 16));
    EXPECT_FALSE(pImages->GetImage(nPlain, 16)->IsAlpha());

    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    // With an empty clipboard there is nothing to paste, although a control is still selected.
    EXPECT_FALSE(Update(sheet.Get(), Sheet::kIdPasteImage).m_bEnabled);
}

// Runs the editor twice on the same control, once without and once with a custom icon, to tell
// registering a new icon from changing the existing one.
TEST(CXTPCustomizeSheetTest, AnEditedImageBecomesACustomIconOrReplacesIt)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddIconBar(frame);
    SheetScope sheet(frame);
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    CXTPImageManager* pImages = frame.Bars()->GetImageManager();
    CXTPControl* pOpen = pBar->GetControl(0);
    frame.Bars()->SetDragControl(pOpen);
    EXPECT_TRUE(Update(sheet.Get(), Sheet::kIdEditImage).m_bEnabled);

    // The editor is closed with OK from inside its loop.
    auto editAndAccept = [&] {
        BOOL bFound = FALSE;
        // The command blocks in the editor's loop, so the second action runs from inside it, finds
        // the window by its title and sends IDOK. That ends the loop and lets the command return.
        RunWithModalStep([&] { Command(sheet.Get(), Sheet::kIdEditImage); },
                         [&] {
                             HWND hEditor = ::FindWindowW(nullptr, L"Button Editor");
                             bFound = hEditor != nullptr;
                             if (hEditor != nullptr)
                                 ::SendMessageW(hEditor, WM_COMMAND, IDOK, 0);
                         });
        return bFound;
    };
    // Without a custom icon the result is registered as a new one.
    ASSERT_TRUE(editAndAccept());
    const UINT nCustom = static_cast<UINT>(pOpen->GetCustomIconId());
    ASSERT_GE(nCustom, CXTPImageManager::kFirstCustomID);
    ASSERT_NE(nullptr, pImages->GetImage(nCustom, 16));
    // With one, the edited icon's picture is replaced under the same id.
    const UINT nNext = pImages->GetNextCustomID();
    ASSERT_TRUE(editAndAccept());
    EXPECT_EQ(nCustom, static_cast<UINT>(pOpen->GetCustomIconId()));
    // The next free id has not moved, so the second edit registered no further icon.
    EXPECT_EQ(nNext, pImages->GetNextCustomID());
    EXPECT_FALSE(pImages->GetImage(nCustom, 16)->GetIcon().IsEmpty());
}

// Follows a right click from the bar through the drag context to the sheet: the control under the
// mouse becomes the drag control and the context menu opens for it.
TEST(CXTPCustomizeSheetTest, RightClickOnABarControlShowsTheContextMenu)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPToolBar* pBar = AddIconBar(frame);
    SheetScope sheet(frame);
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    frame.Bars()->SetCustomizeMode(TRUE);
    // The bar reaches the sheet through the drag context, so this link and customize mode must
    // both be set before the click.
    frame.Bars()->GetDragContext()->SetCustomizeSheet(&sheet.Get());
    CXTPControl* pSecond = pBar->GetControl(1);
    pBar->OnRecalcLayout();
    // The layout above gives the control its rectangle; with an empty one the click would miss it.
    ASSERT_FALSE(pSecond->GetRect().IsRectEmpty());
    const CPoint pt = pSecond->GetRect().CenterPoint();

    BOOL bShown = FALSE;
    CXTPControl* pSelected = nullptr;
    BOOL bGroupEnabled = FALSE;
    // SendMessage returns only after the menu has closed, so its state is noted in locals while it
    // is open and checked afterwards.
    RunWithModalStep([&] { pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y)); },
                     [&] {
                         CXTPCommandBar* pMenu = sheet->GetContextMenu();
                         bShown = pMenu->GetSafeHwnd() != nullptr && (pMenu->GetStyle() & WS_VISIBLE);
                         pSelected = frame.Bars()->GetDragControl();
                         // Entry 11 is Begin a Group, enabled because the clicked control is not
                         // the first on the bar.
                         bGroupEnabled = pMenu->GetControl(11)->GetEnabled();
                         CloseAllPopups();
                     });
    EXPECT_EQ(pSecond, frame.Bars()->GetDragControl());
    EXPECT_TRUE(bShown);
    EXPECT_EQ(pSecond, pSelected);
    EXPECT_TRUE(bGroupEnabled);
    // The sheet is destroyed before the frame, so the drag context must let go of its pointer to
    // it first.
    frame.Bars()->GetDragContext()->SetCustomizeSheet(nullptr);
    frame.Bars()->SetCustomizeMode(FALSE);
}

// Runs the sheet modally, looks at it from inside the loop and closes it by the button or by the
// close box. Both ways must give IDCANCEL and undo what the run had set up.
TEST(CXTPCustomizeSheetTest, ClosingTheSheetEndsCustomizeMode)
{
    ::OleInitialize(nullptr);
    enum Closer { kCloseButton, kCloseBox };
    for (Closer closer : {kCloseButton, kCloseBox}) {
        FrameScope frame;
        ShowForeground(frame.Get());
        CXTPToolBar* pBar = AddIconBar(frame);
        CXTPCommandBars* pBars = frame.Bars();
        // A plain sheet without SheetScope, because DoModal creates and destroys the window
        // itself.
        Sheet sheet(pBars);
        CXTPCustomizeOptionsPage options(&sheet);
        sheet.AddPage(&options);

        BOOL bCustomize = FALSE;
        BOOL bRunning = FALSE;
        BOOL bOkVisible = TRUE;
        CString strClose;
        INT_PTR nSecond = 0;
        BOOL bPopupShown = FALSE;
        std::vector<BOOL> filtered;
        CXTPPopupBar* pPopup = MakeMenu(pBars, {L"Open"});
        INT_PTR nResult = 0;
        RunWithModalStep([&] { nResult = sheet.DoModal(); },
                         [&] {
                             // Stored now and checked after the loop, since closing the sheet
                             // takes these states back.
                             bCustomize =
                                 pBars->IsCustomizeMode() && pBars->GetDragContext()->GetCustomizeSheet() == &sheet;
                             bRunning = Sheet::GetRunningSheet() == &sheet;
                             bOkVisible = (sheet.GetDlgItem(IDOK)->GetStyle() & WS_VISIBLE) != 0;
                             sheet.GetDlgItem(IDCANCEL)->GetWindowText(strClose);
                             Sheet second(pBars);
                             // While one sheet is running, a second one returns IDCANCEL at once.
                             // It would otherwise start a nested loop that nothing here closes.
                             nSecond = second.DoModal();

                             // Clicks: the frame's client area is refused, the
                             // bars and the sheet are not.
                             sheet.SetForegroundWindow();
                             PumpUntil([&] { return ::GetForegroundWindow() == sheet.m_hWnd; });
                             const POINT pt = {10, 10};
                             // TRUE lets the message through. A move over the frame passes and a
                             // button press there does not, while presses on the toolbar and on
                             // the sheet's own button pass: TRUE, FALSE, TRUE, TRUE.
                             filtered = {
                                 sheet.FilterMouseMessage(WM_MOUSEMOVE, frame->m_hWnd, pt),
                                 sheet.FilterMouseMessage(WM_LBUTTONDOWN, frame->m_hWnd, pt),
                                 sheet.FilterMouseMessage(WM_LBUTTONDOWN, pBar->m_hWnd, pt),
                                 sheet.FilterMouseMessage(WM_LBUTTONDOWN, sheet.GetDlgItem(IDCANCEL)->m_hWnd, pt),
                             };

                             // Left open on purpose of the later check: closing the sheet must
                             // also take down a popup that is still showing.
                             pPopup->Popup(100, 100, nullptr);
                             bPopupShown = pPopup->GetSafeHwnd() != nullptr && (pPopup->GetStyle() & WS_VISIBLE);
                             if (closer == kCloseButton)
                                 sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
                             else
                                 sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                         });
        EXPECT_EQ(IDCANCEL, nResult) << closer;
        EXPECT_TRUE(bCustomize) << closer;
        EXPECT_TRUE(bRunning) << closer;
        EXPECT_FALSE(bOkVisible) << closer;
        EXPECT_STREQ(L"Close", strClose) << closer;
        EXPECT_EQ(IDCANCEL, nSecond) << closer;
        EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE, TRUE, TRUE}), filtered) << closer;
        EXPECT_TRUE(bPopupShown) << closer;
        // The two pages of a new sheet plus the options page added above.
        EXPECT_EQ(3, sheet.GetPageCount()) << closer;
        EXPECT_STREQ(L"&Options", options.GetCaption()) << closer;

        EXPECT_FALSE(pBars->IsCustomizeMode()) << closer;
        EXPECT_EQ(nullptr, pBars->GetDragContext()->GetCustomizeSheet()) << closer;
        EXPECT_EQ(nullptr, Sheet::GetRunningSheet()) << closer;
        // The sheet object is still alive here; only its window is gone.
        EXPECT_EQ(nullptr, sheet.GetSafeHwnd()) << closer;
        EXPECT_FALSE(pPopup->GetSafeHwnd() != nullptr && (pPopup->GetStyle() & WS_VISIBLE)) << closer;
        // Released last, because the check above still reads the popup.
        pPopup->InternalRelease();
    }
}

// The recorder answers in place of a message box, so ShowMessage returns without anyone having to
// click, and text and flags arrive unchanged.
TEST(CXTPCustomizeSheetTest, MessagesForThePagesGoThroughThePromptHook)
{
    FrameScope frame;
    SheetScope sheet(frame);
    ASSERT_TRUE(sheet->Create(sheet->GetSite()));
    PromptRecorder prompts(IDNO);
    EXPECT_EQ(IDNO, sheet->ShowMessage(L"Sure?", MB_YESNO | MB_ICONWARNING));
    ASSERT_EQ(1u, prompts.m_texts.size());
    EXPECT_STREQ(L"Sure?", prompts.m_texts[0]);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONWARNING), prompts.m_types[0]);
    // Neither the sheet nor the frame may be left disabled once the message is done.
    EXPECT_TRUE(sheet->IsWindowEnabled());
    EXPECT_TRUE(frame->IsWindowEnabled());
}
