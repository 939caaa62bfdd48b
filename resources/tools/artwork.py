"""The setup's artwork, drawn in the sixteen standard colours (the clip adds two of its own).

The product's emblem is a blue archive box with a white "V" on its front. It is drawn from polygons
in a 32 x 32 design grid, so the same drawing serves the 32-pixel icon and, three times as large,
the box of the welcome picture. The 16-pixel pictures (icons, the drive) are pixel art, because
polygons do not hold their shape at that size.
"""

import math

from canvas import (PALETTE, Canvas, BLACK, MAROON, OLIVE, NAVY, TEAL, SILVER, GREY, LIME, BLUE,
                    FUCHSIA, CYAN, WHITE, YELLOW)

# The emblem in the 32 x 32 design grid: three faces of the box and the letter on its front.
BOX_TOP = [(2, 11), (10, 4), (30, 4), (22, 11)]
BOX_FRONT = [(2, 11), (22, 11), (22, 30), (2, 30)]
BOX_SIDE = [(22, 11), (30, 4), (30, 23), (22, 30)]
BOX_LETTER = [(5, 14), (9.5, 14), (12, 22), (14.5, 14), (19, 14), (14, 27.5), (10, 27.5)]
BOX_EDGES = [((2, 11), (10, 4)), ((10, 4), (30, 4)), ((30, 4), (30, 23)), ((30, 23), (22, 30)),
             ((22, 30), (2, 30)), ((2, 30), (2, 11)), ((2, 11), (22, 11)), ((22, 11), (30, 4)),
             ((22, 11), (22, 30))]


def draw_emblem(canvas, left, top, scale):
    """The box with its letter, its design grid's origin at (left, top), `scale` pixels per unit."""
    def place(points, shift=0.0):
        return [(left + x * scale + shift, top + y * scale + shift) for (x, y) in points]

    # Faces are filled around pixel centres, so that their borders meet the outline's pixels.
    canvas.polygon(place(BOX_TOP, 0.5), CYAN)
    canvas.polygon(place(BOX_FRONT, 0.5), BLUE)
    canvas.polygon(place(BOX_SIDE, 0.5), NAVY)
    canvas.polygon(place(BOX_LETTER, 0.5), WHITE)
    for start, end in BOX_EDGES:
        (x0, y0), (x1, y1) = place([start, end])
        canvas.line(round(x0), round(y0), round(x1), round(y1), BLACK)


# The emblem at 16 pixels, drawn by hand.
EMBLEM_16 = [
    "................",
    ".....kkkkkkkkkk.",
    "....kCCCCCCCCCk.",
    "...kCCCCCCCCCkk.",
    "..kCCCCCCCCCknk.",
    ".kkkkkkkkkkknnk.",
    ".kBBBBBBBBBknnk.",
    ".kBWWBBBWWBknnk.",
    ".kBWWBBBWWBknnk.",
    ".kBBWWBWWBBknnk.",
    ".kBBWWBWWBBknnk.",
    ".kBBBWWWBBBknnk.",
    ".kBBBWWWBBBknk..",
    ".kBBBBWBBBBkk...",
    ".kkkkkkkkkkk....",
    "................",
]

# Component 1: the help documentation, a blue book with a yellow question mark.
HELP_16 = [
    "................",
    "...kkkkkkkkkkk..",
    "..knBBBBBBBBBBk.",
    "..knBBBYYYYBBBk.",
    "..knBBYYBBYYBBk.",
    "..knBBBBBBYYBBk.",
    "..knBBBBBYYBBBk.",
    "..knBBBBYYBBBBk.",
    "..knBBBBYYBBBBk.",
    "..knBBBBBBBBBBk.",
    "..knBBBBYYBBBBk.",
    "..knBBBBBBBBBBk.",
    "..knkkkkkkkkkkk.",
    "..knWWWWWWWWWWk.",
    "...kkkkkkkkkkkk.",
    "................",
]

