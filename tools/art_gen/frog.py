from lib import *
# Frog space: a 100x100 box, y down; every part is drawn in it and cropped to its own canvas.
HEAD = (8, 2, 84, 68)       # head, eyes and faces share this canvas and pivot
BODY = (18, 44, 64, 56)
LEGF = (39, 78, 22, 24)     # left front leg; mirrored by code for the right one
LEGB = (2, 66, 46, 42)      # left back leg
NECK = (50, 62); SHOULDER = (50, 74); HIP = (34, 80)

def pivot_of(box, pt):
    x, y, w, h = box
    return ((pt[0] - x) / w, (y + h - pt[1]) / h)

def part(box, inner, defs=''):
    x, y, w, h = box
    return svg(w, h, f'<g transform="translate({-x},{-y})">{inner}</g>', defs)

HEAD_D = 'M12,47 C12,30 28,25 50,25 C72,25 88,30 88,47 C88,62 72,68 50,68 C28,68 12,62 12,47Z'
BODY_D = 'M50,50 C66,50 78,62 79,78 C80,91 68,97 50,97 C32,97 20,91 21,78 C22,62 34,50 50,50Z'

def pattern_marks(s, where):
    """Skin markings clipped to the head or body shape."""
    p, dark = s.get('pattern'), s['mark']
    out = ''
    if p == 'spots':
        pts = [(28, 40, 4.5), (70, 37, 3.5), (78, 50, 3), (20, 52, 3)] if where == 'head' else \
              [(34, 66, 5), (66, 70, 4), (70, 86, 3.5), (30, 86, 3.5), (44, 58, 2.5)]
        out = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{dark}"/>' for x, y, r in pts)
    elif p == 'stripes':
        if where == 'head':
            out = ''.join(f'<path d="M{x},22 Q{x+3},34 {x},44" stroke="{dark}" stroke-width="5" '
                          f'stroke-linecap="round" fill="none"/>' for x in (40, 50, 60))
        else:
            out = ''.join(f'<path d="M18,{y} Q50,{y+7} 82,{y}" stroke="{dark}" stroke-width="5" fill="none"/>'
                          for y in (62, 74, 86))
    elif p == 'freckles':
        if where == 'head':
            out = ''.join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="{dark}"/>'
                          for x, y in ((20, 48), (24, 51), (19, 54), (80, 48), (76, 51), (81, 54)))
    elif p == 'patch':
        if where == 'head':
            out = f'<ellipse cx="70" cy="36" rx="14" ry="10" fill="{dark}"/>'
        else:
            out = f'<ellipse cx="30" cy="84" rx="12" ry="9" fill="{dark}"/>'
    elif p == 'stars':
        pts = [(26, 38, 5), (74, 36, 4), (50, 30, 3)] if where == 'head' else \
              [(32, 66, 5), (68, 68, 4), (70, 88, 3.5), (30, 88, 3)]
        out = ''.join(f'<polygon points="{star_pts(x, y, r, r * 0.45)}" fill="{dark}"/>' for x, y, r in pts)
    elif p == 'galaxy':
        import random
        rnd = random.Random(7 if where == 'head' else 9)
        for _ in range(14):
            x, y = rnd.uniform(14, 86), rnd.uniform(26 if where == 'head' else 52, 66 if where == 'head' else 96)
            out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(0.8, 2):.1f}" fill="{dark}"/>'
        out += sparkle(64 if where == 'head' else 36, 38 if where == 'head' else 70, 6, dark)
    return out

def head_svg(s):
    c, o = s['skin'], shade(s['skin'], -0.45)
    defs = lin('hg', shade(c, 0.3), c) + f'<clipPath id="hc"><path d="{HEAD_D}"/></clipPath>'
    inner = f'<path d="{HEAD_D}" fill="url(#hg)" stroke="{o}" stroke-width="2.5"/>'
    inner += f'<g clip-path="url(#hc)">{pattern_marks(s, "head")}' \
             f'<ellipse cx="50" cy="64" rx="30" ry="9" fill="{s["belly"]}" opacity="0.55"/></g>'
    inner += f'<ellipse cx="32" cy="33" rx="10" ry="4" fill="#ffffff" opacity="0.35" transform="rotate(-12 32 33)"/>'
    inner += f'<circle cx="46" cy="41" r="1.4" fill="{o}"/><circle cx="54" cy="41" r="1.4" fill="{o}"/>'
    return part(HEAD, inner, defs)

