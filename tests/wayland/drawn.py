#!/usr/bin/env python3
"""Says whether a compositor's picture shows the app's Home: a good part of it in the app's
light background and a button's worth in its tint, with text and a logo making many colours.
Usage: drawn.py PICTURE.png [--explain]; exit 0 when it does."""
import struct
import sys
import zlib

TINT = (20, 128, 106)
BACKGROUND = (242, 242, 247)


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("only 8-bit RGB and RGBA pictures")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + near) & 255
        rows.append(line)
        previous = line
    return [(row[i], row[i + 1], row[i + 2]) for row in rows for i in range(0, stride, step)]


def close(a, b, by):
    return all(abs(x - y) <= by for x, y in zip(a, b))


def main():
    shown = pixels(sys.argv[1])
    total = len(shown)
    tint = sum(1 for p in shown if close(p, TINT, 30)) / total
    ground = sum(1 for p in shown if close(p, BACKGROUND, 6)) / total
    colours = len(set(shown))
    ok = tint >= 0.01 and ground >= 0.2 and colours >= 50
    if "--explain" in sys.argv or not ok:
        print(f"tint {tint:.3f} (>= 0.01), background {ground:.3f} (>= 0.2), "
              f"colours {colours} (>= 50)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