# Component 2: the console unpacker, a console window with a prompt over a box being opened.
CONSOLE_16 = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "knnnnnnnnnnnnnk.",
    "knnnnnnnnnsksk..",
    "kkkkkkkkkkkkkkk.",
    "kkkkkkkkkkkkkkk.",
    "kkWkkkkkkkkkkkk.",
    "kkkWkkkkkkkkkkk.",
    "kkkkWkkkkkkkkkk.",
    "kkkWkkkkkkkkkkk.",
    "kkWkkkWWWkkkkkk.",
    "kkkkkkkkkkkkkkk.",
    "kkkkkkkkkkkkkkk.",
    "kkkkkkkkkkkkkkk.",
    "kkkkkkkkkkkkkkk.",
    "................",
]

# The fixed drive of the drive list: a flat grey drive with a green light, 16 x 15.
FIXED_DRIVE = [
    "................",
    "................",
    "................",
    "................",
    "....kkkkkkkkkkk.",
    "...kWWWWWWWWWsk.",
    "..kWsssssssssdk.",
    ".kkkkkkkkkkkkdk.",
    ".kWWWWWWWWWWWkk.",
    ".kWsssssssGGdk..",
    ".kWssssssssssk..",
    ".kdddddddddddk..",
    ".kkkkkkkkkkkkk..",
    "................",
    "................",
]


def component_icons():
    """48 x 16, three 16 x 16 icons side by side on fuchsia: archiver, help, console unpacker."""
    canvas = Canvas(48, 16, FUCHSIA)
    canvas.stamp(0, 0, EMBLEM_16)
    canvas.stamp(16, 0, HELP_16)
    canvas.stamp(32, 0, CONSOLE_16)
    return canvas


def fixed_drive():
    canvas = Canvas(16, 15, FUCHSIA)
    canvas.stamp(0, 0, FIXED_DRIVE)
    return canvas


def application_icon_images():
    """The application icon at 32 and 16 pixels, and at 48 and 24 for windows at 150 % scaling,
    on fuchsia (the see-through colour)."""
    large = Canvas(32, 32, FUCHSIA)
    draw_emblem(large, 0, 0, 1)
    small = Canvas(16, 16, FUCHSIA)
    small.stamp(0, 0, EMBLEM_16)
    extra_large = Canvas(48, 48, FUCHSIA)
    draw_emblem(extra_large, 0, 0, 1.5)
    medium = Canvas(24, 24, FUCHSIA)
    draw_emblem(medium, 0, 0, 0.75)
    return [large, small, extra_large, medium]


def _draw_sheet(canvas, left, top, width, height, fold):
    """A white sheet with its top-right corner folded over by `fold` pixels, outlined in black."""
    outline = [(left, top), (left + width - fold, top), (left + width, top + fold),
               (left + width, top + height), (left, top + height)]
    canvas.polygon([(x + 0.5, y + 0.5) for (x, y) in outline], WHITE)
    # The folded-over corner, then the outline around everything.
    corner_x, corner_y = left + width - fold, top
    canvas.polygon([(corner_x, corner_y), (corner_x, corner_y + fold), (corner_x + fold, corner_y + fold)], SILVER)
    for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
        canvas.line(round(x0), round(y0), round(x1), round(y1), BLACK)
    canvas.line(corner_x, corner_y, corner_x, corner_y + fold, BLACK)
    canvas.line(corner_x, corner_y + fold, corner_x + fold, corner_y + fold, BLACK)


DOCUMENT_16 = [
    "..kkkkkkkk......",
    "..kWWWWWWksk....",
    "..kWWWWWWkssk...",
    "..kWddddWkkkkk..",
    "..kWWWWWWWWWWk..",
    "..kWdddddddWWk..",
    "..kWWWWWWWWWWk..",
    "kkkkkkkkWWWWWk..",
    "kBBBBBBkkWWWWk..",
    "kBWBBWBknkWWWk..",
    "kBWBBWBknkWWWk..",
    "kBBWWBBknkWWWk..",
    "kBBWWBBknkWWWk..",
    "kBBBBBBkkkkkkk..",
    "kkkkkkkk........",
    "................",
]


