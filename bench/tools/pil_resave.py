#!/usr/bin/env python3
"""The bytes PIL's PNG files take for the same pictures: each file read and
saved again with PIL's defaults, in memory; prints the total.

    pil_resave.py FILE...
"""
import io
import sys

from PIL import Image

total = 0
for path in sys.argv[1:]:
    with Image.open(path) as image:
        image.load()
        out = io.BytesIO()
        image.save(out, "PNG")
        total += len(out.getvalue())
print(total)
