/*
 * Writes one awkward set of layers with both PSD writers and has psd-tools and ImageMagick read
 * the files back. BadLayers builds the layers and the merged picture and also spells out, as text,
 * what the readers should report. The test writes a temporary file with each writer and compares
 * that text with the readers' findings. The two expected texts differ only in the channels of the
 * merged picture and in how long a name may be.
 */
#include <gtest/gtest.h>

#include "tests/fileio/PSDTestFile.h"
#include "fileio/CPSDWrite.h"
#include "fileio/CPSDWrite4.h"

namespace {

using Bytes = std::vector<BYTE>;

// Layers a reader may stumble over: off the canvas on either side, names of
// no, 24, 25 and 300 characters, modes outside the table, a 1 x 1 and a
// one-colour layer, one without a picture.
struct BadLayers
{
    BadLayers()
    {
        // Blue follows x, green follows y and alpha follows both, so swapped rows, columns or
        // channels change the hex. The values stay within a byte: x = 3, y = 2 gives 150, 180, 17,
        // 133.
        const auto gradient = [](int x, int y) {
            return std::array<BYTE, 4>{static_cast<BYTE>(x * 50), static_cast<BYTE>(y * 90), 17,
                                       static_cast<BYTE>(255 - x * 40 - y)};
        };
        layers.push_back(MakeLayer(3, 2, -3, -2, L"", -1, gradient));
        layers.push_back(MakeLayer(1, 1, 50, 60, CString(L'x', 24), 14, [](int, int) {
            return std::array<BYTE, 4>{1, 2, 3, 4};
        }));
        layers.push_back(MakeLayer(2, 2, 1, 1, CString(L'y', 25), 3, [](int, int) {
            return std::array<BYTE, 4>{90, 80, 70, 255};
        }));
        layers.push_back(MakeLayer(4, 3, 0, 0, CString(L'z', 300), 8, gradient));
        // No picture at all: a layer of no pixels.
        layers.push_back(std::make_unique<PSDLayerRecord>());
        layers.back()->name = L"Empty";
        layers.back()->left = 2;
        layers.back()->top = 1;
        merged = MakeLayer(4, 3, 0, 0, L"", 0, gradient);
    }

    // What the readers should find when names are cut to nameLength.
    std::string Findings(int channels, size_t nameLength) const
    {
        // One key per layer, in the order the constructor adds them; the modes -1 and 14 come out
        // as norm. A layer added there needs its key here, or the loop runs past the array.
        const char* keys[] = {"norm", "norm", "scrn", "sLit", "norm"};
        std::string text = "size 4 3 channels " + std::to_string(channels) + "\n";
        for (size_t i = 0; i < layers.size(); ++i) {
            const PSDLayerRecord& layer = *layers[i];
            const std::string name = layer.AnsiName().substr(0, nameLength);
            text += "layer " + name + "|" + keys[i] + "|" + std::to_string(layer.left) + "," +
                    std::to_string(layer.top) + "," + std::to_string(layer.left + layer.Width()) + "," +
                    std::to_string(layer.top + layer.Height()) + "\n";
            for (const char* channel : {"R", "G", "B", "A"}) {
                if (layer.Width() > 0)
                    text += HexLine((std::string("  ") + channel + " ").c_str(), Plane(layer, channel));
            }
        }
        for (const char* channel : {"R", "G", "B", "A"}) {
            if (channels == 4 || channel[0] != 'A')
                text += HexLine((std::string("merged ") + channel + " ").c_str(), Plane(*merged, channel));
        }
        // ImageMagick leaves out layers without pixels.
        const auto drawn =
            std::count_if(layers.begin(), layers.end(), [](const auto& layer) { return layer->Width() > 0; });
        return text + "imagemagick layers " + std::to_string(drawn) + "\n";
    }

    static Bytes Plane(const PSDLayerRecord& layer, const char* channel)
    {
        // The position in "BGRA" is the byte index within a pixel, so "R" gives 2.
        return TopDownPlane(layer, static_cast<int>(std::string("BGRA").find(channel[0])));
    }

    std::vector<std::unique_ptr<PSDLayerRecord>> layers;
    std::unique_ptr<PSDLayerRecord> merged;
};

TEST(PSDRealReaders, ReadBothVariantsAsWritten)
{
    const BadLayers source;
    const TempPath newer(L"newer.psd");
    {
        CPSDWrite writer;
        // The writer gets bare pointers; source keeps ownership and outlives it.
        for (const auto& layer : source.layers)
            writer.m_layers.Add(layer.get());
        CFile file(newer.path, CFile::modeCreate | CFile::modeWrite);
        writer.Write(file, source.merged->Bits(), 4, 3);
        file.Close();
    }
    EXPECT_EQ(source.Findings(4, 24), ReadWithRealReaders(newer.path));

    const TempPath older(L"older.psd");
    CPSDWrite4 writer;
    for (const auto& layer : source.layers)
        writer.m_layers.Add(layer.get());
    // This writer opens the path itself and returns 1 on success. Of the 300 z's 255 remain here,
    // against 24 above.
    ASSERT_EQ(1, writer.Write(older.path, source.merged->Bits(), 4, 3));
    EXPECT_EQ(source.Findings(3, 255), ReadWithRealReaders(older.path));
}

} // namespace
