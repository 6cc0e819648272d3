#pragma once

class CZelkoraView;

// File > Import... and File > Import SVG to Paths...: files brought into the
// open document as new objects, the document switched to editing first.
class CImportCommands
{
public:
    // The view's insert with its own open dialog, by the file's extension.
    static void Import(CZelkoraView& view);
    // An SVG file chosen in the folder of the last one, its shapes imported
    // as grouped paths; the folder is remembered.
    static void ImportSVGToPaths(CZelkoraView& view);
};
