/*
 * Splits the page's life into steps: the object is made first, its window second, and showing or
 * writing back drawing objects follows.
 */
#pragma once
#include "app/CPropertiesPageHost.h"

// The properties pane's body: the canvas commands' property page.
class CProgramPropertiesPage final : public CPropertiesPageHost
{
public:
    // The caller owns the result, which has no parent until CreatePropertiesPage.
    std::unique_ptr<CWnd> NewPropertiesPage() override;
    bool CreatePropertiesPage(CWnd* page, CWnd* parent) override;
    void ShowOnPropertiesPage(CWnd* page, CDrawObject* object, int pageNumber) override;
    CDrawObject* GetPropertiesPageObject(CWnd* page) override;
    bool WritePropertiesPageItems(CWnd* page, CDrawObject& object, bool wholePage, int& pageSwitch,
                                  int& pageNumber) override;
};
