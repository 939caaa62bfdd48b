"""Writers for the Windows picture files the setup carries: 16-colour bitmaps, icons and the
uncompressed 8-bit video clip that the animation control plays.

All three start from Canvas pictures whose pixels index canvas.PALETTE. Device-independent bitmaps
store their rows bottom-up, each row padded to a multiple of 4 bytes; at 4 bits per pixel the left
pixel of a pair sits in the high nibble.
"""

import struct

from canvas import PALETTE

BI_RGB = 0
AVIF_HASINDEX = 0x10
AVIIF_KEYFRAME = 0x10


def _palette_bytes(entries, colours=PALETTE):
    """RGBQUAD table (blue, green, red, 0) of `entries` colours, unused entries black."""
    colours = list(colours) + [(0, 0, 0)] * (entries - len(colours))
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in colours)


def _info_header(width, height, bits, image_size, colours_used):
    """BITMAPINFOHEADER (40 bytes)."""
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, BI_RGB, image_size,
                       0, 0, colours_used, 0)


def _rows_4bpp(canvas):
    """The canvas as 4-bit rows, bottom-up, each padded to 4 bytes."""
    stride = ((canvas.width + 7) // 8) * 4
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            row[x // 2] |= canvas.get(x, y) << (0 if x % 2 else 4)
        out += row
    return bytes(out)


def _rows_8bpp(canvas):
    stride = ((canvas.width + 3) // 4) * 4
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            row[x] = canvas.get(x, y)
        out += row
    return bytes(out)


def _mask_rows(canvas, transparent):
    """1-bit AND mask, bottom-up, 4-byte rows: a set bit lets the screen show through."""
    stride = ((canvas.width + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            if canvas.get(x, y) == transparent:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _bitmap_file(canvas, bits, pixels, palette):
    offset = 14 + 40 + len(palette)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return (file_header + _info_header(canvas.width, canvas.height, bits, len(pixels), len(palette) // 4)
            + palette + pixels)


def bitmap_16_colours(canvas):
    """A .bmp file: file header, info header, 16-entry palette, 4-bit pixels."""
    return _bitmap_file(canvas, 4, _rows_4bpp(canvas), _palette_bytes(16))


def bitmap_8_bits(canvas, palette):
    """A .bmp file of 8-bit pixels indexing `palette`; used to look at single clip frames."""
    return _bitmap_file(canvas, 8, _rows_8bpp(canvas), _palette_bytes(256, palette))


def icon_16_colours(canvases, transparent):
    """A .ico file holding one 16-colour image per canvas; `transparent` marks the see-through pixels."""
    images = []
    for canvas in canvases:
        xor_canvas = [[0 if c == transparent else c for c in row] for row in canvas.pixels]
        opaque = _copy_with_pixels(canvas, xor_canvas)
        xor_rows = _rows_4bpp(opaque)
        and_rows = _mask_rows(canvas, transparent)
        # The header's height covers both the colour rows and the mask rows.
        header = _info_header(canvas.width, canvas.height * 2, 4, len(xor_rows) + len(and_rows), 16)
        images.append(header + _palette_bytes(16) + xor_rows + and_rows)
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    for canvas, image in zip(canvases, images):
        entries += struct.pack('<BBBBHHII', canvas.width % 256, canvas.height % 256, 16, 0, 1, 4,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b''.join(images)


def _copy_with_pixels(canvas, pixels):
    copy = type(canvas)(canvas.width, canvas.height, 0)
    copy.pixels = pixels
    return copy


def _chunk(fourcc, data):
    """RIFF chunk: four-character code, size, data, padded to an even length."""
    return fourcc + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def _list(kind, data):
    return _chunk(b'LIST', kind + data)


def video_clip(frames, microseconds_per_frame, palette):
    """An AVI file with one uncompressed 8-bit video stream, every frame a key frame; the frames'
    pixels index `palette` (up to 256 colours).

    The animation control accepts clips that are uncompressed or run-length coded and have no
    sound; each frame is a '00db' chunk of bottom-up rows, listed in the 'idx1' index.
    """
    width, height = frames[0].width, frames[0].height
    frame_data = [_rows_8bpp(f) for f in frames]
    frame_size = len(frame_data[0])
    rate = 1_000_000 // microseconds_per_frame

    main_header = struct.pack('<IIIIIIIIII4I', microseconds_per_frame, frame_size * rate, 0,
                              AVIF_HASINDEX, len(frames), 0, 1, frame_size, width, height, 0, 0, 0, 0)
    stream_header = struct.pack('<4s4sIHHIIIIIIIIhhhh', b'vids', b'DIB ', 0, 0, 0, 0,
                                1, rate, 0, len(frames), frame_size, 0xFFFFFFFF, 0,
                                0, 0, width, height)
    stream_format = _info_header(width, height, 8, frame_size, 256) + _palette_bytes(256, palette)
    header_list = _list(b'hdrl', _chunk(b'avih', main_header) +
                        _list(b'strl', _chunk(b'strh', stream_header) + _chunk(b'strf', stream_format)))

    movie = b''
    index = b''
    for data in frame_data:
        # Index offsets count from the 'movi' code of the list.
        index += struct.pack('<4sIII', b'00db', AVIIF_KEYFRAME, 4 + len(movie), len(data))
        movie += _chunk(b'00db', data)
    body = b'AVI ' + header_list + _list(b'movi', movie) + _chunk(b'idx1', index)
    return _chunk(b'RIFF', body)
