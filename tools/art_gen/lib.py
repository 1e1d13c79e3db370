import os, math
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art')
OUT = os.path.join(ART, 'images')

def hx(c):
    c = c.lstrip('#'); return [int(c[i:i+2], 16) for i in (0, 2, 4)]
def tohex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in rgb)
def shade(c, f):
    """f<0 darkens toward deep violet ink, f>0 lightens toward warm white."""
    r = hx(c)
    if f < 0:
        ink = hx('#1d1840'); f = -f
        return tohex([a + (b - a) * f for a, b in zip(r, ink)])
    w = hx('#fffbea')
    return tohex([a + (b - a) * f for a, b in zip(r, w)])

def svg(w, h, body, defs=''):
    d = f'<defs>{defs}</defs>' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}\n{body}\n</svg>\n')

def lin(id, c1, c2, x1=0, y1=0, x2=0.35, y2=1):
    # light falls from the upper left: gradients run light top-left to darker bottom-right
    return (f'<linearGradient id="{id}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>')
def rad(id, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx; fy = cy if fy is None else fy
    s = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>'

def write(name, text, pivot=None, folder=OUT):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + '.svg'), 'w') as f: f.write(text)
    p = os.path.join(folder, name + '.pivot')
    if pivot is not None:
        with open(p, 'w') as f: f.write(f'{pivot[0]:.3f} {pivot[1]:.3f}\n')
    elif os.path.exists(p):
        os.remove(p)

def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n); r = ro if i % 2 == 0 else ri
        pts.append(f'{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}')
    return ' '.join(pts)

def sparkle(cx, cy, r, fill):
    # four-point twinkle built from curved arms
    k = r * 0.22
    return (f'<path d="M{cx},{cy-r} Q{cx+k},{cy-k} {cx+r},{cy} Q{cx+k},{cy+k} {cx},{cy+r} '
            f'Q{cx-k},{cy+k} {cx-r},{cy} Q{cx-k},{cy-k} {cx},{cy-r}Z" fill="{fill}"/>')
INK = '#1d1840'