def accessory(s):
    a = s.get('hat')
    if a == 'tophat':
        return ('<g transform="rotate(-8 50 24)"><rect x="41" y="6" width="18" height="17" rx="2" fill="#3a3566" stroke="#1d1840" stroke-width="2"/>'
                '<rect x="41" y="17" width="18" height="4" fill="#ff9f8a"/>'
                '<rect x="36" y="22" width="28" height="5" rx="2.5" fill="#3a3566" stroke="#1d1840" stroke-width="2"/></g>')
    if a == 'cap':
        return ('<path d="M39,26 C39,12 61,12 61,26Z" fill="#ff8f70" stroke="#8a3a3a" stroke-width="2"/>'
                '<path d="M57,24 L68,26 C66,29 58,28 57,27Z" fill="#e8735a" stroke="#8a3a3a" stroke-width="1.5"/>'
                '<circle cx="50" cy="13" r="2" fill="#fff3c4"/>')
    if a == 'flower':
        petals = ''.join(f'<ellipse cx="{50 + 5 * math.cos(math.radians(t)):.1f}" cy="{19 + 5 * math.sin(math.radians(t)):.1f}" '
                         f'rx="4" ry="4" fill="#ffc2dc" stroke="#b0507a" stroke-width="1"/>' for t in range(0, 360, 72))
        return petals + '<circle cx="50" cy="19" r="3" fill="#ffd54a"/>'
    if a == 'leaf':
        return ('<path d="M50,27 C40,22 42,10 52,6 C58,14 58,22 50,27Z" fill="#8fe07a" stroke="#2f6b3a" stroke-width="1.8"/>'
                '<path d="M50,26 Q51,16 52,8" stroke="#2f6b3a" stroke-width="1.2" fill="none"/>')
    if a == 'bow':
        return ('<path d="M50,18 L38,11 L38,25Z M50,18 L62,11 L62,25Z" fill="#ff9fc4" stroke="#a0406a" stroke-width="1.8" stroke-linejoin="round"/>'
                '<circle cx="50" cy="18" r="3.5" fill="#ff7fae" stroke="#a0406a" stroke-width="1.5"/>')
    if a == 'crown':
        return ('<path d="M38,27 L36,10 L44,17 L50,6 L56,17 L64,10 L62,27Z" fill="#ffd54a" stroke="#a0661a" stroke-width="2" stroke-linejoin="round"/>'
                '<circle cx="50" cy="20" r="2.6" fill="#7fd8ff"/><circle cx="42" cy="22" r="1.8" fill="#ff9fc4"/><circle cx="58" cy="22" r="1.8" fill="#ff9fc4"/>')
    if a == 'halo':
        return '<ellipse cx="50" cy="8" rx="13" ry="4" fill="none" stroke="#fff3b0" stroke-width="3.5"/>'
    if a == 'crescent':
        return '<path d="M54,8 A10,10 0 1 0 54,26 A8,8 0 1 1 54,8Z" fill="#fff3b0" stroke="#a08a3a" stroke-width="1.5"/>'
    if a == 'antenna':
        return ('<path d="M46,27 Q42,14 38,10 M54,27 Q58,14 62,10" stroke="#3a3566" stroke-width="2" fill="none" stroke-linecap="round"/>'
                '<circle cx="38" cy="9" r="3" fill="#ffd54a"/><circle cx="62" cy="9" r="3" fill="#ffd54a"/>')
    if a == 'band':
        return '<path d="M14,40 Q50,26 86,40" stroke="#ff9f8a" stroke-width="5" fill="none" stroke-linecap="round"/>'
    return ''

def eyes_svg(s):
    c, o = s['skin'], shade(s['skin'], -0.45)
    defs = lin('eg', shade(c, 0.35), c)
    inner = ''
    for x in (30, 70):
        inner += f'<circle cx="{x}" cy="22" r="15" fill="url(#eg)" stroke="{o}" stroke-width="2.5"/>'
        inner += f'<circle cx="{x}" cy="21" r="10.5" fill="#ffffff" stroke="{shade(c, -0.3)}" stroke-width="1.2"/>'
    inner += accessory(s)
    return part(HEAD, inner, defs)

