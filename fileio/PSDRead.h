#pragma once
#include "platform/classlib/classlib.h"

#include <string>
#include <vector>

// Reader of Adobe Photoshop (PSD version 1) files: header, colour mode data,
// a few image resources (resolution, alpha channel names, caption, target
// layer, guides), the layer records with their channel planes and the merged
// image. Nothing it reads reaches the program: Read answers -1 in every case.
// What it parsed stays readable in the members (the decoded planes only with
// KeepPlanes), and Outcome tells where the read ended.
//
// The file is read into memory once; every field is read through a bounded
// cursor and no plane is made larger than the file's data could fill.
class PSDRead
{
public:
    enum class Result {
        NotRead,
        CannotOpen,
        BadSignature,
        CutShort,
        UnsupportedLayers,
        NoAlphaNames,
        UnsupportedImage,
        Decoded,
    };

    struct Channel
    {
        int id = 0; // 0.. colour, -1 transparency, -2 user mask
        unsigned length = 0;
        size_t position = 0;
        int width = 0;
        int height = 0;
    };

    struct Layer
    {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<Channel> channels;
        std::string blendKey;
        int opacity = 255;
        int clipping = 0;
        int transparencyProtected = 0;
        int visible = 1;
        int maskTop = 0, maskLeft = 0, maskBottom = 0, maskRight = 0;
        std::string name;
        // Grey or R, G, B, then alpha when there is a transparency channel.
        std::vector<BYTE> pixels;
        int pixelChannels = 0;
        // The user mask over the layer, 255 outside the mask's rectangle.
        std::vector<BYTE> mask;
    };

    struct Guide
    {
        int position = 0;
        int direction = 0; // 1 horizontal
    };

    PSDRead();
    virtual ~PSDRead();

    int Read(LPCTSTR path);

    // Unpacks one PackBits row of `length` bytes from data[0..size); the bytes
    // it used. A run that would pass the row's end is cut there.
    static size_t UnpackRow(const BYTE* data, size_t size, BYTE* row, size_t length);

    // Tests read the decoded planes after Read; the program has no use for them.
    bool KeepPlanes = false;

    Result Outcome = Result::NotRead;
    char Signature[4] = {};
    int Version = 0;
    int Channels = 0;
    int Rows = 0;
    int Columns = 0;
    int Depth = 0;
    int ColorMode = 0;
    std::vector<BYTE> ColorModeData;

    // Resolution, 16.16 fixed point.
    int HorizontalResolution = 0, HorizontalUnit = 0, WidthUnit = 0;
    int VerticalResolution = 0, VerticalUnit = 0, HeightUnit = 0;
    std::vector<std::string> AlphaNames;
    std::string Caption;
    int TargetLayer = -1;
    int HorizontalGridCycle = 0, VerticalGridCycle = 0;
    std::vector<Guide> Guides;

    int LayerCount = 0;
    bool MergedAlpha = false;
    std::vector<Layer> Layers;

    int Compression = 0;
    std::vector<WORD> RowCounts;
    size_t ImageDataSize = 0;
    // The merged image: grey or R, G, B (C, M, Y for CMYK), then alpha for a
    // fifth CMYK channel; the further channels as planes of their own.
    std::vector<BYTE> MergedPixels;
    int MergedChannels = 0;
    std::vector<std::vector<BYTE>> AlphaPlanes;

private:
    class Cursor;
    void ReadHeader(Cursor& in);
    void ReadImageResources(Cursor& in);
    void ReadResource(Cursor& in, int id, size_t size);
    void ReadLayerAndMaskInfo(Cursor& in);
    bool ReadLayerRecord(Cursor& in, Layer& layer);
    bool ReadLayerImages(const std::vector<BYTE>& file);
    // One channel's plane at its position; empty when the data cannot fill it.
    std::vector<BYTE> ReadChannel(const std::vector<BYTE>& file, const Channel& channel) const;
    bool ReadMergedImage(const std::vector<BYTE>& file, size_t start);
    void ReleasePlanes();

    PSDRead(const PSDRead&) = delete;
    PSDRead& operator=(const PSDRead&) = delete;
};
