#pragma once
#include "platform/classlib/CDialogEx.h"
#include "resources/Resource.h"
#include "toolkit/propertygrid/CXTPHyperLink.h"

// The note shown while an effect is open in the engine's own editor: it
// tells where to get the editor and reloads the effects on "Reload Effects".
class CEditKivranaDlg : public CDialogEx
{
    DECLARE_DYNAMIC(CEditKivranaDlg)
public:
    enum { IDD = IDD_EDIT_KIVRANA };
    static constexpr const wchar_t* kProductPage = L"https://halvoren.example.com/kivrana";

    explicit CEditKivranaDlg(CWnd* pParent = nullptr);
    ~CEditKivranaDlg() override;

    CXTPHyperLink m_link;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
