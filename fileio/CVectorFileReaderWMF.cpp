// The Windows metafile reader: 16-bit records turned into objects through the
// shape operations, with the metafile's table of pens, brushes and fonts.
#include "fileio/CVectorFileReader.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fileio/CWmfCursor.h"
#include "platform/classlib/CWinApp.h"
#include "platform/imagelib/CMetafileCheck.h"

namespace {

constexpr unsigned long kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableSize = 22;
constexpr int kHeaderSize = 18;
// Objects are kept to this many target widths a side (the target width
// counted as at least 400 pixels), outlines and lines to an eighth of that.
constexpr int kTargetWidthsPerObject = 4;
// A window extent whose sides differ more than this many times is damaged.
constexpr long long kMaxWindowAspect = 1024;

enum WmfFunction : unsigned short {
    wmfEof = 0x0000,
    wmfSetBkMode = 0x0102,
    wmfSetPolyFillMode = 0x0106,
    wmfSelectObject = 0x012D,
    wmfSetTextAlign = 0x012E,
    wmfDeleteObject = 0x01F0,
    wmfSetTextColor = 0x0209,
    wmfSetWindowOrg = 0x020B,
    wmfSetWindowExt = 0x020C,
    wmfLineTo = 0x0213,
    wmfMoveTo = 0x0214,
    wmfCreatePen = 0x02FA,
    wmfCreateFont = 0x02FB,
    wmfCreateBrush = 0x02FC,
    wmfPolygon = 0x0324,
    wmfPolyline = 0x0325,
    wmfEllipse = 0x0418,
    wmfRectangle = 0x041B,
    wmfRoundRect = 0x061C,
    wmfTextOut = 0x0521,
    wmfExtTextOut = 0x0A32,
    wmfPolyPolygon = 0x0538,
};

enum WmfObjectKind { kindPen = 0, kindBrush = 2, kindFont = 3 };

// One pen, brush or font of the metafile's object table.
struct WmfObjectEntry
{
    int kind = kindPen;
    COLORREF color = 0;
    LOGFONTW font{};
    int penWidth = 0;
    // The pen's cap and join bits, and whether it is the null pen.
    int penStyle = 0;
    bool penNull = false;
    int brushStyle = 0;
    int hatchStyle = 0;
};

// The slots the records name: a new entry takes the first empty one.
class WmfObjectTable
{
public:
    void Add(const WmfObjectEntry& entry)
    {
        for (auto& slot : m_slots)
            if (!slot) {
                slot = std::make_unique<WmfObjectEntry>(entry);
                return;
            }
        m_slots.push_back(std::make_unique<WmfObjectEntry>(entry));
    }
    const WmfObjectEntry* Find(int slot) const
    {
        return slot >= 0 && slot < static_cast<int>(m_slots.size()) ? m_slots[slot].get() : nullptr;
    }
    void Delete(int slot)
    {
        if (slot >= 0 && slot < static_cast<int>(m_slots.size()))
            m_slots[slot].reset();
    }

private:
    std::vector<std::unique_ptr<WmfObjectEntry>> m_slots;
};

// Text bytes of the file's own code page; the system's ANSI page is the
// best guess for a file that names none.
CString DecodeAnsi(const std::vector<char>& bytes)
{
    if (bytes.empty())
        return CString();
    const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0)
        return CString();
    std::vector<wchar_t> wide(static_cast<size_t>(n));
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return CString(wide.data(), n);
}