def body_svg(s):
    c, o = s['skin'], shade(s['skin'], -0.45)
    defs = lin('bg', shade(c, 0.2), shade(c, -0.12)) + f'<clipPath id="bc"><path d="{BODY_D}"/></clipPath>'
    inner = ''
    if s.get('glow'):
        defs += rad('gl', [(0, s['glow'], 0.7), (1, s['glow'], 0)])
        inner += '<ellipse cx="50" cy="74" rx="32" ry="28" fill="url(#gl)"/>'
    inner += f'<path d="{BODY_D}" fill="url(#bg)" stroke="{o}" stroke-width="2.5"/>'
    inner += f'<g clip-path="url(#bc)">{pattern_marks(s, "body")}</g>'
    inner += f'<ellipse cx="50" cy="80" rx="19" ry="14" fill="{s["belly"]}" stroke="{shade(s["belly"], -0.25)}" stroke-width="1.2"/>'
    if s.get('hat') == 'bow' or s.get('neck') == 'bow':
        pass
    if s.get('neck') == 'scarf':
        inner += ('<path d="M28,60 Q50,70 72,60 L72,66 Q50,76 28,66Z" fill="#ff9f8a" stroke="#8a3a3a" stroke-width="1.5"/>'
                  '<path d="M62,66 L66,80 L58,78Z" fill="#ff9f8a" stroke="#8a3a3a" stroke-width="1.5"/>')
    if s.get('neck') == 'bell':
        inner += '<circle cx="50" cy="68" r="4" fill="#ffd54a" stroke="#a0661a" stroke-width="1.5"/>'
    return part(BODY, inner, defs)

def leg_front_svg(s):
    c, o = s['skin'], shade(s['skin'], -0.45)
    defs = lin('lg', shade(c, 0.2), shade(c, -0.1))
    inner = (f'<path d="M44,80 C44,86 45,91 45,95 L55,95 C55,91 56,86 56,80 C53,78 47,78 44,80Z" fill="url(#lg)" stroke="{o}" stroke-width="2.2"/>'
             f'<path d="M41,99 C39,95 43,93 46,94 C47,92 53,92 54,94 C57,93 61,95 59,99 C54,101 46,101 41,99Z" '
             f'fill="{shade(c, 0.1)}" stroke="{o}" stroke-width="2.2" stroke-linejoin="round"/>')
    return part(LEGF, inner, defs)

def leg_back_svg(s):
    c, o = s['skin'], shade(s['skin'], -0.45)
    defs = lin('kg', shade(c, 0.25), shade(c, -0.12))
    inner = (f'<path d="M36,74 C24,72 12,80 12,92 C12,100 22,103 32,100 C42,97 46,84 36,74Z" fill="url(#kg)" stroke="{o}" stroke-width="2.5"/>'
             f'<path d="M22,96 C14,97 6,99 4,103 C8,106 14,105 16,103 C18,106 26,106 30,102 C32,100 28,96 22,96Z" '
             f'fill="{shade(c, 0.1)}" stroke="{o}" stroke-width="2.2" stroke-linejoin="round"/>'
             f'<path d="M18,84 Q24,78 32,80" stroke="#ffffff" stroke-opacity="0.4" stroke-width="3" fill="none" stroke-linecap="round"/>')
    if s.get('pattern') in ('spots', 'stars', 'galaxy'):
        inner += f'<circle cx="24" cy="88" r="3.2" fill="{s["mark"]}"/>'
    if s.get('pattern') == 'stripes':
        inner += f'<path d="M15,86 Q26,82 38,88" stroke="{s["mark"]}" stroke-width="4" fill="none"/>'
    return part(LEGB, inner, defs)

# ---- shared faces: drawn over the eyes' white and the head's mouth area
PUPIL = '#1d1840'
def pupils(dx=0, dy=0, r=5.5):
    return ''.join(f'<circle cx="{x + dx}" cy="{21 + dy}" r="{r}" fill="{PUPIL}"/>'
                   f'<circle cx="{x + dx - 2}" cy="{19 + dy}" r="{r * 0.36:.1f}" fill="#ffffff"/>' for x in (30, 70))
BLUSH = '<ellipse cx="22" cy="54" rx="6" ry="3.5" fill="#ff8fb0" opacity="0.55"/><ellipse cx="78" cy="54" rx="6" ry="3.5" fill="#ff8fb0" opacity="0.55"/>'
def line(d, w=3):
    return f'<path d="{d}" stroke="{PUPIL}" stroke-width="{w}" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'

