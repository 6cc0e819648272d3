#pragma once

class CXTPMarkupContext;

// What a device image reaches of the element that shows it.
class IXTPMarkupDeviceDependentImageSite
{
public:
    // The element's markup context, or null.
    virtual CXTPMarkupContext* GetMarkupContext() const = 0;
    // The picture changed (a new frame): the element repaints.
    virtual void OnImageChanged() = 0;

protected:
    ~IXTPMarkupDeviceDependentImageSite() = default;
};
