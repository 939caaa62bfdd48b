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


def _packed_rows(width, height, bits, value):
    """Pixels of `bits` bits each (1, 4 or 8), value(x, y) giving each one; rows bottom-up, the
    leftmost pixel in the highest bits of its byte, each row padded to a multiple of 4 bytes."""
    stride = (width * bits + 31) // 32 * 4
    per_byte = 8 // bits
    out = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            row[x // per_byte] |= value(x, y) << (8 - bits - (x % per_byte) * bits)
        out += row
    return bytes(out)


def _rows(canvas, bits):
    return _packed_rows(canvas.width, canvas.height, bits, canvas.get)


def _bitmap_file(canvas, bits, pixels, palette):
    offset = 14 + 40 + len(palette)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return (file_header + _info_header(canvas.width, canvas.height, bits, len(pixels), len(palette) // 4)
            + palette + pixels)


def bitmap_16_colours(canvas):
    """A .bmp file: file header, info header, 16-entry palette, 4-bit pixels."""
    return _bitmap_file(canvas, 4, _rows(canvas, 4), _palette_bytes(16))


def bitmap_8_bits(canvas, palette):
    """A .bmp file of 8-bit pixels indexing `palette`; used to look at single clip frames."""
    return _bitmap_file(canvas, 8, _rows(canvas, 8), _palette_bytes(256, palette))


def icon_16_colours(canvases, transparent):
    """A .ico file holding one 16-colour image per canvas; `transparent` marks the see-through pixels.

    Each image is a bitmap of twice the height: the colour rows (black where transparent, so that
    drawing leaves the screen unchanged there) followed by the 1-bit mask, set where transparent.
    """
    images = []
    for canvas in canvases:
        def colour(x, y, canvas=canvas):
            value = canvas.get(x, y)
            return 0 if value == transparent else value

        def see_through(x, y, canvas=canvas):
            return 1 if canvas.get(x, y) == transparent else 0

        colour_rows = _packed_rows(canvas.width, canvas.height, 4, colour)
        mask_rows = _packed_rows(canvas.width, canvas.height, 1, see_through)
        header = _info_header(canvas.width, canvas.height * 2, 4, len(colour_rows) + len(mask_rows), 16)
        images.append(header + _palette_bytes(16) + colour_rows + mask_rows)
    directory = struct.pack('<HHH', 0, 1, len(images))   # reserved, type 1 = icon, count
    offset = 6 + 16 * len(images)
    entries = b''
    for canvas, image in zip(canvases, images):
        # width, height, colour count, reserved, planes, bits per pixel, size, offset
        entries += struct.pack('<BBBBHHII', canvas.width % 256, canvas.height % 256, 16, 0, 1, 4,
                               len(image), offset)
        offset += len(image)
    return directory + entries + b''.join(images)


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
    frame_data = [_rows(f, 8) for f in frames]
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
