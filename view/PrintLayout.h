#pragma once

// A print layout: mode 0 stretches to fit the paper, 1 prints at the DPI,
// 2 fits into width x height inches.
struct PrintLayout
{
    int mode;
    int dpi;
    double width;
    double height;
};
