/*
 * Counts a picture's colours in an octree, cuts the tree down and repaints the pixels from what is
 * left. Quantize keeps a fixed order: BuildTree and Merge make the tree, Reduce and Prune shrink
 * it, CollectPalette averages the leaves, and only then are pixels written. A node at level n
 * covers a cube of side 2^n, and its prefix is the components shifted right by n. Nodes come from
 * pooled blocks and return to a free list linked through parent.
 */
#include "imaging/COctreeQuantizer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/classlib/CMemoryGuard.h"

namespace {

// Takes one bit of each component as a child number 0..7, the first component highest: bits 1, 0,
// 1 give 5.
int ChildOf(const BYTE* prefix, int bit)
{
    return (((prefix[0] >> bit) & 1) << 2) | (((prefix[1] >> bit) & 1) << 1) | ((prefix[2] >> bit) & 1);
}

} // namespace

COctreeQuantizer::COctreeQuantizer()
    : m_pPixels(nullptr), m_nWidth(0), m_root(nullptr), m_blocks{}, m_nBlocks(0), m_freeList(nullptr),
      m_colors(nullptr), m_nColors(0), m_nCapacity(0)
{}

COctreeQuantizer::~COctreeQuantizer()
{
    FreePool();
    delete[] m_colors;
}

void COctreeQuantizer::Quantize(BYTE* pPixels, int nWidth, int nHeight, int nColors, RGBQUAD* pPalette)
{
    // An empty picture would never halve down to single pixels.
    if (nColors < 1 || pPixels == nullptr || nWidth < 1 || nHeight < 1)
        return;
    m_pPixels = pPixels;
    m_nWidth = nWidth;
    m_nColors = 0;
    if (!CMemoryGuard::Run(false, [&] {
            m_root = BuildTree(0, 0, nWidth, nHeight);
            m_root->parent = nullptr;
            Reduce(nColors);
            m_nCapacity = m_root->leaves;
            m_colors = new Color[m_nCapacity];
            CollectPalette(m_root);
            ReleaseTree(m_root);
            m_root = nullptr;
            return true;
        })) {
        // Out of memory: the picture stays as it was.
        FreePool();
        delete[] m_colors;
        m_colors = nullptr;
        return;
    }
    FreePool();
    // Sorted before the search, as the cache and the palette both use positions in this order.
    std::qsort(m_colors, static_cast<size_t>(m_nColors), sizeof(Color), CompareBySum);

    // Pictures repeat colours; a small cache saves most of the searches.
    const size_t kCacheSize = 4096;
    // Keys have 24 bits, so the fill value matches none and every slot starts as a miss.
    std::vector<DWORD> cacheKey(kCacheSize, 0xFFFFFFFF);
    std::vector<int> cacheIndex(kCacheSize, 0);
    size_t count = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    for (size_t i = 0; i < count; ++i) {
        BYTE* p = pPixels + i * 4;
        DWORD key = (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[1]) << 8) | p[0];
        // Folds the upper 12 bits onto the lower: 0x123456 goes to slot 0x456 ^ 0x123 = 0x575.
        // Colours sharing a slot push each other out, which costs a new search but gives no wrong
        // colour, since the whole key is compared.
        size_t slot = (key ^ (key >> 12)) & (kCacheSize - 1);
        int best = 0;
        if (cacheKey[slot] == key) {
            best = cacheIndex[slot];
        } else {
            long bestDistance = -1;
            for (int k = 0; k < m_nColors; ++k) {
                long d0 = static_cast<long>(p[2]) - m_colors[k].c[0];
                long d1 = static_cast<long>(p[1]) - m_colors[k].c[1];
                long d2 = static_cast<long>(p[0]) - m_colors[k].c[2];
                long d = d0 * d0 + d1 * d1 + d2 * d2;
                // The strict comparison keeps the first of equally near colours.
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = k;
                }
            }
            cacheKey[slot] = key;
            cacheIndex[slot] = best;
        }
        p[2] = m_colors[best].c[0];
        p[1] = m_colors[best].c[1];
        p[0] = m_colors[best].c[2];
    }

    if (pPalette != nullptr) {
        for (int k = 0; k < nColors; ++k) {
            RGBQUAD entry = {};
            if (k < m_nColors) {
                entry.rgbRed = m_colors[k].c[0];
                entry.rgbGreen = m_colors[k].c[1];
                entry.rgbBlue = m_colors[k].c[2];
            }
            pPalette[k] = entry;
        }
    }
    delete[] m_colors;
    m_colors = nullptr;
}

