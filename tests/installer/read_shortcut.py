#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a Windows shortcut (.lnk) says, one line each: the working
folder, then the icon's file, from the shell link's string data.
   read_shortcut.py FILE.lnk"""

import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def strings(data):
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76  # the header
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & HAS_LINK_INFO:
        at += struct.unpack_from("<I", data, at)[0]
    found = {}
    for bit, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"),
                      (HAS_WORKING_DIR, "working"), (HAS_ARGUMENTS, "arguments"),
                      (HAS_ICON_LOCATION, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            at += 2
            size = count * 2 if flags & IS_UNICODE else count
            raw = data[at:at + size]
            found[name] = raw.decode("utf-16-le" if flags & IS_UNICODE else "cp1252")
            at += size
    return found


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as link:
        found = strings(link.read())
    print(found.get("working", ""))
    print(found.get("icon", ""))
