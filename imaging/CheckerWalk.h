#pragma once

// Walks the quick bitmaps' checkerboard row by row and pixel by pixel. A
// counter flips its flag once it exceeds the cell size, so the first cell of
// each row and the first band of rows are n pixels and every later one n + 1.
class CheckerWalk
{
public:
    explicit CheckerWalk(int cellSize) : m_cellSize(cellSize) {}

    void NextRow()
    {
        if (++m_rowCount > m_cellSize) {
            m_rowFlag = !m_rowFlag;
            m_rowCount = 0;
        }
        m_columnFlag = m_rowFlag;
        m_columnCount = 0;
    }

    // The column flag of the next pixel of the row.
    bool NextPixel()
    {
        if (++m_columnCount > m_cellSize) {
            m_columnFlag = !m_columnFlag;
            m_columnCount = 0;
        }
        return m_columnFlag;
    }

private:
    int m_cellSize;
    int m_rowCount = 0;
    int m_columnCount = 0;
    bool m_rowFlag = false;
    bool m_columnFlag = false;
};
