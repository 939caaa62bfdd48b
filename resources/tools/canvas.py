"""A palette-indexed drawing surface for the setup's pictures.

Every picture of the setup is drawn with the sixteen colours of the standard Windows palette, so a
pixel is simply an index 0..15 into PALETTE. The canvas offers the few primitives the artwork needs:
rectangles, lines, rings, polygons filled by scanning pixel centres, ordered dithering between two
colours, pixel-art stamps written as rows of letters, and a tiny 5 x 7 pixel font.
"""

# The sixteen colours of the standard Windows palette as (red, green, blue), in palette order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, CYAN, WHITE = range(8, 16)

# Letters of the pixel-art stamps; '.' leaves the canvas unchanged.
STAMP_COLOURS = {
    'k': BLACK, 'r': MAROON, 'g': GREEN, 'o': OLIVE, 'n': NAVY, 'p': PURPLE, 't': TEAL,
    's': SILVER, 'd': GREY, 'R': RED, 'G': LIME, 'Y': YELLOW, 'B': BLUE, 'M': FUCHSIA,
    'C': CYAN, 'W': WHITE,
}

# 4 x 4 ordered-dither thresholds (Bayer matrix), 0..15.
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

# The glyphs the artwork writes, 5 columns x 7 rows each.
FONT_5X7 = {
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    'E': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    'L': ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    'A': [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    'M': ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    'I': [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    'X': ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
    '1': ["..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    '.': [".....", ".....", ".....", ".....", ".....", ".XX..", ".XX.."],
    '0': [".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."],
}


class Canvas:
    """width x height pixels, each a palette index; row 0 is the top row."""

    def __init__(self, width, height, background):
        self.width = width          # pixels per row
        self.height = height        # rows
        self.pixels = [[background] * width for _ in range(height)]  # pixels[y][x]

    def get(self, x, y):
        return self.pixels[y][x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def frame(self, x, y, w, h, colour):
        self.line(x, y, x + w - 1, y, colour)
        self.line(x, y + h - 1, x + w - 1, y + h - 1, colour)
        self.line(x, y, x, y + h - 1, colour)
        self.line(x + w - 1, y, x + w - 1, y + h - 1, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham's line, both end points included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ring(self, cx, cy, r_outer, r_inner, colour):
        for y in range(int(cy - r_outer) - 1, int(cy + r_outer) + 2):
            for x in range(int(cx - r_outer) - 1, int(cx + r_outer) + 2):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if r_inner * r_inner < d2 <= r_outer * r_outer:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            crossings = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    crossings.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for left, right in zip(crossings[0::2], crossings[1::2]):
                for x in range(int(left + 0.5), int(right + 0.5)):
                    self.put(x, y, colour)

    def dither(self, x, y, w, h, dark, light, amount):
        """Mixes two colours over an area; amount(x, y) in 0..1 is the share of the light one."""
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                share = amount(xx, yy)
                if share * 16 > BAYER4[yy % 4][xx % 4] + 0.5:
                    self.put(xx, yy, light)
                else:
                    self.put(xx, yy, dark)

    def recolour(self, inside, mapping):
        """Replaces colours through mapping at every pixel for which inside(x, y) holds."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(x, y):
                    self.pixels[y][x] = mapping.get(self.pixels[y][x], self.pixels[y][x])

    def stamp(self, x, y, rows):
        """Draws pixel art given as rows of STAMP_COLOURS letters."""
        for dy, row in enumerate(rows):
            for dx, letter in enumerate(row):
                if letter != '.':
                    self.put(x + dx, y + dy, STAMP_COLOURS[letter])

    def text(self, x, y, message, colour, scale_x=1, scale_y=1):
        """Writes message in the 5 x 7 font, one blank column between letters."""
        for letter in message:
            for dy, row in enumerate(FONT_5X7[letter]):
                for dx, bit in enumerate(row):
                    if bit == 'X':
                        self.rect(x + dx * scale_x, y + dy * scale_y, scale_x, scale_y, colour)
            x += 6 * scale_x
