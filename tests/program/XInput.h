#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Real X input for the program under test: each call runs Debian's xdotool
// (a Unix program that Wine starts for us) and waits until it has finished.
// Wine's screen coordinates are the X root window's, so a point found through
// the program's windows is where the pointer goes.
class XInput
{
public:
    static bool MoveTo(POINT at);
    static bool Click(POINT at, int button = 1);
    static bool DoubleClick(POINT at);
    // Press at `from`, move in steps to `to`, release there.
    static bool Drag(POINT from, POINT to, int steps = 8);
    // Press at the first point, move through the others, release at the last.
    static bool Stroke(const std::vector<POINT>& points);
    // xdotool key names: "ctrl+z", "Delete", "Escape", "alt+f".
    static bool Key(const std::string& keys);
    static bool Type(const std::string& text);

    // Runs one xdotool command line ("mousemove 10 20 click 1"); false when it
    // failed or did not finish in time.
    static bool Run(const std::string& arguments);
};
