#pragma once

// What a tab paint manager tells the tab strips that use it.
class CXTPTabManagerAtom
{
public:
    // A setting of the paint manager changed: lay the strip out again.
    virtual void OnPropertyChanged() { Reposition(); }
    // Recompute the strip's layout and repaint it.
    virtual void Reposition() = 0;
    virtual ~CXTPTabManagerAtom() = default;
};