def archive_icon_images():
    """The icon of the archive file types: a sheet with the emblem, at 32 and 16 pixels."""
    large = Canvas(32, 32, FUCHSIA)
    _draw_sheet(large, 8, 0, 21, 31, 7)
    for row in range(14, 28, 3):
        large.line(12, row, 25, row, GREY)
    large.stamp(0, 15, EMBLEM_16)
    small = Canvas(16, 16, FUCHSIA)
    small.stamp(0, 0, DOCUMENT_16)
    return [large, small]


# --- The start-up clip: a magnifier circling over a computer. ---

CLIP_WIDTH, CLIP_HEIGHT = 48, 45
CLIP_FRAMES = 8
CLIP_MICROSECONDS_PER_FRAME = 125_000

# The clip has 8-bit pixels, so it adds two colours of its own for the computer's case. Its
# background is silver and nothing else in it is: an animation control that draws clips
# transparently takes the colour of the first pixel as the background and replaces it wherever
# it occurs.
CASE, CASE_SHADOW = 16, 17
CLIP_PALETTE = PALETTE + [(214, 210, 196), (150, 146, 132)]

# What the magnifier's glass does to the colours below it.
LENS_BRIGHTER = {NAVY: BLUE, BLUE: CYAN, TEAL: CYAN, SILVER: WHITE, GREY: CASE, BLACK: GREY,
                 CYAN: WHITE, OLIVE: YELLOW, CASE: WHITE, CASE_SHADOW: CASE}


def _draw_computer(canvas):
    # Monitor: raised case, dark screen with lines of "files".
    canvas.rect(8, 4, 30, 24, CASE)
    canvas.line(8, 4, 37, 4, WHITE)
    canvas.line(8, 4, 8, 27, WHITE)
    canvas.line(37, 5, 37, 27, CASE_SHADOW)
    canvas.line(9, 27, 37, 27, CASE_SHADOW)
    canvas.frame(7, 3, 32, 26, BLACK)
    canvas.rect(11, 7, 24, 17, NAVY)
    canvas.frame(11, 7, 24, 17, GREY)
    for i, length in enumerate([14, 9, 17, 6, 12]):
        canvas.line(13, 9 + i * 3, 13 + length, 9 + i * 3, TEAL)
    canvas.put(33, 25, YELLOW)
    # Stand and system unit.
    canvas.rect(19, 29, 10, 2, CASE_SHADOW)
    canvas.frame(18, 28, 12, 3, BLACK)
    canvas.rect(4, 32, 40, 9, CASE)
    canvas.line(4, 32, 43, 32, WHITE)
    canvas.line(4, 32, 4, 40, WHITE)
    canvas.line(5, 40, 43, 40, CASE_SHADOW)
    canvas.frame(3, 31, 42, 11, BLACK)
    canvas.rect(8, 35, 12, 2, CASE_SHADOW)
    canvas.line(8, 37, 19, 37, WHITE)
    canvas.put(39, 35, LIME)
    canvas.put(36, 35, YELLOW)


def clip_frame(index):
    """Frame `index` of the clip: the computer, and the magnifier one eighth further round."""
    canvas = Canvas(CLIP_WIDTH, CLIP_HEIGHT, SILVER)
    _draw_computer(canvas)
    angle = 2 * math.pi * index / CLIP_FRAMES
    cx = 21 + 8 * math.cos(angle)
    cy = 16 + 5 * math.sin(angle)
    radius = 7
    canvas.recolour(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= (radius - 1) ** 2, LENS_BRIGHTER)
    canvas.ring(cx, cy, radius + 0.5, radius - 1.2, BLACK)
    # Handle, down and to the right.
    start_x, start_y = round(cx + radius * 0.7), round(cy + radius * 0.7)
    for step in range(8):
        x, y = start_x + step, start_y + step
        canvas.put(x, y, MAROON)
        canvas.put(x + 1, y, OLIVE)
        canvas.put(x, y + 1, BLACK)
        canvas.put(x + 2, y + 1, BLACK)
    # A glint on the glass.
    canvas.put(round(cx - 3), round(cy - 3), WHITE)
    canvas.put(round(cx - 2), round(cy - 4), WHITE)
    return canvas


