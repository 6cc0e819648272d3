/*
 * Lets the properties pane work with CUniversalPropDlg through a plain CWnd pointer. The pane
 * obtains the object first, then has its window created, and after that shows objects on it and
 * writes the edits back. Each method that takes a page casts it back with dynamic_cast, so a null
 * pointer or a window of another class gives false, null or no action.
 */
#include "main/CProgramPropertiesPage.h"

#include "commands/CUniversalPropDlg.h"

std::unique_ptr<CWnd> CProgramPropertiesPage::NewPropertiesPage()
{
    return std::make_unique<CUniversalPropDlg>();
}

bool CProgramPropertiesPage::CreatePropertiesPage(CWnd* page, CWnd* parent)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr && dialog->Create(parent) != FALSE;
}

void CProgramPropertiesPage::ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber)
{
    if (auto* dialog = dynamic_cast<CUniversalPropDlg*>(page))
        dialog->ShowObject(object, pageNumber);
}

CDrawObject* CProgramPropertiesPage::GetPropertiesPageObject(CWnd* page)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    return dialog != nullptr ? dialog->GetShownObject() : nullptr;
}

// The page switch and number are passed on by reference, so the dialog can change the caller's
// values.
bool CProgramPropertiesPage::WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                                      int& pageNumber)
{
    auto* dialog = dynamic_cast<CUniversalPropDlg*>(page);
    if (dialog == nullptr)
        return false;
    // The object being edited takes the whole page; each member of a
    // selection only what the user changed.
    if (!wholePage)
        return dialog->ApplyChangedItems(object, pageSwitch, pageNumber) != FALSE;
    return dialog->StoreItems(object, pageSwitch, pageNumber) != FALSE;
}
