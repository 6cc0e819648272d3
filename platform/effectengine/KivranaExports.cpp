#include "platform/effectengine/KivranaEngine.h"

#include <new>
#include <stdexcept>

#include "platform/classlib/CWnd.h"
#include "platform/effectengine/CEffectEngine.h"

// Of the caller's window objects the engine reads only the handle; it links
// nothing of the class library.
namespace {

HWND HandleOf(CWnd* window)
{
    return window != nullptr ? window->m_hWnd : nullptr;
}

// No exception crosses the DLL's interface. The DLL has the standard
// operator new, not the class library's: a failed allocation comes as one of
// the first two, and the call reports failure (0). Anything else, which this
// DLL cannot name (the class library's exceptions are pointers), fails the
// call the same way rather than unwinding into the caller.
template <class Body>
int WithoutExceptions(Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    } catch (...) {}
    return 0;
}

CEffectEngine& Engine()
{
    return CEffectEngine::Instance();
}

} // namespace

extern "C" {

void kivrana_ReInitGraph()
{
    WithoutExceptions([] {
        Engine().Reset();
        return 1;
    });
}

void kivrana_CleanMemory()
{
    WithoutExceptions([] {
        Engine().Reset();
        Engine().Control().Destroy();
        return 1;
    });
}

int kivrana_IsIS6Static()
{
    return Engine().m_is6Static ? 1 : 0;
}

// The engine carries no imaging library of its own: nothing to start or stop.
void kivrana_InitializeIS6() {}
void kivrana_DeInitializeIS6() {}

int kivrana_GetVersion()
{
    return CEffectEngine::kVersion;
}

int kivrana_LoadVfBox(wchar_t* path)
{
    return WithoutExceptions([&] { return Engine().Load(path) ? 1 : 0; });
}

int kivrana_ProcessQuickImageNoMT(unsigned char* bits, int width, int height, CWnd* window, int, int, double scale)
{
    return WithoutExceptions([&] {
        Engine().ProcessQuick(bits, width, height, HandleOf(window), scale);
        return 1;
    });
}

int kivrana_ProcessFullImage(unsigned char* bits, int width, int height, CWnd* window)
{
    return WithoutExceptions([&] {
        Engine().ProcessFull(bits, width, height, HandleOf(window));
        return 1;
    });
}

int kivrana_IsRunning()
{
    return Engine().IsRunning() ? 1 : 0;
}

int kivrana_IsFinalImage()
{
    return Engine().IsFinal() ? 1 : 0;
}

void kivrana_GetOutputSize(int& width, int& height)
{
    Engine().GetOutputSize(width, height);
}

int kivrana_GetOutputBuffer(unsigned char* bits, int width, int height)
{
    return WithoutExceptions([&] { return Engine().GetOutput(bits, width, height) ? 1 : 0; });
}

void kivrana_Abort(int)
{
    Engine().Abort();
}

void kivrana_SetMessages(unsigned doneId, unsigned secondId, unsigned progressMessage)
{
    Engine().SetMessages(doneId, secondId, progressMessage);
}

int kivrana_CreateMultiControl(CWnd* parent, RECT rectangle, DWORD background)
{
    return WithoutExceptions(
        [&] { return Engine().Control().Create(HandleOf(parent), rectangle, background) ? 1 : 0; });
}

void kivrana_UpdateMultiControl(int, CWnd*)
{
    WithoutExceptions([] {
        Engine().UpdateControl();
        return 1;
    });
}

void kivrana_MultiControlLock(int lock)
{
    Engine().Control().Lock(lock != 0);
}

void kivrana_SetMultiControlLabelColor(DWORD label, DWORD value)
{
    Engine().Control().SetLabelColors(label, value);
}

void kivrana_TestSetIS6Static(int value)
{
    Engine().m_is6Static = value != 0;
}

void kivrana_TestSetRowDelay(int milliseconds)
{
    Engine().m_rowDelay = milliseconds;
}

} // extern "C"
