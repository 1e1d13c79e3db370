from lib import *
import random

def ridge(w, base, amps, seed):
    """A skyline y(x) built only from whole periods across the width, so the layer tiles sideways."""
    rnd = random.Random(seed)
    waves = [(a, k, rnd.uniform(0, 2 * math.pi)) for k, a in amps]
    pts = []
    for x in range(0, w + 1, 10):
        y = base + sum(a * math.sin(2 * math.pi * k * x / w + p) for a, k, p in waves)
        pts.append((x, y))
    return pts

def layer(w, h, pts, fill):
    d = f'M0,{h} ' + ' '.join(f'L{x},{y:.1f}' for x, y in pts) + f' L{w},{h}Z'
    return f'<path d="{d}" fill="{fill}"/>'

def bg_far():
    w, h = 1080, 700
    pts = ridge(w, 300, [(1, 60), (2, 40), (5, 18), (11, 6)], 3)
    b = layer(w, h, pts, 'url(#g)')
    b += ''.join('<path d="M' + ' L'.join(f'{x},{y + i * 80 + 20:.1f}' for x, y in pts) + f'" stroke="#6a5ab0" stroke-opacity="{0.25 - i * 0.06:.2f}" stroke-width="6" fill="none"/>' for i in range(3))
    return svg(w, h, b, lin('g', '#4a3f94', '#241f5a', 0, 0, 0, 1))

def bg_mid():
    w, h = 1080, 500
    pts = ridge(w, 200, [(1, 30), (3, 45), (7, 14)], 11)
    b = layer(w, h, pts, 'url(#g)')
    rnd = random.Random(5)
    # rounded tree tops along the ridge; keep them clear of the seam
    for x in range(60, 1040, 90):
        y = min(p[1] for p in pts if abs(p[0] - x) < 30) + 10
        r = rnd.uniform(26, 40)
        b += f'<circle cx="{x}" cy="{y:.0f}" r="{r:.0f}" fill="#33408a"/><path d="M{x - r * 0.7:.0f},{y - r * 0.2:.0f} A{r * 0.75:.0f},{r * 0.75:.0f} 0 0 1 {x + r * 0.1:.0f},{y - r * 0.72:.0f}" stroke="#5a68b8" stroke-opacity="0.6" stroke-width="5" fill="none" stroke-linecap="round"/>'
    return svg(w, h, b, lin('g', '#34408a', '#1c2358', 0, 0, 0, 1))

def bg_near():
    w, h = 1080, 360
    pts = ridge(w, 140, [(2, 25), (4, 18), (9, 8)], 21)
    b = layer(w, h, pts, 'url(#g)')
    for x in range(30, 1080, 120):
        y = min(p[1] for p in pts if abs(p[0] - x) < 20) + 4
        b += (f'<path d="M{x},{y:.0f} q-6,-40 -18,-60 M{x},{y:.0f} q4,-50 16,-70 M{x},{y:.0f} q10,-30 30,-40" stroke="#1f4a5a" stroke-width="6" fill="none" stroke-linecap="round"/>'
              f'<ellipse cx="{x + 16}" cy="{y - 70:.0f}" rx="5" ry="12" fill="#2a6a6a"/>')
    return svg(w, h, b, lin('g', '#1f4f6a', '#0f1f3a', 0, 0, 0, 1))

# plants are drawn in light neutrals with soft value steps so code can tint them per look
def plant_a():
    b = ''
    for x, hgt, bend in ((40, 280, -20), (62, 240, 18), (84, 200, -10)):
        b += f'<path d="M{x},300 C{x + bend},{300 - hgt * 0.5} {x - bend},{300 - hgt * 0.8} {x + bend * 0.5},{300 - hgt}" stroke="#d8dce8" stroke-width="9" fill="none" stroke-linecap="round"/>'
        for t in (0.45, 0.65, 0.85):
            y = 300 - hgt * t
            b += f'<ellipse cx="{x + bend * 0.2:.0f}" cy="{y:.0f}" rx="14" ry="6" fill="#eef0f6" stroke="#b8bccc" stroke-width="2" transform="rotate({-30 if t != 0.65 else 30} {x + bend * 0.2:.0f} {y:.0f})"/>'
    return svg(120, 300, b)

def plant_b():
    b = ''
    for a in range(-70, 71, 28):
        r = math.radians(a - 90)
        x2, y2 = 100 + 90 * math.cos(r), 196 + 150 * math.sin(r) * 0.9
        b += f'<path d="M100,196 Q{100 + 30 * math.cos(r):.0f},{120:.0f} {x2:.0f},{y2:.0f}" stroke="#c8ccd8" stroke-width="5" fill="none" stroke-linecap="round"/>'
        for t in (0.4, 0.6, 0.8):
            px, py = 100 + (x2 - 100) * t, 196 + (y2 - 196) * t
            b += f'<ellipse cx="{px:.0f}" cy="{py:.0f}" rx="11" ry="5" fill="#f0f2f8" stroke="#b8bccc" stroke-width="1.5" transform="rotate({a} {px:.0f} {py:.0f})"/>'
    return svg(200, 200, b)

def plant_c():
    b = '<path d="M80,160 L80,96" stroke="#c8ccd8" stroke-width="7" stroke-linecap="round"/>'
    for a in range(0, 360, 45):
        b += f'<ellipse cx="80" cy="52" rx="20" ry="40" fill="#f4f5fa" stroke="#b8bccc" stroke-width="2" transform="rotate({a} 80 72) translate(0,-10)"/>'
    b += '<circle cx="80" cy="72" r="20" fill="#ffffff" stroke="#b8bccc" stroke-width="2"/>'
    b += ''.join(f'<circle cx="{80 + 10 * math.cos(math.radians(a)):.0f}" cy="{72 + 10 * math.sin(math.radians(a)):.0f}" r="3" fill="#d8dce8"/>' for a in range(0, 360, 60))
    return svg(160, 160, b)