// Splits the longer side, or the height on a tie, down to single pixels and merges on the way
// back. Merge reuses or releases the nodes of both halves, so first and second must not be read
// afterwards.
COctreeQuantizer::Node* COctreeQuantizer::BuildTree(int x0, int y0, int x1, int y1)
{
    if (x1 - x0 == 1 && y1 - y0 == 1)
        return NewLeaf(m_pPixels + (static_cast<size_t>(y0) * m_nWidth + x0) * 4);
    Node* first;
    Node* second;
    if (x1 - x0 > y1 - y0) {
        int mid = x0 + (x1 - x0) / 2;
        first = BuildTree(x0, y0, mid, y1);
        second = BuildTree(mid, y0, x1, y1);
    } else {
        int mid = y0 + (y1 - y0) / 2;
        first = BuildTree(x0, y0, x1, mid);
        second = BuildTree(x0, mid, x1, y1);
    }
    Node* joined = nullptr;
    Merge(nullptr, &joined, first, second);
    return joined;
}

// Joins trees a and b into *slot and returns the leaf count of the result. It raises the parent's
// childCount if the slot was empty, but leaves the parent's leaves to the caller. The cases in
// turn: a side missing, one node containing the other, equal cells, and separate cells that need a
// common ancestor.
int COctreeQuantizer::Merge(Node* parent, Node** slot, Node* a, Node* b)
{
    if (*slot == nullptr && parent != nullptr)
        ++parent->childCount;
    if (a == nullptr || b == nullptr) {
        Node* only = a ? a : b;
        *slot = only;
        if (only == nullptr)
            return 0;
        only->parent = parent;
        return only->leaves;
    }

    for (int pass = 0; pass < 2; ++pass) {
        Node* upper = pass == 0 ? a : b;
        Node* lower = pass == 0 ? b : a;
        int d = upper->level - lower->level;
        if (d <= 0)
            continue;
        BOOL contains = TRUE;
        for (int c = 0; c < 3; ++c) {
            if ((lower->prefix[c] >> d) != upper->prefix[c])
                contains = FALSE;
        }
        if (!contains)
            continue;
        *slot = upper;
        upper->parent = parent;
        upper->pixels += lower->pixels;
        for (int c = 0; c < 3; ++c)
            upper->sums[c] += lower->sums[c];
        upper->cost = 0;
        // The child is named by the bit just below upper's level; lower's prefix has already lost
        // its own level's bits, hence d - 1.
        int o = ChildOf(lower->prefix, d - 1);
        Node* old = upper->children[o];
        // Merge may absorb and release the old child, so its leaves are taken off beforehand.
        if (old != nullptr)
            upper->leaves -= old->leaves;
        upper->leaves += Merge(upper, &upper->children[o], old, lower);
        return upper->leaves;
    }

    Node* node = NewNode();
    *slot = node;
    node->parent = parent;
    node->pixels = a->pixels + b->pixels;
    for (int c = 0; c < 3; ++c)
        node->sums[c] = a->sums[c] + b->sums[c];

    BOOL samePrefix = a->level == b->level;
    for (int c = 0; c < 3 && samePrefix; ++c)
        samePrefix = a->prefix[c] == b->prefix[c];
    if (samePrefix) {
        node->level = a->level;
        std::memcpy(node->prefix, a->prefix, 3);
        // Leaves stay at level 0 while the tree is built, so two that meet here are the same
        // colour and become one.
        if (a->childCount == 0 && b->childCount == 0) {
            node->leaves = 1;
        } else {
            for (int o = 0; o < 8; ++o) {
                if (a->children[o] != nullptr || b->children[o] != nullptr)
                    node->leaves += Merge(node, &node->children[o], a->children[o], b->children[o]);
            }
        }
        Release(a);
        Release(b);
        return node->leaves;
    }

    int level = a->level > b->level ? a->level : b->level;
    int pa[3], pb[3];
    for (int c = 0; c < 3; ++c) {
        pa[c] = a->prefix[c] >> (level - a->level);
        pb[c] = b->prefix[c] >> (level - b->level);
    }
    // Drops bits until both agree, at level 8 at the latest, where all prefixes are 0. Colours
    // (12, 0, 0) and (13, 0, 0) meet at level 1 with prefix (6, 0, 0) and become children 0 and 4.
    // One bit lower they still differ, so they cannot claim the same child.
    while (pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) {
        for (int c = 0; c < 3; ++c) {
            pa[c] >>= 1;
            pb[c] >>= 1;
        }
        ++level;
    }
    node->level = level;
    for (int c = 0; c < 3; ++c)
        node->prefix[c] = static_cast<BYTE>(pa[c]);
    node->childCount = 2;
    node->leaves = a->leaves + b->leaves;
    int oa = ChildOf(a->prefix, level - 1 - a->level);
    int ob = ChildOf(b->prefix, level - 1 - b->level);
    node->children[oa] = a;
    node->children[ob] = b;
    a->parent = node;
    b->parent = node;
    return node->leaves;
}

