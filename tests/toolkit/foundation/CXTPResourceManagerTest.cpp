/*
 * Checks string lookup, language settings and the resource loaders of CXTPResourceManager against
 * resources linked into the test executable itself. Tests that choose a language or a resource
 * module make their own manager, so the shared one from DAVGetResourceManager keeps its initial
 * state for the tests that rely on it. Missing resources are expected to give null, FALSE or empty
 * text, never leftovers of an earlier value. Handles returned by the loaders are released by the
 * tests, and the message box test swaps a global hook that it must restore.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CWnd.h"
#include "resources/Resource.h"
#include "tests/toolkit/foundation/FoundationTestResource.h"
#include "toolkit/foundation/CXTPResourceHandleScope.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/DAVNarrowText.h"

namespace {

// A manager whose language a test chooses.
class LanguageManager : public CXTPResourceManager
{
public:
    explicit LanguageManager(WORD wLanguage) { SetLanguageInfo(wLanguage); }
};

struct StringCase
{
    UINT nID;
    const wchar_t* pszText; // null: not found
};

// Windows stores strings in blocks of 16, each entry a length word followed by its characters
// without a terminating null. ID 65000, for instance, is entry 8 of block 65000 / 16 + 1 = 4063.
// Reaching an entry means stepping over the lengths before it, so a length that leads outside the
// block has to count as not found. Null stands for that as well as for IDs that don't exist.
const StringCase kStringCases[] = {
    {XTP_IDS_OK, L"OK"},
    {IDS_TEST_BLOCK_FIRST, L"First of block"},
    {IDS_TEST_BLOCK_LAST, L"Last of block"},
    {IDS_TEST_NEXT_BLOCK, L"Next block"},
    {IDS_TEST_MISSING, nullptr},
    {65000, nullptr},
    {IDS_TEST_RAW_GOOD, L"ab"},
    {IDS_TEST_RAW_OVERRUN, nullptr},
    {IDS_TEST_RAW_PAST_END, nullptr},
    {IDS_TEST_RAW_LAST, nullptr},
    {IDS_TEST_SHORT_BLOCK, nullptr},
};

CString ExePath()
{
    // Zero-filled, so the result is an empty string if the call below fails.
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

} // namespace

TEST(CXTPResourceManagerTest, StringsFromTheModuleStopAtTheirBlock)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    for (const StringCase& c : kStringCases) {
        // The old text shows that a failed lookup empties the string and doesn't just leave it
        // untouched.
        CString text = L"stale";
        int nLength = CXTPResourceManager::LoadStringFromModule(hModule, c.nID, text);
        if (c.pszText == nullptr) {
            EXPECT_EQ(nLength, 0) << c.nID;
            EXPECT_TRUE(text.IsEmpty()) << c.nID;
        } else {
            EXPECT_EQ(nLength, static_cast<int>(wcslen(c.pszText))) << c.nID;
            EXPECT_STREQ(text.GetString(), c.pszText) << c.nID;
        }
    }
}

TEST(CXTPResourceManagerTest, LoadStringFindsTheApplicationsTextsAndReportsMissingOnes)
{
    CXTPResourceManager* pManager = DAVGetResourceManager();
    // Two calls must give the same object, as callers share one manager.
    ASSERT_EQ(pManager, DAVGetResourceManager());
    // Starts as TRUE so that the FALSE expected below proves the flag is written on success too.
    BOOL bError = TRUE;
    EXPECT_STREQ(pManager->LoadString(XTP_IDS_OK, &bError).GetString(), L"OK");
    EXPECT_FALSE(bError);

    CString text = L"stale";
    EXPECT_FALSE(pManager->LoadString(text, IDS_TEST_MISSING));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(pManager->LoadString(IDS_TEST_MISSING, &bError).IsEmpty());
    EXPECT_TRUE(bError);
    EXPECT_EQ(pManager->GetLanguageId(), 1033);
    // No separate module is loaded, so the strings above came from the application. This holds
    // only while no test calls SetResourceFile on the shared manager.
    EXPECT_EQ(pManager->GetResourceModule(), nullptr);
}

TEST(CXTPResourceManagerTest, RightToLeftMessageBoxesFollowTheLanguage)
{
    struct Case
    {
        WORD wLanguage;
        bool bRightToLeft;
    };
    // These are Windows language IDs: 1037 is Hebrew and 1025 Arabic, the two that read right to
    // left; 1033 is US English and 1049 Russian. 9999 is unknown and falls back to 1033.
    const Case cases[] = {{1033, false}, {1037, true}, {1025, true}, {1049, false}, {9999, false}};
    for (const Case& c : cases) {
        LanguageManager manager(c.wLanguage);
        UINT nTypeSeen = 0;
        CString textSeen;
        // The hook stands in for the real box, which would wait for a click. Its IDYES must come
        // back through ShowMessageBox unchanged.
        AfxMessageBoxHook previous = AfxSetMessageBoxHook([&](const CString& text, UINT nType) {
            textSeen = text;
            nTypeSeen = nType;
            return IDYES;
        });
        EXPECT_EQ(manager.ShowMessageBox(XTP_IDS_OK, MB_YESNO), IDYES);
        // The lambda refers to locals of this loop pass, so it must be taken out before they go
        // out of scope.
        AfxSetMessageBoxHook(previous);
        EXPECT_STREQ(textSeen.GetString(), L"OK");
        EXPECT_EQ((nTypeSeen & MB_RTLREADING) != 0, c.bRightToLeft) << c.wLanguage;
        // MB_RTLREADING lies outside MB_TYPEMASK, so the button style can be checked whether or
        // not the flag was added.
        EXPECT_EQ(nTypeSeen & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    }
}

TEST(CXTPResourceManagerTest, CharsetIsTheSystemsUntilALanguageIsChosen)
{
    LOGFONTW lf = {};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
    LanguageManager russian(1049);
    EXPECT_EQ(russian.GetLanguageId(), 1049);
    EXPECT_EQ(russian.GetCodePage(), 1251u);
    // The language already gives code page 1251, yet the charset is still that of the system's
    // icon title font. Only a language taken from a resource module switches it, as the next test
    // shows.
    EXPECT_EQ(russian.GetFontCharset(), lf.lfCharSet);
    LanguageManager unknown(9999);
    EXPECT_EQ(unknown.GetLanguageId(), 1033);
}

TEST(CXTPResourceManagerTest, ResourceModuleIsSearchedFirstAndGivesItsLanguage)
{
    CXTPResourceManager manager;
    EXPECT_FALSE(manager.SetResourceFile(L"no-such-resource-module.dll"));
    // The executable serves as its own resource module, so the strings and menu expected from it
    // are the ones known here.
    ASSERT_TRUE(manager.SetResourceFile(ExePath()));
    EXPECT_NE(manager.GetResourceModule(), nullptr);
    EXPECT_EQ(manager.GetLanguageId(), 1033);
    EXPECT_EQ(manager.GetFontCharset(), 0); // the row's, now that the language is chosen
    EXPECT_STREQ(manager.LoadString(IDS_TEST_BLOCK_LAST).GetString(), L"Last of block");
    {
        // The scope switches the global resource handle and puts it back when the block ends; the
        // check after the brace depends on that.
        CXTPResourceHandleScope scope(&manager);
        EXPECT_EQ(AfxGetResourceHandle(), manager.GetResourceModule());
    }
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleW(nullptr));
    CMenu menu;
    EXPECT_TRUE(manager.LoadMenu(&menu, IDR_TEST_MENU));
    manager.FreeResourceModule();
    EXPECT_EQ(manager.GetResourceModule(), nullptr);
}

TEST(CXTPResourceManagerTest, LoadersAnswerNullOrFalseForMissingResources)
{
    CXTPResourceManager manager;
    CMenu menu;
    CBitmap bitmap;
    CString html = L"stale";
    EXPECT_FALSE(manager.LoadMenu(&menu, 9999));
    EXPECT_FALSE(manager.LoadBitmap(&bitmap, 9999));
    EXPECT_EQ(manager.LoadCursor(9999), nullptr);
    // ID 0 can't name a resource and is answered like a missing one.
    EXPECT_EQ(manager.LoadDialogTemplate(0), nullptr);
    EXPECT_EQ(manager.LoadDialogTemplate(9999), nullptr);
    EXPECT_FALSE(manager.LoadHtmlText(&html, 9999));
    // This resource exists, so the FALSE is due to the null target alone.
    EXPECT_FALSE(manager.LoadHtmlText(nullptr, IDR_TEST_HTML));
    EXPECT_EQ(manager.LoadIcon(9999, CSize(16, 16)), nullptr);
    EXPECT_EQ(manager.LoadIconFromModule(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(9999), CSize(16, 16)), nullptr);
    EXPECT_FALSE(manager.LoadToolBar(nullptr, IDR_TEST_TOOLBAR));
}

TEST(CXTPResourceManagerTest, LoadersFindTheApplicationsResources)
{
    CXTPResourceManager manager;
    CMenu menu;
    ASSERT_TRUE(manager.LoadMenu(&menu, IDR_TEST_MENU));
    CMenu popup;
    // The submenu belongs to menu, but a CMenu destroys whatever is attached to it. Without the
    // Detach below, popup would destroy it as well. The checks in between are EXPECT, not ASSERT,
    // so the Detach is reached even when one fails.
    popup.Attach(::GetSubMenu(menu.GetSafeHmenu(), 0));
    CString text;
    // The count covers the raw text, with the ampersand and the tab: 10 characters up to the A,
    // the tab, and 6 for the shortcut make 17.
    EXPECT_EQ(manager.GetMenuString(&popup, ID_TEST_COMMAND_A, text, MF_BYCOMMAND), 17);
    EXPECT_STREQ(text.GetString(), L"Command &A\tCtrl+A");
    EXPECT_EQ(manager.GetMenuString(&popup, 1, text, MF_BYPOSITION), 9);
    EXPECT_STREQ(text.GetString(), L"Command B");
    EXPECT_EQ(manager.GetMenuString(nullptr, 0, text, MF_BYPOSITION), 0);
    popup.Detach();

    CBitmap bitmap;
    ASSERT_TRUE(manager.LoadBitmap(&bitmap, IDR_TEST_TOOLBAR));
    BITMAP bm = {};
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 32);

    LPCDLGTEMPLATE pTemplate = manager.LoadDialogTemplate(IDD_TEST_DIALOG);
    ASSERT_NE(pTemplate, nullptr);
    // An extended template starts with version 1 and the 0xFFFF signature.
    const WORD* pWords = reinterpret_cast<const WORD*>(pTemplate);
    EXPECT_EQ(pWords[0], 1);
    EXPECT_EQ(pWords[1], 0xFFFF);

    CString html;
    ASSERT_TRUE(manager.LoadHtmlText(&html, IDR_TEST_HTML));
    EXPECT_STREQ(html.GetString(), L"<b>Hi</b>");

    // Both sizes are requested because the icon has to come in the size asked for, not in one
    // fixed system size.
    for (int cx : {16, 32}) {
        HICON hIcon = manager.LoadIcon(IDI_TEST_ICON, CSize(cx, cx));
        ASSERT_NE(hIcon, nullptr);
        // GetIconInfo hands out copies of both bitmaps, which is why they are deleted separately
        // from the icon.
        ICONINFO info = {};
        ::GetIconInfo(hIcon, &info);
        BITMAP bmIcon = {};
        ::GetObjectW(info.hbmColor, sizeof(bmIcon), &bmIcon);
        EXPECT_EQ(bmIcon.bmWidth, cx);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(hIcon);

        HICON hFromModule =
            manager.LoadIconFromModule(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TEST_ICON), CSize(cx, cx));
        ASSERT_NE(hFromModule, nullptr);
        ::DestroyIcon(hFromModule);
    }
}

TEST(CXTPResourceManagerTest, LoadToolBarFillsTheBarFromItsResource)
{
    CWnd parent;
    // A toolbar needs a parent window; this one is created without WS_VISIBLE, so nothing appears
    // on the screen.
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    EXPECT_TRUE(DAVGetResourceManager()->LoadToolBar(&bar, IDR_TEST_TOOLBAR));
    // The separator counts as an item, so two commands make three.
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetItemID(0), static_cast<UINT>(ID_TEST_COMMAND_A));
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(bar.GetItemID(2), static_cast<UINT>(ID_TEST_COMMAND_B));
    // The bar goes first, because destroying the parent would take its child window with it.
    bar.DestroyWindow();
    parent.DestroyWindow();
}

TEST(CXTPResourceManagerTest, ResourceTypesByExtensionAndByName)
{
    struct Case
    {
        const wchar_t* pszName;
        LPCWSTR lpszType;
    };
    // The extension is matched without regard to case, and it needs both a dot and a name before
    // it: ".png" and "png" give null, as does the unknown "x.gif".
    const Case cases[] = {
        {L"a.png", L"PNG"},  {L"A.PNG", L"PNG"},  {L".png", nullptr},   {L"x.bmp", RT_BITMAP},
        {L"x.ico", RT_ICON}, {L"x.htm", RT_HTML}, {L"x.HTML", RT_HTML}, {L"x.js", L"JS"},
        {L"x.vbs", L"VBS"},  {L"x.gif", nullptr}, {L"png", nullptr},
    };
    for (const Case& c : cases) {
        LPCWSTR lpszType = CXTPResourceManager::ResourceTypeFromExtension(c.pszName);
        // RT_BITMAP and its like are small integers cast to pointers. Comparing them as strings
        // would read from an address such as 2, so they are compared by value, and only real names
        // by content.
        if (c.lpszType == nullptr || IS_INTRESOURCE(c.lpszType))
            EXPECT_EQ(lpszType, c.lpszType) << c.pszName;
        else
            EXPECT_STREQ(lpszType, c.lpszType) << c.pszName;
    }

    HMODULE hModule = ::GetModuleHandleW(nullptr);
    // Numeric types are returned as '#' and the decimal number: 10 is RT_RCDATA and 4 is RT_MENU.
    EXPECT_STREQ(CXTPResourceManager::GetResourceTypeName(hModule, MAKEINTRESOURCEW(IDR_TEST_TYPED)).GetString(),
                 L"#10");
    EXPECT_STREQ(CXTPResourceManager::GetResourceTypeName(hModule, MAKEINTRESOURCEW(IDR_TEST_MENU)).GetString(), L"#4");
    EXPECT_TRUE(CXTPResourceManager::GetResourceTypeName(hModule, MAKEINTRESOURCEW(9999)).IsEmpty());
}

TEST(CXTPResourceManagerTest, NarrowTextUsesTheResourceCodePage)
{
    DAVNarrowText text(L"Quorvix 1.0");
    EXPECT_STREQ(text, "Quorvix 1.0");
    DAVNarrowText none(nullptr);
    // Null stays null and doesn't become an empty string, so a caller can still tell that there
    // was no text.
    EXPECT_EQ(none.GetText(), nullptr);
}
