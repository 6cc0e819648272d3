#pragma once
#include <windows.h>

// Reduces a picture of 4-byte pixels (top row first) in place to at most n
// colours: an exact, path-compressed octree of all its colours is built by
// merging the trees of halves of the picture, the cheapest leaves are pruned
// until n remain, and every pixel takes the nearest remaining colour. The
// components are bytes 2, 1, 0 of each pixel; byte 3 is left alone.
class COctreeQuantizer
{
public:
    COctreeQuantizer();
    ~COctreeQuantizer();
    COctreeQuantizer(const COctreeQuantizer&) = delete;
    COctreeQuantizer& operator=(const COctreeQuantizer&) = delete;

    // With a palette, n entries (blue, green, red, 0) sorted by ascending
    // component sum; entries beyond the colours that remain are black.
    void Quantize(BYTE* pPixels, int nWidth, int nHeight, int nColors, RGBQUAD* pPalette);

private:
    struct Node
    {
        Node* parent; // also the link of the free list
        Node* children[8];
        int childCount;
        int level;
        BYTE prefix[3];
        DWORD pixels;
        ULONGLONG sums[3];
        int leaves;
        DWORD cost;
    };
    struct Color
    {
        BYTE c[3];
    };
    enum { kMaxBlocks = 64 };

    Node* BuildTree(int x0, int y0, int x1, int y1);
    int Merge(Node* parent, Node** slot, Node* a, Node* b);
    Node* NewLeaf(const BYTE* pixel);
    Node* NewNode();
    void AddBlock();
    void Reduce(int nColors);
    void Prune(Node** slot, int& budget, DWORD threshold);
    void CollectPalette(Node* node);
    static int CompareBySum(const void* a, const void* b);
    void Release(Node* node);
    void ReleaseTree(Node* node);
    void FreePool();
    static DWORD LeafCost(const Node* node);

    BYTE* m_pPixels;
    int m_nWidth;
    Node* m_root;
    Node* m_blocks[kMaxBlocks];
    int m_nBlocks;
    Node* m_freeList;
    Color* m_colors;
    int m_nColors;
    int m_nCapacity;
};
