#pragma once
#include "platform/classlib/CArray.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// A list of numbers (stored as float), for example dash patterns; scripts
// reach it through Item, Count, Add, Clear and RemoveAt.
class CXTPMarkupDoubleCollection : public CXTPMarkupObject
{
public:
    using CDoubleArray = CArray<float, float>;

    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupDoubleCollection() = default;
    explicit CXTPMarkupDoubleCollection(const CDoubleArray& arr);

    const CDoubleArray& GetItems() const { return m_arr; }
    int GetCount() const { return static_cast<int>(m_arr.GetSize()); }

    // "1, 2.5 3": numbers separated by spaces or one comma; false on anything else.
    static BOOL ParseNumberList(LPCWSTR lpszValue, CDoubleArray& arr);
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

    double OleItem(int nIndex);
    int OleGetCount();
    void OleAdd(double dValue);
    void OleClear();
    void OleRemoveAt(int nIndex);

    DECLARE_DISPATCH_MAP()

private:
    CDoubleArray m_arr;
};
