#pragma once
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"

// Arguments of the button events.
class CXTPMarkupMouseButtonEventArgs : public CXTPMarkupMouseEventArgs
{
public:
    using CXTPMarkupMouseEventArgs::CXTPMarkupMouseEventArgs;
};
