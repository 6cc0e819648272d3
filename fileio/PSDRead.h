#pragma once
#include "platform/classlib/classlib.h"

// Reader of Adobe Photoshop (PSD version 1) files. Read opens the file and
// checks its header (big-endian: "8BPS", version, 6 reserved bytes, channels,
// rows, columns, depth, colour mode); nothing it reads reaches the program,
// so it answers -1 in every case, also for a file it cannot open.
class PSDRead
{
public:
    PSDRead();
    virtual ~PSDRead();

    int Read(LPCTSTR path);

    char Signature[4] = {};
    int Version = 0;
    int Channels = 0;
    int Rows = 0;
    int Columns = 0;
    int Depth = 0;
    int ColorMode = 0;
};
