"""Writes the picture resources of the setup and of the archiver window into one folder:

  component_icons.bmp   48 x 16, 16 colours: archiver, help and console-unpacker icons on fuchsia
  fixed_drive.bmp       16 x 15, 16 colours: the fixed-drive icon on fuchsia
  welcome_picture.bmp   120 x 236, 16 colours: the side picture of the welcome page
  vellamix.ico          the application icon, 32 x 32 and 16 x 16 (and 48 x 48 and 24 x 24 for 150 %)
  archive.ico           the icon of the archive file types, 32 x 32 and 16 x 16
  startup.avi           48 x 45, the looping start-up clip
  toolbar_buttons.bmp   112 x 16, 16 colours: the archiver window's seven toolbar pictures on fuchsia

Usage: make_pictures.py OUTPUT_FOLDER [--frames]   (--frames also writes each clip frame as a .bmp)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artwork  # noqa: E402
import picture_files  # noqa: E402
from canvas import FUCHSIA  # noqa: E402


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        'component_icons.bmp': picture_files.bitmap_16_colours(artwork.component_icons()),
        'fixed_drive.bmp': picture_files.bitmap_16_colours(artwork.fixed_drive()),
        'welcome_picture.bmp': picture_files.bitmap_16_colours(artwork.welcome_picture()),
        'vellamix.ico': picture_files.icon_16_colours(artwork.application_icon_images(), FUCHSIA),
        'archive.ico': picture_files.icon_16_colours(artwork.archive_icon_images(), FUCHSIA),
        'toolbar_buttons.bmp': picture_files.bitmap_16_colours(artwork.toolbar_buttons()),
        'startup.avi': picture_files.video_clip(artwork.clip_frames(),
                                                artwork.CLIP_MICROSECONDS_PER_FRAME,
                                                artwork.CLIP_PALETTE),
    }
    if '--frames' in argv:
        for i, frame in enumerate(artwork.clip_frames()):
            files['clip_frame_%d.bmp' % i] = picture_files.bitmap_8_bits(frame, artwork.CLIP_PALETTE)
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main(sys.argv)
