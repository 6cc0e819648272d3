#pragma once

class CXTPPaintManager;

// What a paint manager tells the objects that hold it (command bars, the
// frame hook): it is being destroyed, so a holder of this one lets it go.
class IXTPPaintManagerEvents
{
public:
    virtual void OnPaintManagerDestroyed(CXTPPaintManager* pPaintManager) = 0;

protected:
    ~IXTPPaintManagerEvents() = default;
};
