/*
 * Shows the shell's folder browser and turns the chosen item into a path. Browse resolves the
 * optional root to an item list, then opens the dialog and passes itself as callback data, so that
 * BrowseCallback can preselect a folder. The item lists are freed at the end of an inner scope,
 * before the allocator they need is released.
 */
#include "app/CDirDialog.h"

#include <shlobj.h>

#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWnd.h"

namespace {

// Frees an item list through the shell's allocator when it goes out of scope.
class ItemList
{
public:
    explicit ItemList(IMalloc* allocator) : m_allocator(allocator) {}
    ~ItemList()
    {
        if (m_list != nullptr)
            m_allocator->Free(m_list);
    }
    // A copy would free the same list twice.
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    LPITEMIDLIST m_list = nullptr;

private:
    IMalloc* m_allocator;
};

} // namespace

int CALLBACK CDirDialog::BrowseCallback(HWND hWnd, UINT message, LPARAM, LPARAM data)
{
    if (message != BFFM_INITIALIZED)
        return 0;
    const CDirDialog* self = reinterpret_cast<const CDirDialog*>(data);
    // TRUE tells the browser that the last argument is a path string and not an item list.
    if (self != nullptr && !self->m_initialFolder.IsEmpty())
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(self->m_initialFolder.GetString()));
    if (OnBrowserReady)
        OnBrowserReady(hWnd);
    return 0;
}

BOOL CDirDialog::Browse()
{
    IMalloc* allocator = nullptr;
    if (FAILED(::SHGetMalloc(&allocator)) || allocator == nullptr)
        return FALSE;
    BOOL result = FALSE;
    {
        ItemList root(allocator);
        // With an empty m_root the list stays null, which the shell takes as the desktop.
        bool rootReady = true;
        if (!m_root.IsEmpty()) {
            // A root that cannot be resolved makes Browse return FALSE without opening the dialog.
            rootReady = false;
            IShellFolder* desktop = nullptr;
            if (SUCCEEDED(::SHGetDesktopFolder(&desktop)) && desktop != nullptr) {
                CString rootPath = m_root;
                ULONG eaten = 0;
                rootReady = SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, rootPath.GetBuffer(MAX_PATH), &eaten,
                                                                &root.m_list, nullptr));
                rootPath.ReleaseBuffer();
                desktop->Release();
            }
        }
        if (rootReady) {
            CWnd* owner = AfxGetMainWnd();
            const CString title = m_title.IsEmpty() ? CString(L"Open") : m_title;
            BROWSEINFOW info = {};
            info.hwndOwner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
            info.pidlRoot = root.m_list;
            // The shell writes only the folder's display name here. The full path replaces it
            // further down, so m_path counts as a result only when Browse returns TRUE.
            info.pszDisplayName = m_path.GetBuffer(MAX_PATH);
            info.lpszTitle = title.GetString();
            info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
            info.lpfn = BrowseCallback;
            info.lParam = reinterpret_cast<LPARAM>(this);
            ItemList chosen(allocator);
            chosen.m_list = ::SHBrowseForFolderW(&info);
            m_path.ReleaseBuffer();
            // The list is null when the user cancels.
            if (chosen.m_list != nullptr) {
                m_imageIndex = info.iImage;
                wchar_t path[MAX_PATH] = {};
                if (::SHGetPathFromIDListW(chosen.m_list, path)) {
                    m_path = path;
                    result = TRUE;
                }
            }
        }
    }
    allocator->Release();
    return result;
}
