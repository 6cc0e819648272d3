/*
 * Counts source pixels in an octree, merges its lightest nodes until the requested number of
 * colours is left, then gives each pixel the nearest averaged colour. Run fixes the order: Init,
 * AllocTables, BuildTree, Reduce, BuildPalette and one of the two mapping passes, each working on
 * what the earlier steps left in the tree, heap and palette. The tree and heap live only for one
 * run, while the palette arrays outlast it so that Quantize can copy them out. One object
 * therefore serves one call at a time.
 */
#include "imaging/CColorTreeQuantizer.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/classlib/CMemoryGuard.h"

namespace {

// Each level below the root uses one more bit per channel, so level 5 has 8^5 = 32768 nodes. It
// must stay equal to kLevels - 1.
const int kLeafLevel = 5;

int ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Caps the error one pixel passes on, so a colour far from the palette does not smear over its
// neighbours: 200 mapped to 100 passes on 20, not 100.
int LimitError(int d)
{
    return d < -20 ? -20 : (d > 20 ? 20 : d);
}

// Channel value of a leaf index whose channel bits sit at shift, shift + 3, ...
int ChannelOfLeaf(int leaf, int shift)
{
    // Undoes the offset tables of Init for one channel. Leaf 36 has bits 2 and 5 set, so shift 2
    // gives 8 + 16 = 24; the three low bits stay zero.
    int v = 0;
    for (int k = 0; k < 5; ++k)
        v |= ((leaf >> (shift + 3 * k)) & 1) << (3 + k);
    return v;
}

} // namespace

// The pointers must be null before the body runs, because Init ends by freeing the tables.
CColorTreeQuantizer::CColorTreeQuantizer()
    : m_bSimpleDiffusion(FALSE), m_levels{}, m_squares(m_squaresStore + 255), m_heap(nullptr), m_nHeapCount(0),
      m_nPaletteCount(0)
{
    Init();
}

CColorTreeQuantizer::~CColorTreeQuantizer()
{
    FreeTables();
}

int CColorTreeQuantizer::Quantize(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight, int nColors,
                                  RGBQUAD* pPalette, int nDither)
{
    // A zero width or height passes: the run succeeds with no index written and an all-black
    // palette.
    if (pSource == nullptr || pDest == nullptr || pPalette == nullptr || nWidth < 0 || nHeight < 0)
        return 0;
    m_bSimpleDiffusion = nDither == 1;
    // At least one colour must remain, since Reduce cannot merge the root any further.
    if (nColors < 1)
        nColors = 1;
    if (nColors > 256)
        nColors = 256;
    if (!Run(pSource, pDest, nWidth, nHeight, nColors, nDither))
        return 0;
    CopyPalette(pPalette, nColors);
    return 1;
}

BOOL CColorTreeQuantizer::Run(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight, int nColors, int nDither)
{
    Init();
    if (!AllocTables())
        return FALSE;
    size_t pixels = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    BOOL ok = BuildTree(pSource, pixels);
    if (ok) {
        Reduce(nColors);
        BuildPalette(0, 0);
        ok = nDither == 0 ? MapPlain(pSource, pDest, pixels) : MapDithered(pSource, pDest, nWidth, nHeight);
    }
    FreeTables();
    return ok;
}

void CColorTreeQuantizer::Init()
{
    // Spreads the top five bits of a value over every third bit, with red highest in each group of
    // three. Value 8 gives 4, 2 and 1 for red, green and blue. The bits never overlap, so
    // LeafIndex can add the three offsets, and index >> 3 is the parent's index.
    for (int v = 0; v < 256; ++v) {
        int red = 0, green = 0, blue = 0;
        for (int k = 3; k <= 7; ++k) {
            int bit = (v >> k) & 1;
            int shift = 3 * (k - 3);
            red |= bit << (shift + 2);
            green |= bit << (shift + 1);
            blue |= bit << shift;
        }
        m_redOffset[v] = static_cast<WORD>(red);
        m_greenOffset[v] = static_cast<WORD>(green);
        m_blueOffset[v] = static_cast<WORD>(blue);
    }
    for (int i = -255; i <= 255; ++i)
        m_squaresStore[i + 255] = i * i;
    std::memset(m_paletteRed, 0, sizeof(m_paletteRed));
    std::memset(m_paletteGreen, 0, sizeof(m_paletteGreen));
    std::memset(m_paletteBlue, 0, sizeof(m_paletteBlue));
    m_nPaletteCount = 0;
    m_nHeapCount = 0;
    FreeTables();
}