// Up to `length` bytes, ending early at a zero byte (which is consumed).
std::vector<char> ReadTextBytes(CWmfCursor& file, int length)
{
    std::vector<char> bytes;
    for (int i = 0; i < length && !file.AtEnd(); ++i) {
        const BYTE c = file.Byte();
        if (c == 0)
            break;
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

bool SoundWindowExtent(int width, int height)
{
    const long long w = std::abs(width), h = std::abs(height);
    return w != 0 && h != 0 && w <= kMaxWindowAspect * h && h <= kMaxWindowAspect * w;
}

std::vector<POINT> ReadPoints(CWmfCursor& file, int count)
{
    // A count beyond the file's bytes comes from damage: only what is there is read.
    count = std::min<int>(count, static_cast<int>(file.GetRemaining() / 4));
    std::vector<POINT> points(static_cast<size_t>(std::max(count, 0)));
    for (POINT& p : points) {
        p.x = file.Short();
        p.y = file.Short();
    }
    return points;
}

// While a read pumps messages, commands of the main window could close the
// document or change its objects; the window (but not the progress window
// it owns) takes no input until the read ends.
class MainWindowLock
{
public:
    MainWindowLock()
    {
        CWnd* main = AfxGetMainWnd();
        m_main = main != nullptr ? main->GetSafeHwnd() : nullptr;
        if (m_main != nullptr && ::IsWindowEnabled(m_main))
            ::EnableWindow(m_main, FALSE);
        else
            m_main = nullptr;
    }
    ~MainWindowLock()
    {
        if (m_main != nullptr && ::IsWindow(m_main))
            ::EnableWindow(m_main, TRUE);
    }
    MainWindowLock(const MainWindowLock&) = delete;
    MainWindowLock& operator=(const MainWindowLock&) = delete;

private:
    HWND m_main;
};

} // namespace

int CVectorFileReader::ReadWMF(const CString& path, CZelkoraDoc* document, int targetWidth, CWnd* parent)
{
    StartRead(document, targetWidth, parent);
    MaxObjectSide = kTargetWidthsPerObject * std::max(TargetWidth, 400);
    PenOnEdge = true;
    std::vector<BYTE> bytes;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return 0;
        const ULONGLONG length = file.GetLength();
        // A 16-bit metafile's sizes are 32-bit word counts; nothing larger is one.
        if (length > 0x7FFFFFFF)
            return 0;
        bytes.resize(static_cast<size_t>(length));
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            return 0;
    }
    // A damaged record chain is refused before any object is made.
    const bool placeable = bytes.size() >= 4 && (bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                 (static_cast<unsigned long>(bytes[3]) << 24)) == kPlaceableKey;
    const size_t start = placeable ? kPlaceableSize : 0;
    if (placeable)
        CMetafileCheck::FitPlaceableWmfSize(bytes.data(), bytes.size());
    if (bytes.size() < start || !CMetafileCheck::IsSoundWmf(bytes.data() + start, bytes.size() - start, false))
        return 0;
    CWmfCursor cursor(std::move(bytes));
    if (!ReadWmfHeader(cursor))
        return 0;
    {
        MainWindowLock lock;
        ReadWmfRecords(cursor);
        UpdateProgress(ObjectsMade, PackagesMade, 0);
    }
    TellIfFull();
    return 1;
}

int CVectorFileReader::ReadWmfHeader(CWmfCursor& file)
{
    if (!file.Has(4))
        return 0;
    if (file.Long() == kPlaceableKey) {
        file.Seek(0);
        if (!file.Has(kPlaceableSize))
            return 0;
        file.Seek(kPlaceableSize);
    } else {
        file.Seek(0);
    }
    if (!file.Has(kHeaderSize))
        return 0;
    const size_t start = file.GetPosition();
    const unsigned short type = file.Word();
    file.Seek(start + kHeaderSize);
    return type == 1 || type == 2 ? 1 : 0;
}

