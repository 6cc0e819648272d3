#pragma once
#include <windows.h>

#include <vector>

// Anthony Dekker's NeuQuant: a one-dimensional self-organising network of 256
// neurons learns the colours of a picture of 4-byte pixels (R, G, B, A; alpha
// is not learned), or of 3-byte ones (R, G, B) sampled at the same pixels,
// and becomes its 256-colour table. All integer arithmetic,
// so a picture always gives the same table.
//
// Training visits one pixel in every "sample factor" (10 for the animated
// GIF), stepping through the picture by a prime multiple of 4 bytes so the
// samples spread over the whole picture; a picture under 503 pixels is
// learned pixel by pixel. Colour lookup starts from an index by green and
// walks outward, cut off by the green difference.
class CNeuralQuantizer
{
public:
    enum { kNetSize = 256, kRefinePasses = 4 };

    CNeuralQuantizer();

    // Sets the network to the grey ramp. nLength is 4 x the pixel count
    // whatever nPixelBytes (3 or 4) is.
    void Init(const BYTE* pPicture, int nLength, int nSampleFactor, int nPixelBytes = 4);
    void Train();
    // Back to 8-bit channels; neuron i gets number i.
    void Unbias();
    void BuildGreenIndex();
    // 768 bytes: red, green, blue of each neuron number in turn.
    void GetColorTable(std::vector<BYTE>& table) const;
    // The neuron number nearest to the colour; -1 before the index is built.
    int LookupColor(int nBlue, int nGreen, int nRed) const;

    // LookupColor of each of nCount pixels of nPixelBytes (R, G, B, A or R,
    // G, B), as bytes; each colour is looked up once while it stays in a
    // small cache.
    void MapPixels(const BYTE* pPixels, int nCount, BYTE* pIndices, int nPixelBytes = 4) const;

    // Init, Train, Unbias and BuildGreenIndex.
    void Learn(const BYTE* pPicture, int nLength, int nSampleFactor, int nPixelBytes = 4);

    // After Learn, with its picture still there: a few passes over the
    // distinct colours of the pixels it sampled, in which each entry moves to
    // the mean of the colours nearest to it, and an entry no colour is
    // nearest to, or a second one of a colour, moves to the worst-served
    // colour of the cluster with the largest squared error. On clean pictures
    // (flat areas, smooth ramps) the network alone leaves many entries on the
    // same few colours. Integer arithmetic: a picture still always gets the
    // same table.
    void Refine(int nPasses = kRefinePasses);

    // The byte step between samples for a picture of nLength bytes.
    static int ByteStep(int nLength);
    int GetSampleFactor() const { return m_nSampleFactor; }
    int GetSampleCount() const { return m_nSampleCount; }

private:
    enum { kRadiusCount = 32 };

    // LookupColor with the search cut at distances of nBound and more.
    int Search(int nBlue, int nGreen, int nRed, int nBound) const;
    int FindWinner(int b, int g, int r);
    void MoveNeuron(int i, int a, int divisor, int b, int g, int r);
    void MoveNeighbours(int rad, int j, int b, int g, int r);
    void SetRadiusPowers(int alpha, int rad);

    int m_nAlphaDecrement;
    const BYTE* m_pPicture;
    int m_nLength;
    int m_nSampleFactor;
    int m_nSampleCount;
    int m_nPixelBytes;
    // While learning each channel is an array of its own (many neurons at
    // once on the vector unit); afterwards the network is whole neurons.
    alignas(16) int m_channels[3][kNetSize];
    int m_network[kNetSize][4];
    int m_greenIndex[kNetSize];
    int m_byNumber[kNetSize][3]; // the channels of each neuron number
    alignas(16) int m_bias[kNetSize];
    alignas(16) int m_frequency[kNetSize];
    int m_radiusPower[kRadiusCount];
    // The powers by signed distance from the winner, kRadiusCount at 0.
    int m_spreadPower[2 * kRadiusCount];
    bool m_bIndexBuilt;
};