BOOL CColorTreeQuantizer::AllocTables()
{
    for (int level = 0; level < kLevels; ++level) {
        size_t count = static_cast<size_t>(1) << (3 * level);
        // The trailing parentheses zero the nodes; the sums and masks built later rely on that.
        m_levels[level] = new (std::nothrow) Node[count]();
        if (m_levels[level] == nullptr) {
            FreeTables();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CColorTreeQuantizer::BuildTree(const BYTE* pSource, size_t nPixels)
{
    Node* leaves = m_levels[kLeafLevel];
    for (size_t i = 0; i < nPixels; ++i) {
        const BYTE* p = pSource + i * 3;
        Node& leaf = leaves[LeafIndex(p)];
        leaf.red += p[0];
        leaf.green += p[1];
        leaf.blue += p[2];
        ++leaf.pixels;
    }

    // One entry more than there are leaves, because slot 0 stays unused.
    m_heap = new (std::nothrow) HeapEntry[kLeaves + 1];
    if (m_heap == nullptr)
        return FALSE;
    m_nHeapCount = 0;
    for (int index = 0; index < kLeaves; ++index) {
        Node& leaf = leaves[index];
        if (leaf.pixels == 0)
            continue;
        ++m_nHeapCount;
        m_heap[m_nHeapCount].level = kLeafLevel;
        m_heap[m_nHeapCount].index = static_cast<WORD>(index);
        leaf.subtreePixels = leaf.pixels;
        // Adds the leaf's count to all its ancestors and marks the path down to it. Leaf 13 sets
        // bit 5 in node 1 of level 4, as 13 = 1 * 8 + 5.
        int child = index;
        for (int level = kLeafLevel - 1; level >= 0; --level) {
            Node& ancestor = m_levels[level][child >> 3];
            ancestor.subtreePixels += leaf.pixels;
            ancestor.childMask |= static_cast<BYTE>(1 << (child & 7));
            child >>= 3;
        }
    }
    for (int k = m_nHeapCount; k >= 1; --k)
        SiftDown(k);
    return TRUE;
}

// Restores the min-heap below slot k, ordered by subtreePixels. Both subtrees of k must already be
// heaps, which is why BuildTree goes from the last entry to the first.
void CColorTreeQuantizer::SiftDown(int k)
{
    HeapEntry moving = m_heap[k];
    DWORD key = Key(moving);
    while (k <= m_nHeapCount / 2) {
        int child = 2 * k;
        if (child < m_nHeapCount && Key(m_heap[child]) > Key(m_heap[child + 1]))
            ++child;
        if (key <= Key(m_heap[child]))
            break;
        m_heap[k] = m_heap[child];
        k = child;
    }
    m_heap[k] = moving;
}

void CColorTreeQuantizer::Reduce(int nColors)
{
    while (m_nHeapCount > nColors) {
        HeapEntry top = m_heap[1];
        // The root has no parent to merge into; it only tops the heap alone.
        if (top.level == 0)
            break;
        Node& node = m_levels[top.level][top.index];
        HeapEntry parentEntry;
        parentEntry.level = static_cast<BYTE>(top.level - 1);
        parentEntry.index = static_cast<WORD>(top.index >> 3);
        Node& parent = m_levels[parentEntry.level][parentEntry.index];
        // A parent with pixels of its own is already in the heap, so the merged node's entry goes
        // and the count drops. Otherwise the parent takes over the entry and the count stays, so a
        // merge does not always remove a colour. A parent weighs more than any child still
        // unmerged, so it reaches the top only after all of them.
        if (parent.pixels != 0) {
            m_heap[1] = m_heap[m_nHeapCount];
            --m_nHeapCount;
        } else {
            m_heap[1] = parentEntry;
        }
        // The merged node keeps its own sums; MapPlain still reads the leaves' pixel counts
        // afterwards.
        parent.red += node.red;
        parent.green += node.green;
        parent.blue += node.blue;
        parent.pixels += node.pixels;
        parent.childMask &= static_cast<BYTE>(~(1 << (top.index & 7)));
        // Either replacement weighs at least as much as the entry it displaced, so it can only
        // move down.
        SiftDown(1);
    }
}

void CColorTreeQuantizer::BuildPalette(int nIndex, int nLevel)
{
    Node& node = m_levels[nLevel][nIndex];
    if (nLevel < kLeafLevel) {
        // Children come before their parent, and child 7, with all three channel bits set, comes
        // first, so palettes tend to start with the bright colours.
        for (int c = 7; c >= 0; --c) {
            if (node.childMask & (1 << c))
                BuildPalette(nIndex * 8 + c, nLevel + 1);
        }
    }
    if (node.pixels != 0 && m_nPaletteCount < 256) {
        int p = m_nPaletteCount++;
        node.paletteIndex = static_cast<BYTE>(p);
        // Adding half the count rounds the mean to nearest: a sum of 7 over 2 pixels gives (7 + 1)
        // / 2 = 4.
        DWORD half = node.pixels / 2;
        m_paletteRed[p] = static_cast<BYTE>((node.red + half) / node.pixels);
        m_paletteGreen[p] = static_cast<BYTE>((node.green + half) / node.pixels);
        m_paletteBlue[p] = static_cast<BYTE>((node.blue + half) / node.pixels);
    }
}

int CColorTreeQuantizer::FindNearest(int r, int g, int b) const
{
    // Compares from the middle of the 8-wide cell, so the answer depends only on the top five bits
    // of each channel. Both mapping passes rely on this to keep one answer per cell. The
    // differences stay within the -255 to 255 that m_squares covers.
    int tr = (r & 0xF8) + 4;
    int tg = (g & 0xF8) + 4;
    int tb = (b & 0xF8) + 4;
    // Above the largest possible distance, 3 * 255 * 255 = 195075. On a tie the lower index wins.
    int best = 200000;
    int found = 0;
    for (int i = 0; i < m_nHeapCount && i < m_nPaletteCount; ++i) {
        int d = m_squares[tr - m_paletteRed[i]] + m_squares[tg - m_paletteGreen[i]] + m_squares[tb - m_paletteBlue[i]];
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

BOOL CColorTreeQuantizer::MapPlain(const BYTE* pSource, BYTE* pDest, size_t nPixels)
{
    std::vector<BYTE> table;
    if (!CMemoryGuard::Run(false, [&] {
            table.assign(kLeaves, 0);
            return true;
        }))
        return FALSE;
    const Node* leaves = m_levels[kLeafLevel];
    // Every source pixel falls in a leaf with a count, so entries skipped here are never read.
    for (int index = 0; index < kLeaves; ++index) {
        if (leaves[index].pixels != 0)
            table[index] = static_cast<BYTE>(
                FindNearest(ChannelOfLeaf(index, 2), ChannelOfLeaf(index, 1), ChannelOfLeaf(index, 0)));
    }
    for (size_t i = 0; i < nPixels; ++i)
        pDest[i] = table[LeafIndex(pSource + i * 3)];
    return TRUE;
}

BOOL CColorTreeQuantizer::MapDithered(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight)
{
    // Holds -1 for a cell not looked up yet; palette indices reach 255, so a byte would have no
    // room for that mark.
    std::vector<short> cache;
    std::vector<short> rows[2];
    if (!CMemoryGuard::Run(false, [&] {
            cache.assign(kLeaves, -1);
            rows[0].assign((static_cast<size_t>(nWidth) + 2) * 3, 0);
            rows[1].assign((static_cast<size_t>(nWidth) + 2) * 3, 0);
            return true;
        }))
        return FALSE;
    const BYTE* palette[3] = {m_paletteRed, m_paletteGreen, m_paletteBlue};
    // Slot s + 1 holds the error of the pixel at processing position s.
    for (int y = 0; y < nHeight; ++y) {
        short* current = rows[y & 1].data();
        short* next = rows[(y + 1) & 1].data();
        const BOOL leftToRight = (y & 1) == 0;
        // The next row runs the other way: position s of this row lies
        // below its position width - 1 - s, slot width - s.
        for (int c = 0; c < 3; ++c) {
            // These two slots are added to before the loop assigns them, so they must lose what an
            // earlier row left. The other slots get a plain assignment first.
            next[nWidth * 3 + c] = 0;
            next[(nWidth + 1) * 3 + c] = 0;
        }
        for (int s = 0; s < nWidth; ++s) {
            int x = leftToRight ? s : nWidth - 1 - s;
            size_t pixel = static_cast<size_t>(y) * nWidth + x;
            const BYTE* p = pSource + pixel * 3;
            short* here = current + (s + 1) * 3;
            int v[3];
            for (int c = 0; c < 3; ++c) {
                int e = here[c];
                // Simple diffusion stores the whole error for both neighbours and halves it here.
                // Floyd-Steinberg stores sixteenths, rounded here: 140 gives 148 >> 4 = 9. The
                // clamp also keeps the key below within 15 bits.
                v[c] = ClampByte(m_bSimpleDiffusion ? p[c] + (e >> 1) : p[c] + ((e + 8) >> 4));
            }
            // Packs the channels side by side, unlike a leaf index: 8, 8, 8 gives 1024 + 32 + 1 =
            // 1057.
            int key = ((v[0] & 0xF8) << 7) | ((v[1] & 0xF8) << 2) | (v[2] >> 3);
            if (cache[key] < 0)
                cache[key] = static_cast<short>(FindNearest(v[0], v[1], v[2]));
            int index = cache[key];
            pDest[pixel] = static_cast<BYTE>(index);

            short* ahead = here + 3;
            short* below = next + (nWidth - s) * 3;
            for (int c = 0; c < 3; ++c) {
                int q = LimitError(v[c] - palette[c][index]);
                if (m_bSimpleDiffusion) {
                    below[c] = static_cast<short>(q);
                    ahead[c] = static_cast<short>(ahead[c] + q);
                } else {
                    // Slot numbers in the next row fall as s grows, so c - 3 is the pixel
                    // diagonally ahead and c + 3 the one behind. This slot is touched for the
                    // first time, hence the assignment.
                    below[c - 3] = static_cast<short>(q);
                    below[c + 3] = static_cast<short>(below[c + 3] + 3 * q);
                    below[c] = static_cast<short>(below[c] + 5 * q);
                    ahead[c] = static_cast<short>(ahead[c] + 7 * q);
                }
            }
        }
    }
    return TRUE;
}

// Nulling the pointers lets this run again at any time, also after AllocTables got only some
// levels.
void CColorTreeQuantizer::FreeTables()
{
    for (int level = 0; level < kLevels; ++level) {
        delete[] m_levels[level];
        m_levels[level] = nullptr;
    }
    delete[] m_heap;
    m_heap = nullptr;
}

void CColorTreeQuantizer::CopyPalette(RGBQUAD* pPalette, int nColors) const
{
    // Copies nColors entries even if the picture had fewer colours; the surplus is black from
    // Init.
    for (int i = 0; i < nColors; ++i) {
        pPalette[i].rgbBlue = m_paletteBlue[i];
        pPalette[i].rgbGreen = m_paletteGreen[i];
        pPalette[i].rgbRed = m_paletteRed[i];
    }
}
