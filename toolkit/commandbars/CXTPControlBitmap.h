#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlLabel.h"

// A label that shows the largest image of its command id instead of a
// caption; without an image it takes no room and draws nothing.
class CXTPControlBitmap : public CXTPControlLabel
{
    DECLARE_SERIAL(CXTPControlBitmap)
public:
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;

private:
    CSize GetImageSize(CXTPImageManagerIcon*& pImage) const;
};
