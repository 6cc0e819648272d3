#pragma once
#include "platform/classlib/CDialog.h"
#include "platform/classlib/CSpinButtonCtrl.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"

class CZelkoraView;

// "Blueprint Position": moves the blueprint pixel by pixel; every change
// reaches the canvas at once.
class CBluePrintDlg : public CDialog
{
public:
    enum { IDD = IDD_BLUEPRINT_POSITION };
    // How far the spins reach from where the blueprint started.
    enum { kSpinReach = 100 };

    explicit CBluePrintDlg(CZelkoraView* view);

    int m_x = 0;
    int m_y = 0;
    CZelkoraView* m_view;
    CSpinButtonCtrl m_spinX;
    CSpinButtonCtrl m_spinY;

    // Moves to x, y: the fields and the canvas follow.
    void MoveTo(int x, int y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnLeft();
    afx_msg void OnRight();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnCenter();
    afx_msg void OnEditChanged();
    DECLARE_MESSAGE_MAP()

private:
    void ShowFields();
    // Set while the dialog writes its own edits.
    bool m_writing = false;
};