def clip_frames():
    return [clip_frame(i) for i in range(CLIP_FRAMES)]


# --- The side picture of the welcome page, 120 x 236. ---

def welcome_picture():
    canvas = Canvas(120, 236, NAVY)
    # Night-blue sky that brightens towards the bottom.
    canvas.dither(0, 0, 120, 236, NAVY, BLUE, lambda x, y: min(1.0, y / 260))
    # Name of the product, with a shadow.
    canvas.text(13, 21, "VELLAMIX", BLACK, 2, 2)
    canvas.text(12, 20, "VELLAMIX", WHITE, 2, 2)
    canvas.text(47, 42, "1.0", CYAN, 1, 1)
    # Sheets of paper dropping into the box.
    for (x, y, tilt) in [(22, 74, -0.35), (62, 64, 0.3), (40, 100, 0.1)]:
        _tilted_sheet(canvas, x, y, 24, 30, tilt)
    draw_emblem(canvas, 12, 118, 3)
    # Ground line.
    canvas.line(0, 214, 119, 214, TEAL)
    canvas.line(0, 215, 119, 215, BLACK)
    return canvas


def _tilted_sheet(canvas, left, top, width, height, tilt):
    cx, cy = left + width / 2, top + height / 2
    cos, sin = math.cos(tilt), math.sin(tilt)

    def turn(x, y):
        return (cx + (x - cx) * cos - (y - cy) * sin, cy + (x - cx) * sin + (y - cy) * cos)

    corners = [turn(left, top), turn(left + width, top), turn(left + width, top + height),
               turn(left, top + height)]
    canvas.polygon(corners, WHITE)
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        canvas.line(round(x0), round(y0), round(x1), round(y1), BLACK)
    for row in range(6, height - 4, 4):
        (x0, y0), (x1, y1) = turn(left + 4, top + row), turn(left + width - 4, top + row)
        canvas.line(round(x0), round(y0), round(x1), round(y1), GREY)


# --- The archiver window's toolbar: seven 16 x 16 pictures side by side, on fuchsia. ---

# Create: a new archive, the emblem with a yellow spark at its corner.
CREATE_16 = [
    "............Y...",
    ".....kkkkkkYYY..",
    "....kCCCCCCCYk..",
    "...kCCCCCCCCkk..",
    "..kCCCCCCCCknk..",
    ".kkkkkkkkkknnk..",
    ".kBBBBBBBBknnk..",
    ".kBWWBBWWBknnk..",
    ".kBWWBBWWBknnk..",
    ".kBBWWWWBBknnk..",
    ".kBBWWWWBBknnk..",
    ".kBBBWWBBBknk...",
    ".kBBBWWBBBkk....",
    ".kBBBBBBBBk.....",
    ".kkkkkkkkkk.....",
    "................",
]

# Open: a yellow folder opening.
OPEN_16 = [
    "................",
    "................",
    ".kkkk...........",
    "kYWYYk..........",
    "kWYYYYkkkkkkk...",
    "kYYYYYYYYYYYk...",
    "kYYYkkkkkkkkkkkk",
    "kYYkoooooooooook",
    "kYkoooooooooook.",
    "kYkooooooooooko.",
    "kkoooooooooook..",
    "kkooooooooooko..",
    "kkkkkkkkkkkkk...",
    "................",
    "................",
    "................",
]