def faces():
    f = {}
    f['idle'] = pupils(1, 1) + line('M41,53 Q50,60 59,53') + BLUSH
    # ready to leap: pupils up, brows set, mouth a firm little line
    f['stanby'] = (pupils(0, -2, 6) + line('M21,11 L38,14', 3) + line('M79,11 L62,14', 3)
                   + line('M44,55 Q50,57 56,55') + BLUSH)
    # airborne joy: happy closed eyes and an open smile
    f['jump'] = (line('M23,23 Q30,15 37,23', 3.5) + line('M63,23 Q70,15 77,23', 3.5)
                 + '<path d="M40,52 Q50,52 60,52 Q58,63 50,63 Q42,63 40,52Z" fill="#7a2a4a" stroke="#1d1840" stroke-width="2" stroke-linejoin="round"/>'
                 + '<ellipse cx="50" cy="60" rx="5" ry="2.5" fill="#ff8fb0"/>' + BLUSH)
    # squashed against a wall: squeezed eyes and an "oof"
    f['bounce'] = (line('M24,16 L35,21 L24,26', 3.5) + line('M76,16 L65,21 L76,26', 3.5)
                   + '<ellipse cx="50" cy="56" rx="5" ry="6" fill="#7a2a4a" stroke="#1d1840" stroke-width="2"/>' + BLUSH)
    f['die'] = (line('M25,16 L35,26 M35,16 L25,26', 3.5) + line('M65,16 L75,26 M75,16 L65,26', 3.5)
                + line('M40,56 Q45,52 50,56 Q55,60 60,56', 2.8))
    return {k: part(HEAD, v) for k, v in f.items()}

def pointer_svg():
    # guide dots shrinking toward an arrow tip; the base (pivot) sits at the bottom centre
    w, h = 60, 240
    body = ''
    for i, y in enumerate((222, 192, 164, 138, 114, 92)):
        r = 9 - i * 0.8
        body += f'<circle cx="30" cy="{y}" r="{r + 2.5:.1f}" fill="{INK}" opacity="0.55"/><circle cx="30" cy="{y}" r="{r:.1f}" fill="#fffbea"/>'
    body += (f'<path d="M30,8 L52,52 Q30,42 8,52Z" fill="{INK}" opacity="0.55" transform="translate(0,2)"/>'
             '<path d="M30,10 L50,50 Q30,41 10,50Z" fill="#ffe27a" stroke="#fffbea" stroke-width="3" stroke-linejoin="round"/>')
    return svg(w, h, body)

NORMAL = [
    dict(id='00', skin='#5cc85a', belly='#e4f7a8', mark='#3a9a48'),
    dict(id='01', skin='#7ad04a', belly='#f2f7b0', mark='#3f8a2e', pattern='spots'),
    dict(id='02', skin='#3cbfa8', belly='#d8f7ea', mark='#1f7f78', pattern='stripes'),
    dict(id='03', skin='#5aa8e8', belly='#e0f0ff', mark='#2f5fa8', pattern='spots'),
    dict(id='04', skin='#f2c84a', belly='#fff4c8', mark='#c08a2a', hat='tophat'),
    dict(id='05', skin='#f29a4a', belly='#ffe6c8', mark='#b85a2a', pattern='freckles'),
    dict(id='06', skin='#f28ab0', belly='#ffe4ef', mark='#c0507a', hat='bow'),
    dict(id='07', skin='#a07ae0', belly='#efe4ff', mark='#6a4aa8', pattern='spots'),
    dict(id='08', skin='#b88a5a', belly='#f4e4c8', mark='#7a5234', pattern='patch'),
    dict(id='09', skin='#8fe0b0', belly='#f0fff0', mark='#3f9a70', hat='leaf'),
    dict(id='10', skin='#c8ccd8', belly='#ffffff', mark='#7a8098', pattern='spots'),
    dict(id='11', skin='#3f5fb0', belly='#c8d8ff', mark='#ffe27a', pattern='stars'),
    dict(id='12', skin='#e86a5a', belly='#ffe0d0', mark='#ffe9b0', pattern='spots'),
    dict(id='13', skin='#4ab85a', belly='#e4f7a8', mark='#2a6a3a', pattern='stripes', neck='scarf'),
    dict(id='14', skin='#e8e070', belly='#fffbe0', mark='#a8a040', hat='flower'),
    dict(id='15', skin='#5ad0e0', belly='#e0fbff', mark='#2a8aa0', hat='cap'),
    dict(id='16', skin='#6a5a9a', belly='#e4dcff', mark='#3a3060', pattern='stripes'),
    dict(id='17', skin='#ffb08a', belly='#fff0e4', mark='#c0705a', neck='bell', pattern='freckles'),
    dict(id='18', skin='#2f9a6a', belly='#c8f0d8', mark='#ffd54a', pattern='spots'),
    dict(id='19', skin='#d06ad0', belly='#ffe0ff', mark='#8a3a8a', hat='antenna'),
    dict(id='20', skin='#9ad04a', belly='#f7ffd8', mark='#5a8a2a', pattern='patch', hat='band'),
    dict(id='21', skin='#f4f0e4', belly='#ffffff', mark='#5a5a7a', pattern='spots', hat='tophat'),
]
SPECIAL = [
    dict(id='100', skin='#2a3a8a', belly='#aac8ff', mark='#ffe27a', pattern='stars', glow='#ffe27a', trail='stars'),
    dict(id='101', skin='#4ac07a', belly='#fff4c8', mark='#ffd54a', hat='crown', glow='#ffd54a', trail='gold'),
    dict(id='102', skin='#a8f4e0', belly='#ffffff', mark='#5ad0c0', hat='halo', glow='#a8fff0', trail='glow'),
    dict(id='103', skin='#3a2a6a', belly='#8a7ae0', mark='#fff4c8', pattern='galaxy', glow='#b08aff', trail='nebula'),
    dict(id='104', skin='#f2b51d', belly='#fff4c8', mark='#fff4c8', pattern='stars', hat='crown', glow='#ffc84a', trail='sun'),
    dict(id='105', skin='#e8ecff', belly='#ffffff', mark='#aab4e8', hat='crescent', glow='#d8e0ff', trail='moon'),
]

