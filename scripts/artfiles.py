"""Writers of the picture files the art scripts make: 24-bit BMP, 32-bit ICO,
monochrome CUR and 8-bit PNG, from rows of pixels listed top row first."""

import struct
import zlib

# AND, XOR bits of a monochrome cursor pixel.
CURSOR_MASKS = {"transparent": (1, 0), "black": (0, 0), "white": (0, 1), "invert": (1, 1)}


def _info(width, height, bits, image_size, resolution=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, resolution, resolution,
                       colours, 0)


def bitmap_file(width, height, rows):
    """rows of (r, g, b) tuples."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line.ljust(stride, b"\0")
    info = _info(width, height, 24, len(pixels), 2835)
    offset = 14 + len(info)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + pixels


def icon_file(width, height, rows):
    """rows of (r, g, b) tuples, None where the icon is transparent."""
    mask_stride = ((width + 31) // 32) * 4
    colour_plane, and_plane = bytearray(), bytearray()
    for row in reversed(rows):
        mask = bytearray(mask_stride)
        for x, value in enumerate(row):
            if value is None:
                colour_plane += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = value
                colour_plane += bytes((b, g, r, 255))
        and_plane += mask
    image = _info(width, height * 2, 32, len(colour_plane) + len(and_plane)) + colour_plane + and_plane
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def cursor_file(width, height, rows, hot):
    """rows of the CURSOR_MASKS kinds; hot = (x, y)."""
    stride = ((width + 31) // 32) * 4

    def plane(index):
        data = bytearray()
        for row in reversed(rows):
            line = bytearray(stride)
            for x, kind in enumerate(row):
                if CURSOR_MASKS[kind][index]:
                    line[x // 8] |= 0x80 >> (x % 8)
            data += line
        return data

    xor_plane, and_plane = plane(1), plane(0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = _info(width, height * 2, 1, len(xor_plane) + len(and_plane), 0, 2) + colours + xor_plane + and_plane
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return directory + entry + image


def png_file(width, height, rows, alpha):
    """rows of byte strings, 3 (alpha False) or 4 (alpha True) bytes a pixel."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
