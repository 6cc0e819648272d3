#pragma once

// The panes of the main frame's status bar that the canvas and the shell write.
enum StatusPane : int {
    kStatusPaneMessage = 0, // progress, hints and the style file in use
    kStatusPaneBox = 1, // the selection's box or colour
    kStatusPaneCursor = 2, // the cursor position in canvas units
    kStatusPaneCanvasSize = 3, // the canvas size or its format name
    kStatusPaneMemory = 7, // free memory, after the keyboard indicators
};