COctreeQuantizer::Node* COctreeQuantizer::NewLeaf(const BYTE* pixel)
{
    Node* node = NewNode();
    node->prefix[0] = pixel[2];
    node->prefix[1] = pixel[1];
    node->prefix[2] = pixel[0];
    node->pixels = 1;
    for (int c = 0; c < 3; ++c)
        node->sums[c] = node->prefix[c];
    node->leaves = 1;
    return node;
}

COctreeQuantizer::Node* COctreeQuantizer::NewNode()
{
    if (m_freeList == nullptr)
        AddBlock();
    Node* node = m_freeList;
    // The link must be read before the node is cleared. Merge relies on the null children and zero
    // counts.
    m_freeList = node->parent;
    std::memset(node, 0, sizeof(Node));
    return node;
}

void COctreeQuantizer::AddBlock()
{
    if (m_nBlocks == kMaxBlocks)
        throw std::bad_alloc();
    // Block sizes run 64, 64, 128, 128, 256 and so on. The block is counted only once new has
    // succeeded.
    size_t count = static_cast<size_t>(1) << (m_nBlocks / 2 + 6);
    Node* block = new Node[count];
    m_blocks[m_nBlocks++] = block;
    for (size_t i = 0; i < count; ++i) {
        block[i].parent = m_freeList;
        m_freeList = &block[i];
    }
}

// Shifts the pixel count left by twice the parent's level: 10 pixels cost 10 << 2 = 40 under a
// parent at level 1 and 10 << 6 = 640 at level 3. A leaf without a parent counts as level 0.
DWORD COctreeQuantizer::LeafCost(const Node* node)
{
    int parentLevel = node->parent ? node->parent->level : 0;
    return node->pixels << (2 * parentLevel);
}

// Repeats passes until at most nColors leaves remain. The first has a threshold of 0 and only
// works out costs; each later one removes leaves up to the smallest cost found before. A pass is
// not cut short, so ties can leave fewer: with 5 leaves, 4 wanted and two tied for cheapest, both
// go.
void COctreeQuantizer::Reduce(int nColors)
{
    if (m_root == nullptr)
        return;
    int budget = m_root->leaves - nColors;
    while (budget > 0 && m_root->childCount > 0) {
        Node* root = m_root;
        DWORD threshold = root->cost;
        root->childCount = 0;
        root->leaves = 0;
        root->cost = 0;
        int lastChild = -1;
        for (int o = 0; o < 8; ++o) {
            if (root->children[o] == nullptr)
                continue;
            Prune(&root->children[o], budget, threshold);
            // Prune may have emptied the slot or put another node there, so it is read again.
            Node* child = root->children[o];
            if (child == nullptr)
                continue;
            ++root->childCount;
            root->leaves += child->leaves;
            if (child->cost != 0 && (root->cost == 0 || child->cost < root->cost))
                root->cost = child->cost;
            lastChild = o;
        }
        if (root->childCount == 0) {
            root->leaves = 1;
            root->cost = 0;
            ++budget;
        } else if (root->childCount == 1) {
            Node* child = root->children[lastChild];
            if (child->childCount == 0) {
                root->children[lastChild] = nullptr;
                root->childCount = 0;
                root->leaves = 1;
                root->cost = 0;
                Release(child);
            } else {
                child->parent = nullptr;
                m_root = child;
                Release(root);
            }
        }
    }
}