int CVectorFileReader::ReadWmfRecords(CWmfCursor& file)
{
    WmfObjectTable table;
    // GDI's start: even-odd, until the file asks for winding.
    bool winding = false;
    while (!file.AtEnd()) {
        const long long size = file.Long();
        const unsigned short function = file.Word();
        const long long parameterBytes = size * 2 - 6;
        const size_t start = file.GetPosition();
        if (Stopped())
            break;

        switch (function) {
        case wmfSetBkMode:
            BkMode = file.Short();
            break;
        case wmfSetPolyFillMode:
            winding = file.Word() == WINDING;
            break;
        case wmfSelectObject:
            if (const WmfObjectEntry* entry = table.Find(file.Word())) {
                if (entry->kind == kindPen) {
                    PenColor = entry->color;
                    PenWidth = entry->penWidth;
                    PenStyle = entry->penStyle;
                    PenNull = entry->penNull;
                } else if (entry->kind == kindBrush) {
                    BrushColor = entry->color;
                    BrushStyle = entry->brushStyle;
                    HatchStyle = entry->hatchStyle;
                } else {
                    Font = entry->font;
                }
            }
            break;
        case wmfSetTextAlign:
            TextAlign = file.Word();
            break;
        case wmfDeleteObject:
            table.Delete(file.Word());
            break;
        case wmfSetTextColor:
            TextColor = file.Color();
            break;
        case wmfSetWindowOrg:
            OriginY = file.Short();
            OriginX = file.Short();
            break;
        case wmfSetWindowExt: {
            const int height = file.Short();
            const int width = file.Short();
            // The system refuses an empty window and keeps the last one; so
            // does this reader with a window thousands of times wider than
            // high or the other way round, which only damage makes: mapped
            // to the target width, every shape would become a huge object.
            if (!SoundWindowExtent(width, height))
                break;
            Width = width;
            Height = height;
            Scale = static_cast<double>(TargetWidth) / Width;
            YScale = height < 0 ? -1.0 : 1.0;
            break;
        }
        case wmfLineTo: {
            const int y = file.Short();
            const int x = file.Short();
            BrushColor = PenColor;
            AddLine(CurrentX, CurrentY, x, y);
            CurrentX = x;
            CurrentY = y;
            break;
        }
        case wmfMoveTo:
            CurrentY = file.Short();
            CurrentX = file.Short();
            break;
        case wmfCreatePen: {
            WmfObjectEntry entry;
            entry.kind = kindPen;
            const unsigned style = file.Word();
            const int width = file.Short();
            file.Short();
            entry.color = file.Color();
            // The low bits are the style; the rest are cap and join flags.
            // Width 0 is the system's one-pixel pen.
            entry.penWidth = (style & PS_STYLE_MASK) == PS_NULL ? 0 : std::max(std::abs(width), 1);
            entry.penStyle = static_cast<int>(style & (PS_ENDCAP_MASK | PS_JOIN_MASK));
            entry.penNull = (style & PS_STYLE_MASK) == PS_NULL;
            table.Add(entry);
            break;
        }
        case wmfCreateFont: {
            WmfObjectEntry entry;
            entry.kind = kindFont;
            LOGFONTW& f = entry.font;
            f.lfHeight = file.Short();
            f.lfWidth = file.Short();
            f.lfEscapement = file.Short();
            f.lfOrientation = file.Short();
            const int weight = file.Short();
            f.lfWeight = weight == 0 ? FW_NORMAL : weight;
            f.lfItalic = file.Byte();
            f.lfUnderline = file.Byte();
            f.lfStrikeOut = file.Byte();
            f.lfCharSet = file.Byte();
            f.lfOutPrecision = file.Byte();
            f.lfClipPrecision = file.Byte();
            f.lfQuality = file.Byte();
            f.lfPitchAndFamily = file.Byte();
            const CString face = DecodeAnsi(ReadTextBytes(file, 64)).Left(LF_FACESIZE - 1);
            wcsncpy_s(f.lfFaceName, face, _TRUNCATE);
            table.Add(entry);
            break;
        }
        case wmfCreateBrush: {
            WmfObjectEntry entry;
            entry.kind = kindBrush;
            entry.brushStyle = file.Word();
            entry.color = file.Color();
            entry.hatchStyle = file.Word();
            table.Add(entry);
            break;
        }
        case wmfPolygon: {
            const std::vector<POINT> points = ReadPoints(file, file.Word());
            if (PenOnly())
                AddPolygonStroke(points.data(), static_cast<int>(points.size()));
            else
                AddPolygon(points.data(), static_cast<int>(points.size()));
            break;
        }
        case wmfPolyline: {
            const std::vector<POINT> points = ReadPoints(file, file.Word());
            BrushColor = PenColor;
            AddPolyline(points.data(), static_cast<int>(points.size()));
            break;
        }
        case wmfEllipse:
        case wmfRectangle:
        case wmfRoundRect: {
            if (function == wmfRoundRect) {
                file.Short();
                file.Short();
            }
            const int bottom = file.Short();
            const int right = file.Short();
            const int top = file.Short();
            const int left = file.Short();
            const int filled = PenOnly() ? 0 : 1;
            if (function == wmfEllipse)
                AddEllipse(left, top, right, bottom, filled);
            else
                AddRectangle(left, top, right, bottom, filled);
            break;
        }
        case wmfTextOut: {
            const int length = file.Word();
            const size_t textStart = file.GetPosition();
            const CString text = DecodeAnsi(ReadTextBytes(file, length));
            file.Seek(textStart + length + (length & 1));
            const int y = file.Short();
            const int x = file.Short();
            AddText(x, y, text);
            break;
        }
        case wmfExtTextOut: {
            const int y = file.Short();
            const int x = file.Short();
            const int length = file.Word();
            const unsigned options = file.Word();
            if (options != 0)
                file.Skip(8);
            const CString text = DecodeAnsi(ReadTextBytes(file, length));
            AddText(x, y, text);
            break;
        }
        case wmfPolyPolygon: {
            const int polygons = file.Word();
            std::vector<int> counts;
            for (int i = 0; i < polygons && !file.AtEnd(); ++i)
                counts.push_back(file.Word());
            // The polygons are one shape: where they overlap (the counter of an
            // "o") the fill rule decides what stays empty.
            std::vector<std::vector<POINT>> rings;
            for (int count : counts)
                rings.push_back(ReadPoints(file, count));
            if (rings.size() == 1 && PenOnly())
                AddPolygonStroke(rings[0].data(), static_cast<int>(rings[0].size()));
            else if (rings.size() == 1)
                AddPolygon(rings[0].data(), static_cast<int>(rings[0].size()));
            else
                AddPolyPolygon(rings, winding, PenOnly());
            break;
        }
        default:
            break;
        }

        if (function == wmfEof)
            break;
        const long long consumed = static_cast<long long>(file.GetPosition() - start);
        if (parameterBytes - consumed > 0)
            file.Skip(static_cast<size_t>(parameterBytes - consumed));
        if (file.AtEnd())
            break;
    }
    return 1;
}