# Add files: a sheet with a green plus.
ADD_FILES_16 = [
    "..kkkkkkk.......",
    "..kWWWWWkk......",
    "..kWddddWkk.....",
    "..kWWWWWWkkk....",
    "..kWdddddWWk....",
    "..kWWWWWWWWk....",
    "..kWddddkkkk....",
    "..kWWWWWkGGk....",
    "..kWdddkkGGkkk..",
    "..kWWWWkGGGGGGk.",
    "..kWdddkGGGGGGk.",
    "..kWWWWkkkGGkkk.",
    "..kkkkkkkkGGk...",
    ".........kkkk...",
    "................",
    "................",
]

# Add a folder: a yellow folder with a green plus.
ADD_FOLDER_16 = [
    "................",
    "................",
    ".kkkk...........",
    "kYWYYk..........",
    "kWYYYYkkkkkkk...",
    "kYYYYYYYYYYYk...",
    "kYYYYYYYYkkkk...",
    "kYYYYYYYYkGGk...",
    "kYYYYYYkkkGGkkk.",
    "kYYYYYYkGGGGGGk.",
    "kYYYYYYkGGGGGGk.",
    "kYYYYYYkkkGGkkk.",
    "kkkkkkkkkkGGk...",
    ".........kkkk...",
    "................",
    "................",
]

# Extract: the emblem's box with a red arrow coming out of it.
EXTRACT_16 = [
    "..........kkk...",
    ".........kRRRk..",
    "........kRRRRRk.",
    ".......kRRRRRRRk",
    ".......kkkRRRkkk",
    "..kkkkkkkkRRRk..",
    ".kCCCCCCCkRRRk..",
    "kkkkkkkkkkkkkk..",
    "kBBBBBBBBBBknnk.",
    "kBWWBBBBWWBknnk.",
    "kBBWWBBWWBBknnk.",
    "kBBBWWWWBBBknnk.",
    "kBBBBWWBBBBknk..",
    "kBBBBBBBBBBkk...",
    "kkkkkkkkkkkk....",
    "................",
]

# Test: a green check mark over a sheet.
TEST_16 = [
    "..kkkkkkkkk.....",
    "..kWWWWWWWkk....",
    "..kWddddWWkWk...",
    "..kWWWWWWWkkkk..",
    "..kWddddddWWk.kk",
    "..kWWWWWWWWWkkGk",
    "..kWddddddWkGGGk",
    "..kWWWWWWWkGGGk.",
    "..kkkkWWWkGGGk..",
    ".kGGk.kWkGGGkk..",
    ".kGGGkkkGGGkWk..",
    "..kGGGkGGGkWWk..",
    "...kGGGGGkWWWk..",
    "....kGGGkkkkkk..",
    ".....kkk........",
    "................",
]

# Delete: a red cross.
DELETE_16 = [
    "................",
    ".kkk.......kkk..",
    "kRRRk.....kRRRk.",
    "kRRRRk...kRRRRk.",
    ".kRRRRk.kRRRRk..",
    "..kRRRRkRRRRk...",
    "...kRRRRRRRk....",
    "....kRRRRRk.....",
    "...kRRRRRRRk....",
    "..kRRRRkRRRRk...",
    ".kRRRRk.kRRRRk..",
    "kRRRRk...kRRRRk.",
    "kRRRk.....kRRRk.",
    ".kkk.......kkk..",
    "................",
    "................",
]

# The pictures in the order of the toolbar's image indices.
TOOLBAR_PICTURES = [CREATE_16, OPEN_16, ADD_FILES_16, ADD_FOLDER_16, EXTRACT_16, TEST_16, DELETE_16]


def toolbar_buttons():
    """The toolbar's pictures side by side, 16 x 16 each, on fuchsia (the see-through colour)."""
    canvas = Canvas(16 * len(TOOLBAR_PICTURES), 16, FUCHSIA)
    for index, picture in enumerate(TOOLBAR_PICTURES):
        canvas.stamp(16 * index, 0, picture)
    return canvas
