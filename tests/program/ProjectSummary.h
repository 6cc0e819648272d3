#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What a saved project holds, read with the program's own document reader:
// the checker of the scenarios.
struct ProjectSummary
{
    struct Object
    {
        int type = 0;
        int subType = 0;
        RECT outer = {};
        RECT inner = {}; // the box without its border
        COLORREF fill = 0;
        int trackId = 0;
        int keyframes = 0; // over every lane of its track
        std::vector<int> motionFrames;
        std::vector<int> motionEasings; // of the same keyframes
        std::vector<int> motionX;
        int dropType = 0; // lenses and light effects among them
        int antiAlias = 0;
        int liquifyMoved = -1; // map entries moving a pixel by half a pixel or more; -1 without a map
        bool package = false; // an animation group
        int linkId = 0; // a package's id that its clones carry
        int linkSource = 0; // a clone's package id
        int bitmapAngle = 0; // a bitmap's rotation in degrees
        SIZE picture = {}; // of the object's own picture
        unsigned pictureHash = 0; // of its pixels (FNV-1a), 0 without one
    };

    bool read = false;
    std::wstring error;
    int canvasWidth = 0;
    int canvasHeight = 0;
    int tracks = 0;
    int scenes = 0;
    int currentScene = 0;
    std::vector<Object> objects; // of the current scene

    static ProjectSummary Read(const std::wstring& path);
    std::wstring Describe() const;
};
