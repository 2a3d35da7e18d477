#!/usr/bin/env python3
"""The --trace-frames job done with Python and PIL, to time beside it as a whole
process: the walk's frames drawn from scratch one by one and each saved as a
16-colour PNG, the walk taken from graphroute's own JSON (--trace --json).
With --picture, the --picture job: the graph's picture (every edge red, the
discs white) drawn and saved once.

    pil_frames.py VERTEX_COUNT EDGES WALK_JSON OUT_DIR
    pil_frames.py --picture VERTEX_COUNT EDGES OUT.png
"""
import json
import math
import sys

from PIL import Image, ImageDraw

VGA = [0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
       0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA,
       0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
       0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF]
CYAN, BLUE, RED, LIGHT_CYAN, YELLOW, GREY, WHITE = 3, 1, 4, 11, 14, 8, 15

picture_only = sys.argv[1] == "--picture"
arguments = sys.argv[2:] if picture_only else sys.argv[1:]
n = int(arguments[0])
edges = set()
with open(arguments[1]) as f:
    for line in f:
        u, v = map(int, line.split())
        edges.add((min(u, v), max(u, v)))

cx, cy = 319, 239
r = cy - 20
points = [None]
phi = 0.0
for v in range(1, n + 1):
    points.append((cx + round(math.cos(phi) * r * 1.4), cy + round(math.sin(phi) * r)))
    phi += 2 * math.pi / n


def draw_frame(remaining, route, current, counter, route_picture):
    image = Image.new("P", (640, 480), CYAN)
    image.putpalette(VGA)
    draw = ImageDraw.Draw(image)
    on_route = set(zip(route, route[1:]))
    on_route |= {(b, a) for a, b in on_route}
    if route_picture:
        for a, b in sorted(on_route):
            draw.line([points[a], points[b]], fill=RED)
    else:
        for a, b in sorted(edges):
            if (a, b) in remaining:
                draw.line([points[a], points[b]], fill=BLUE)
        for a, b in sorted(edges):
            if (a, b) not in remaining and (a, b) not in on_route:
                draw.line([points[a], points[b]], fill=LIGHT_CYAN)
        for a, b in sorted(edges):
            if (a, b) in on_route:
                draw.line([points[a], points[b]], fill=RED)
    left = {v for e in remaining for v in e}
    for v in range(1, n + 1):
        disc, label = WHITE, RED
        if not route_picture and v == current:
            disc = YELLOW
        elif not route_picture and v not in route and v not in left:
            disc, label = GREY, WHITE
        x, y = points[v]
        draw.ellipse([x - 10, y - 10, x + 10, y + 10], fill=disc, outline=disc)
        draw.text((x, y), str(v), fill=label, anchor="mm")
    if counter:
        draw.text((4, 4), counter, fill=BLUE)
    return image


if picture_only:
    # The route picture's drawing with every edge on the route.
    image = Image.new("P", (640, 480), CYAN)
    image.putpalette(VGA)
    draw = ImageDraw.Draw(image)
    for a, b in sorted(edges):
        draw.line([points[a], points[b]], fill=RED)
    for v in range(1, n + 1):
        x, y = points[v]
        draw.ellipse([x - 10, y - 10, x + 10, y + 10], fill=WHITE, outline=WHITE)
        draw.text((x, y), str(v), fill=RED, anchor="mm")
    image.save(arguments[2])
    sys.exit(0)

walk = json.load(open(arguments[2]))
out = arguments[3]
remaining = set(edges)
route = [walk["start"]]
steps = walk["steps"]
frame = 0
for taken in range(len(steps) + 1):
    if taken > 0:
        kind, a, b = steps[taken - 1]
        if kind == "forward":
            remaining.discard((min(a, b), max(a, b)))
            route.append(b)
        else:
            route.pop()
    frame += 1
    draw_frame(remaining, route, route[-1], f"{taken}/{len(steps)}", False).save(
        f"{out}/step-{frame:04d}.png")
final = route if walk["found"] else route[:1]
frame += 1
draw_frame(set(), final, None, None, True).save(f"{out}/step-{frame:04d}.png")