def bg_moon():
    b = ('<circle cx="60" cy="60" r="56" fill="url(#h)"/><circle cx="60" cy="60" r="36" fill="url(#m)"/>'
         '<circle cx="50" cy="52" r="7" fill="#f2c84a" opacity="0.5"/><circle cx="70" cy="70" r="5" fill="#f2c84a" opacity="0.5"/>')
    return svg(120, 120, b, rad('m', [(0, '#fff6c8', 1), (1, '#ffd54a', 1)], 0.4, 0.38, 0.6)
               + rad('h', [(0, '#fff3b0', 0.5), (0.6, '#fff3b0', 0.2), (1, '#fff3b0', 0)]))

def cloud_band():
    # rows of round puffs fading downward; puffs near an edge are repeated one width over so the band tiles
    w, h = 1080, 200
    rnd = random.Random(4)
    def row(y0, rmin, rmax, step, fill, op):
        out = ''
        for x in range(0, w, step):
            r = rnd.uniform(rmin, rmax); y = y0 + rnd.uniform(-10, 10)
            for dx in (-w, 0, w):
                if -rmax < x + dx < w + rmax:
                    out += f'<circle cx="{x + dx}" cy="{y:.0f}" r="{r:.0f}"/>'
        return f'<g fill="{fill}" opacity="{op}">{out}<rect x="0" y="{y0}" width="{w}" height="{h - y0}"/></g>'
    b = f'<g mask="url(#fade)">{row(80, 30, 52, 60, "#b8b0e8", 0.5)}{row(118, 26, 40, 54, "#f2eeff", 0.65)}</g>'
    defs = ('<linearGradient id="fg" x1="0" y1="0" x2="0" y2="1"><stop offset="0.45" stop-color="#ffffff"/><stop offset="1" stop-color="#000000"/></linearGradient>'
            f'<mask id="fade" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}"><rect width="{w}" height="{h}" fill="url(#fg)"/></mask>')
    return svg(w, h, b, defs)

FISH = [('#ffb07a', '#ff8f70', 'round'), ('#9fe0f0', '#5ab0d0', 'long'), ('#ffc2dc', '#e87aa8', 'tall'), ('#ffe27a', '#e8b030', 'puff')]
def fish(i):
    c, d, kind = FISH[i]
    o = shade(d, -0.4)
    if kind == 'round':
        bodyd = 'M14,25 C14,10 36,6 50,12 C58,16 62,22 62,25 C62,30 56,36 48,40 C34,44 14,40 14,25Z'
    elif kind == 'long':
        bodyd = 'M12,25 C16,16 40,12 60,18 C66,20 68,24 68,25 C68,28 64,32 58,33 C40,38 16,34 12,25Z'
    elif kind == 'tall':
        bodyd = 'M16,25 C18,6 40,2 52,12 C60,18 62,22 62,25 C62,30 58,38 50,42 C38,48 18,44 16,25Z'
    else:
        bodyd = 'M16,25 C16,8 56,8 60,25 C56,42 16,42 16,25Z'
    b = (f'<path d="M18,25 L2,12 Q6,25 2,38Z" fill="{d}" stroke="{o}" stroke-width="2" stroke-linejoin="round"/>'
         f'<path d="{bodyd}" fill="url(#g)" stroke="{o}" stroke-width="2"/>'
         f'<path d="M34,12 Q40,4 46,12" fill="{d}" stroke="{o}" stroke-width="1.5"/>'
         f'<circle cx="50" cy="22" r="4.5" fill="#ffffff" stroke="{o}" stroke-width="1.2"/><circle cx="51" cy="22" r="2.4" fill="{INK}"/>'
         f'<path d="M30,20 Q34,26 30,32" stroke="{o}" stroke-opacity="0.5" stroke-width="2" fill="none"/>')
    if kind == 'puff':
        b += ''.join(f'<path d="M{x},{y} l{dx},{dy}" stroke="{o}" stroke-width="2" stroke-linecap="round"/>' for x, y, dx, dy in ((28, 12, -2, -5), (40, 10, 0, -6), (28, 38, -2, 5), (40, 40, 0, 6)))
    return svg(72, 50, b, lin('g', shade(c, 0.3), c, 0, 0, 0, 1))

def bubble():
    return svg(32, 32, '<circle cx="16" cy="16" r="14" fill="#cfe8ff" fill-opacity="0.18" stroke="#eaf4ff" stroke-width="2" stroke-opacity="0.8"/>'
                       '<path d="M8,13 Q10,8 15,7" stroke="#ffffff" stroke-width="2.5" fill="none" stroke-linecap="round"/>')

def main():
    write('bg_far', bg_far(), (0.5, 0.0)); write('bg_mid', bg_mid(), (0.5, 0.0)); write('bg_near', bg_near(), (0.5, 0.0))
    write('plant_a', plant_a(), (0.5, 0.0)); write('plant_b', plant_b(), (0.5, 0.0)); write('plant_c', plant_c(), (0.5, 0.0))
    write('bg_moon', bg_moon()); write('cloud_band', cloud_band())
    for i in range(4): write(f'fish_{i}', fish(i))
    write('bubble', bubble())
main()
