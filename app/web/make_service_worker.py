#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's service worker and its list of files.

    make_service_worker.py TEMPLATE SITE OUTPUT LIST FILE...

Each FILE is a path inside the folder SITE. The worker precaches them all,
under a cache named after the site's version: the first 16 hexadecimal
digits of the SHA-256 of the files' names and contents, so that any change
of any file makes a new version. LIST gets the files, one a line, with the
worker itself, for packaging. Each is rewritten only when it changes.
"""

import hashlib
import json
import os
import sys


def main(template, site, output, listing, files):
    files = sorted(set(files))
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode("utf-8") + b"\0")
        with open(os.path.join(site, name), "rb") as content:
            digest.update(hashlib.sha256(content.read()).digest())
    version = digest.hexdigest()[:16]
    with open(template, encoding="utf-8") as source:
        text = source.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(files))
    write_if_changed(output, text)
    write_if_changed(listing, "\n".join(files + [os.path.basename(output)]) + "\n")


def write_if_changed(path, text):
    # An unchanged file keeps its time, so that nothing is rebuilt for it.
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as new:
        new.write(text)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit("usage: make_service_worker.py TEMPLATE SITE OUTPUT LIST FILE...")
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:])