// Removes the leaves under *slot that cost no more than threshold, and rebuilds childCount, leaves
// and cost on the way up. It takes the slot's address so that it can clear it or hang a grandchild
// there. budget is the number of leaves still to go.
void COctreeQuantizer::Prune(Node** slot, int& budget, DWORD threshold)
{
    Node* node = *slot;
    if (node->childCount == 0) {
        if (node->cost == 0)
            node->cost = LeafCost(node);
        if (node->cost <= threshold) {
            *slot = nullptr;
            Release(node);
            --budget;
        }
        return;
    }
    // The cheapest leaf below is above the threshold, so nothing here would change. A cost of 0
    // means not worked out yet, and the walk must go down.
    if (node->cost != 0 && node->cost > threshold)
        return;
    node->childCount = 0;
    node->leaves = 0;
    node->cost = 0;
    int lastChild = -1;
    for (int o = 0; o < 8; ++o) {
        if (node->children[o] == nullptr)
            continue;
        Prune(&node->children[o], budget, threshold);
        Node* child = node->children[o];
        if (child == nullptr)
            continue;
        ++node->childCount;
        node->leaves += child->leaves;
        if (child->cost != 0 && (node->cost == 0 || child->cost < node->cost))
            node->cost = child->cost;
        lastChild = o;
    }
    if (node->childCount == 0) {
        // The node is now a leaf itself: three removed and one gained lower budget by 2. Its sums
        // still hold the removed leaves' pixels, so they enter its average.
        node->leaves = 1;
        node->cost = LeafCost(node);
        ++budget;
    } else if (node->childCount == 1) {
        Node* child = node->children[lastChild];
        // A lone leaf folds into its parent; one leaf takes the place of another, so budget stays.
        if (child->childCount == 0) {
            node->children[lastChild] = nullptr;
            node->childCount = 0;
            node->leaves = 1;
            node->cost = LeafCost(node);
            Release(child);
        } else {
            // Must come before Release, which overwrites the node's parent with the free-list
            // link.
            child->parent = node->parent;
            *slot = child;
            Release(node);
        }
    }
}

void COctreeQuantizer::CollectPalette(Node* node)
{
    if (node->childCount == 0) {
        if (m_nColors >= m_nCapacity)
            return;
        Color& color = m_colors[m_nColors++];
        for (int c = 0; c < 3; ++c)
            color.c[c] = static_cast<BYTE>(node->sums[c] / node->pixels);
        return;
    }
    for (int o = 0; o < 8; ++o) {
        if (node->children[o] != nullptr)
            CollectPalette(node->children[o]);
    }
}

int COctreeQuantizer::CompareBySum(const void* a, const void* b)
{
    const Color* ca = static_cast<const Color*>(a);
    const Color* cb = static_cast<const Color*>(b);
    int sa = ca->c[0] + ca->c[1] + ca->c[2];
    int sb = cb->c[0] + cb->c[1] + cb->c[2];
    return sa - sb;
}

void COctreeQuantizer::Release(Node* node)
{
    node->parent = m_freeList;
    m_freeList = node;
}

void COctreeQuantizer::ReleaseTree(Node* node)
{
    for (int o = 0; o < 8; ++o) {
        if (node->children[o] != nullptr)
            ReleaseTree(node->children[o]);
    }
    Release(node);
}

// Frees all nodes at once, in use or not, so the pointers to them are cleared too. m_colors is
// allocated apart and survives, as Quantize needs it afterwards.
void COctreeQuantizer::FreePool()
{
    for (int k = 0; k < m_nBlocks; ++k) {
        delete[] m_blocks[k];
        m_blocks[k] = nullptr;
    }
    m_nBlocks = 0;
    m_freeList = nullptr;
    m_root = nullptr;
}
