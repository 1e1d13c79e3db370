import sys, os, re
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from preview import frog
from frog import NORMAL, SPECIAL
from lib import ART
def size(p):
    s = open(p).read(400)
    return int(re.search(r'width="(\d+)"', s).group(1)), int(re.search(r'height="(\d+)"', s).group(1))
names = sorted(f[:-4] for f in os.listdir(ART + '/images') if f.endswith('.svg'))
# wide strips get half a row each; tall full-screen cards (the house ad) stay a grid cell
def is_wide(n):
    w, h = size(f'{ART}/images/{n}.svg')
    return w >= 700 and w >= h
wide = [n for n in names if is_wide(n)]
parts = [n for n in names if n.startswith('frog_') and n[5:7].isdigit() and n not in wide]
rest = [n for n in names if n not in wide and n not in parts]
W, cell, cols = 1200, 120, 10
out, y = '', 10
# assembled frogs, every skin, cycling the faces
fs = ['idle', 'stanby', 'jump', 'bounce', 'die']
for i, s in enumerate(NORMAL + SPECIAL):
    out += frog(s['id'], fs[i % 5], 10 + (i % 14) * 84, y + (i // 14) * 92, 0.8)
y += 2 * 92 + 20
def place(n, x, y, bw, bh):
    w, h = size(f'{ART}/images/{n}.svg')
    k = min(bw / w, bh / h, 1.0)
    return (f'<rect x="{x}" y="{y}" width="{bw}" height="{bh}" rx="8" fill="#ffffff" opacity="0.06"/>'
            f'<image xlink:href="images/{n}.svg" x="{x + (bw - w * k) / 2:.1f}" y="{y + (bh - h * k) / 2:.1f}" width="{w * k:.1f}" height="{h * k:.1f}"/>')
for i, n in enumerate(rest):
    out += place(n, 10 + (i % cols) * cell, y + (i // cols) * cell, cell - 8, cell - 8)
y += ((len(rest) + cols - 1) // cols) * cell + 10
# wide pieces two to a row at half size
half = (W - 30) // 2
for i in range(0, len(wide), 2):
    row = wide[i:i + 2]; hh = 0
    for j, n in enumerate(row):
        w, h = size(f'{ART}/images/{n}.svg'); bh = h * half / w
        out += place(n, 10 + j * (half + 10), y, half, bh); hh = max(hh, bh)
    y += hh + 10
# one skin's loose parts, to show the pieces
for i, n in enumerate(p for p in parts if p.startswith('frog_00_') or p.startswith('frog_100_') or p.startswith('frog_face')):
    out += place(n, 10 + (i % cols) * cell, y + (i // cols) * cell, cell - 8, cell - 8)
y += cell + 10
H = int(y)
sheet = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
         f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2a2466"/><stop offset="1" stop-color="#3b3f86"/></linearGradient></defs>'
         f'<rect width="{W}" height="{H}" fill="url(#sky)"/>{out}</svg>\n')
open(ART + '/contact_sheet.svg', 'w').write(sheet)
print(len(names), 'sprites', H)
