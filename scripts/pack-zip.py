#!/usr/bin/env python3
"""Packs files into a zip that is the same bytes on every run.

    scripts/pack-zip.py OUT.zip EPOCH FILE...

The entries are the files' names, in the order given, deflated, each with
the time EPOCH (seconds since 1970, UTC) and nothing of this machine (no
owner, permissions or extra fields). Every name is stored as UTF-8 with the
format's UTF-8 flag and the archive says it was made on Windows (NTFS), so
that 説明書.txt unpacks under its name with Windows' own unzip and others.
"""

import os
import struct
import sys
import time
import zlib

UTF8_NAMES = 0x0800    # general-purpose flag bit 11
DEFLATED = 8
NEEDS = 20             # version 2.0: deflate
MADE_BY = 11 << 8 | 20  # NTFS, version 2.0
ARCHIVE = 0x20         # the DOS attribute of a freshly written file


def dos_time(epoch):
    t = time.gmtime(max(epoch, 315532800))  # a zip's times start in 1980
    return (t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec // 2,
            (t.tm_year - 1980) << 9 | t.tm_mon << 5 | t.tm_mday)


def deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: pack-zip.py OUT.zip EPOCH FILE...")
    target, epoch, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    clock, date = dos_time(epoch)
    body, directory = bytearray(), bytearray()
    for path in files:
        name = os.path.basename(path).encode("utf-8")
        with open(path, "rb") as f:
            data = f.read()
        packed = deflate(data)
        common = struct.pack("<HHHHHIIIHH", NEEDS, UTF8_NAMES, DEFLATED, clock, date,
                             zlib.crc32(data), len(packed), len(data), len(name), 0)
        directory += struct.pack("<IH", 0x02014B50, MADE_BY) + common
        directory += struct.pack("<HHHII", 0, 0, 0, ARCHIVE, len(body)) + name
        body += struct.pack("<I", 0x04034B50) + common + name + packed
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(files), len(files), len(directory),
                      len(body), 0)
    with open(target + ".part", "wb") as f:
        f.write(body + directory + end)
    os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
