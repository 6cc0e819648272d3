/*
 * Supplies the fallback for the bitmap effects: the dialogs answer NotAvailable and segmentation
 * answers false, so a command gets a definite reply and its pixels stay untouched.
 */
#include "commands/CBitmapEffectsHost.h"

namespace {

// Without the effects no dialog runs and no filter changes a pixel.
class CNoBitmapEffects final : public CBitmapEffectsHost
{
public:
    HostAnswer RunBitmapDialog(BitmapDialog, BYTE*, BYTE*, int, int, CView*) override
    {
        return HostAnswer::NotAvailable;
    }
    bool SegmentColors(BYTE*, int, int, unsigned) override { return false; }
    HostAnswer RunEffectBrowser(CWnd*, const BYTE*, int, int, const CString&, bool, std::vector<BYTE>&) override
    {
        return HostAnswer::NotAvailable;
    }
    HostAnswer EditObjectColors(CWnd*, BYTE*, BYTE*, int, int, CWnd*, double&, double&, double&) override
    {
        return HostAnswer::NotAvailable;
    }
};

CNoBitmapEffects g_none;
// constinit has the slot built before any dynamic initialiser runs, so start-up code elsewhere
// can't meet it half made.
constinit CHostSlot<CBitmapEffectsHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CBitmapEffectsHost>& CHostInterface<CBitmapEffectsHost>::Slot()
{
    return g_slot;
}
