#pragma once
#include "commands/CBitmapEffectsHost.h"

// The program's effects over an object's pixels: the live adjustment
// dialogs, the colour segmenter, the effect browser and the object colour
// correction.
class CProgramBitmapEffects final : public CBitmapEffectsHost
{
public:
    HostAnswer RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height,
                               CView* view) override;
    bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) override;
    HostAnswer RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height, const CString& subFolder,
                                bool shapeMode, std::vector<BYTE>& output) override;
    HostAnswer EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                double& red, double& green, double& blue) override;
};