def trail_svg(s):
    # one particle of the special skins' trail: spawned along the flight path and faded by code
    t = s['trail']; g = s['glow']
    defs = rad('tg', [(0, g, 0.9), (0.5, g, 0.35), (1, g, 0)])
    b = '<circle cx="32" cy="32" r="30" fill="url(#tg)"/>'
    if t == 'stars':
        b += f'<polygon points="{star_pts(32, 33, 18, 8)}" fill="#ffe27a" stroke="#fffbea" stroke-width="2" stroke-linejoin="round"/>'
    elif t == 'gold':
        b += sparkle(32, 32, 20, '#ffd54a') + sparkle(32, 32, 9, '#fffbea')
    elif t == 'glow':
        b += '<circle cx="32" cy="32" r="10" fill="#ffffff" opacity="0.9"/>'
    elif t == 'nebula':
        b += '<circle cx="26" cy="28" r="12" fill="#8a6ae0" opacity="0.6"/><circle cx="38" cy="36" r="10" fill="#ff9fd8" opacity="0.5"/>' + sparkle(32, 31, 10, '#fff4c8')
    elif t == 'sun':
        b += f'<polygon points="{star_pts(32, 32, 22, 14, 8)}" fill="#ffb84a"/><circle cx="32" cy="32" r="12" fill="#ffe27a"/>'
    elif t == 'moon':
        b += '<path d="M36,14 A18,18 0 1 0 36,50 A14,14 0 1 1 36,14Z" fill="#fffbea" stroke="#aab4e8" stroke-width="2"/>'
    return svg(64, 64, b, defs)

def main():
    for s in NORMAL + SPECIAL:
        k = s['id']
        write(f'frog_{k}_head', head_svg(s), pivot_of(HEAD, NECK))
        write(f'frog_{k}_eyes', eyes_svg(s), pivot_of(HEAD, NECK))
        write(f'frog_{k}_body', body_svg(s), pivot_of(BODY, SHOULDER))
        write(f'frog_{k}_leg_front', leg_front_svg(s), pivot_of(LEGF, (50, 81)))
        write(f'frog_{k}_leg_back', leg_back_svg(s), pivot_of(LEGB, HIP))
        if 'trail' in s:
            write(f'trail_{k}', trail_svg(s))
    for k, v in faces().items():
        write(f'frog_face_{k}', v, pivot_of(HEAD, NECK))
    write('frog_pointer', pointer_svg(), (0.5, 0.0))
    print('pivots', pivot_of(HEAD, NECK), pivot_of(BODY, SHOULDER), pivot_of(LEGF, (50, 81)), pivot_of(LEGB, HIP))

if __name__ == '__main__':
    main()
