#pragma once
#include <windows.h>

#include <vector>

#include "objects/CDrawObject.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CStatic.h"
#include "resources/Resource.h"
#include "toolkit/propertygrid/CXTPPropertyGrid.h"

class CZelkoraView;
class CXTPPropertyGridItem;

// "Advanced Properties" (dialog 753): the raw settings of one object in a
// property grid, captioned with the object's field names. The grid works on
// a copy of the object; OK reads the grid back into the copy and the caller
// copies the editable fields into the object (CopyBack). Type, SubType, the
// frame-by-frame id and the three paint-style reals are shown only.
class CAdvancedProperties : public CDialogEx
{
public:
    enum { IDD = IDD_ADVANCED_PROPERTIES };

    explicit CAdvancedProperties(CWnd* pParent = nullptr);
    ~CAdvancedProperties() override;

    // The command: the view's edited object through the dialog; on OK the
    // object renders again and an undo snapshot is taken.
    static void RunForView(CZelkoraView& view);

    // Copies the editable fields of the working copy into the object.
    void CopyBack(CDrawObject* pObject) const;

    CXTPPropertyGrid m_grid;
    CDrawObject m_object; // the working copy
    CStatic m_placeholder;

    // The grid item made for each row of the field table (null before the
    // grid is built); tests edit the grid through these.
    CXTPPropertyGridItem* FindItem(LPCTSTR caption, int occurrence = 0) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The grid's notifications need nothing here.
    afx_msg LRESULT OnGridNotify(WPARAM wParam, LPARAM lParam);

    // Reads every editable row back into the working copy.
    void ReadBack();

    std::vector<CXTPPropertyGridItem*> m_items; // one per field table row

    DECLARE_MESSAGE_MAP()
};
