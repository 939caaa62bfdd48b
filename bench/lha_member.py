#!/usr/bin/env python3
"""Wraps the stored stream of the first entry of a Vellamix archive as a one-member LHA file, so
that other programs can expand the very same stream: a method-4 entry becomes an -lh5- member and
a method-2 entry an -lh1- member. The member header is level 0; its CRC-16 is that of the plain
data, which is given as a file of its own.

Usage: lha_member.py ARCHIVE.vma PLAIN_FILE OUT.lzh
"""

import struct
import sys

ARCHIVE_HEADER_SIZE = 800
ENTRY_RECORD_SIZE = 804
LHA_METHODS = {2: b"-lh1-", 4: b"-lh5-"}


def crc16(data):
    """The CRC-16 of LHA members: polynomial 0xA001 (reflected 0x8005), starting at 0."""
    table = []
    for n in range(256):
        c = n
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
        table.append(c)
    crc = 0
    for b in data:
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8)
    return crc


def lha_member(method, stored, plain, name=b"data"):
    """A level-0 member header, the stored stream and the archive's end byte."""
    fields = method + struct.pack("<IIIBBB", len(stored), len(plain), 0x5A2B6C3D, 0x20, 0, len(name))
    fields += name + struct.pack("<H", crc16(plain))
    header = bytes([len(fields), sum(fields) & 0xFF]) + fields
    return header + stored + b"\0"


def first_entry(archive):
    """(method number, stored bytes) of the archive's first entry."""
    record = archive[ARCHIVE_HEADER_SIZE:ARCHIVE_HEADER_SIZE + ENTRY_RECORD_SIZE]
    name_length, = struct.unpack_from("<h", record, 0)
    compressed_size, = struct.unpack_from("<i", record, 272)
    method = record[276]
    start = ARCHIVE_HEADER_SIZE + ENTRY_RECORD_SIZE + name_length
    return method, archive[start:start + compressed_size]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        method, stored = first_entry(f.read())
    if method not in LHA_METHODS:
        sys.exit(f"{sys.argv[1]}: the first entry has method {method}; only 2 and 4 have an LHA form")
    with open(sys.argv[2], "rb") as f:
        plain = f.read()
    with open(sys.argv[3], "wb") as f:
        f.write(lha_member(LHA_METHODS[method], stored, plain))


if __name__ == "__main__":
    main()
