#pragma once
#include <vector>

#include "core/CHostInterface.h"
#include "core/HostAnswer.h"
#include "platform/classlib/classlib.h"

class CView;
class CWnd;

// The effects' dialogs and filters over an object's pixels, which the bitmap,
// colour and effect-browser commands run.
class CBitmapEffectsHost : public CHostInterface<CBitmapEffectsHost>
{
public:
    virtual ~CBitmapEffectsHost() = default;

    enum class BitmapDialog { BrightnessContrast, HueSaturation, Levels, GaussianBlur, GaussianSharpen };
    // A live adjustment dialog over an object's 32-bit pixels and an
    // untouched copy of them, previewing on the view's active object. The
    // caller restores the copy unless it is Done.
    virtual HostAnswer RunBitmapDialog(BitmapDialog kind, BYTE* pixels, BYTE* copy, int width, int height,
                                       CView* view) = 0;
    // Pop Art: the 32-bit pixels cut into flat colour regions; false without the effects.
    virtual bool SegmentColors(BYTE* pixels, int width, int height, unsigned seed) = 0;
    // The effect browser over 32-bit pixels (in shape mode their alpha is
    // the picture) with the effects of the library sub-folder: Done when the
    // user processed the image; output then holds the result in the same
    // size, or nothing when the engine brought none.
    virtual HostAnswer RunEffectBrowser(CWnd* parent, const BYTE* pixels, int width, int height,
                                        const CString& subFolder, bool shapeMode, std::vector<BYTE>& output) = 0;
    // "Object Color Correction" over an object's rendered 32-bit pixels and
    // an untouched copy of them, previewing on a window: the three factors
    // changed when Done.
    virtual HostAnswer EditObjectColors(CWnd* parent, BYTE* pixels, BYTE* copy, int width, int height, CWnd* preview,
                                        double& red, double& green, double& blue) = 0;
};

template <>
CHostSlot<CBitmapEffectsHost>& CHostInterface<CBitmapEffectsHost>::Slot();
