#!/usr/bin/env bash
# End-to-end check of the window, the GPU renderer and screenshots: runs the
# Showcase scene under a virtual display for 120 frames, saves the last frame
# and checks it looks like a picture (many distinct colours, sky at the top,
# ground at the bottom) rather than a blank or single-colour buffer.
#
# usage: tools/e2e-showcase.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
out="${2:-$(mktemp -d)}"
program="$build/wallbow"
[[ -x "$program" ]] || { echo "e2e: no program at $program (build first)" >&2; exit 2; }
mkdir -p "$out"
shot="$out/out.png"
rm -f "$shot"

# Data goes to a scratch folder, never to the user's.
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$program" --scene Showcase --frames 120 --screenshot "$shot" --data-dir "$out/data" 2>&1 | tee "$out/run.log"

[[ -s "$shot" ]] || { echo "e2e: no screenshot written" >&2; exit 1; }

python3 - "$shot" <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, w = 8, b'', 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and ctype in (2, 6), 'expects 8-bit RGB or RGBA'
            bpp = 4 if ctype == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + n
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows

w, h, bpp, rows = read_png(sys.argv[1])
pixel = lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
colours = {pixel(x, y) for y in range(0, h, 4) for x in range(0, w, 4)}
top, bottom = pixel(w // 2, 4), pixel(w // 2, h - 4)
print(f'e2e: {w}x{h}, {len(colours)} distinct colours (sampled), top {top}, bottom {bottom}')
ok = len(colours) >= 200 and top[2] > top[0] and top != bottom
if not ok:
    print('e2e: the screenshot looks blank or broken', file=sys.stderr)
    sys.exit(1)
PY
echo "e2e: ok, screenshot at $shot"
