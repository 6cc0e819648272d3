#pragma once
#include "toolkit/docking/CXTPTabColorSetVisualStudio2008.h"

// The Visual Studio 2010 tab colours (colour id 256); bFlatSelected keeps
// the selected tab plain white.
// Its own colours and drawing come with the tab colour sets; until then it
// draws as its base.
class CXTPTabColorSetVisualStudio2010 : public CXTPTabColorSetVisualStudio2008
{
public:
    explicit CXTPTabColorSetVisualStudio2010(BOOL bFlatSelected) : m_bFlatSelected(bFlatSelected) {}

    BOOL IsFlatSelected() const { return m_bFlatSelected; }

protected:
    BOOL m_bFlatSelected;
};
