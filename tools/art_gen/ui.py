from lib import *

def effect_puff():
    b = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#p)"/>' for x, y, r in ((48, 54, 28), (30, 40, 18), (66, 38, 20), (48, 28, 16), (24, 62, 14), (72, 64, 16)))
    return svg(96, 96, b, rad('p', [(0, '#ffffff', 0.95), (0.7, '#e8e4ff', 0.8), (1, '#c8c0f0', 0.0)], 0.4, 0.4, 0.6))

def effect_spark():
    return svg(64, 64, '<circle cx="32" cy="32" r="30" fill="url(#s)"/>' + sparkle(32, 32, 28, '#fff3b0') + sparkle(32, 32, 12, '#ffffff'),
               rad('s', [(0, '#ffe27a', 0.6), (1, '#ffe27a', 0)]))

def jewel():
    b = ('<path d="M16,6 L48,6 L62,24 L32,60 L2,24Z" fill="#7a4ae0" stroke="#2e1a6a" stroke-width="2.5" stroke-linejoin="round"/>'
         '<path d="M16,6 L24,24 L2,24Z" fill="#c8a8ff"/><path d="M16,6 L48,6 L40,24 L24,24Z" fill="#e8dcff"/>'
         '<path d="M48,6 L62,24 L40,24Z" fill="#a07af0"/><path d="M2,24 L24,24 L32,60Z" fill="#9a70f0"/>'
         '<path d="M24,24 L40,24 L32,60Z" fill="#b898ff"/><path d="M40,24 L62,24 L32,60Z" fill="#5a32b8"/>'
         '<path d="M16,6 L48,6 L62,24 L32,60 L2,24Z" fill="none" stroke="#2e1a6a" stroke-width="2.5" stroke-linejoin="round"/>'
         + sparkle(22, 14, 6, '#ffffff'))
    return svg(64, 64, b)

def glyph_fill(d, extra=''):
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="12" stroke-linejoin="round" {extra}/>'
            f'<path d="{d}" fill="#fffbea" {extra}/>')
def glyph_line(d, w=14):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{w + 10}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#fffbea" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')
def rrect(x, y, w, h, r):
    return f'M{x + r},{y} H{x + w - r} Q{x + w},{y} {x + w},{y + r} V{y + h - r} Q{x + w},{y + h} {x + w - r},{y + h} H{x + r} Q{x},{y + h} {x},{y + h - r} V{y + r} Q{x},{y} {x + r},{y}Z'
SPEAKER = 'M18,50 H38 L62,28 V100 L38,78 H18Z'
PHONE = rrect(44, 22, 40, 84, 10)
def icon(name):
    g = ''
    if name == 'pause': g = glyph_fill(rrect(34, 26, 20, 76, 8) + rrect(74, 26, 20, 76, 8))
    elif name == 'play': g = glyph_fill('M40,24 L102,64 L40,104Z')
    elif name == 'home': g = glyph_fill('M64,18 L112,60 H98 V108 H76 V80 H52 V108 H30 V60 H16Z')
    elif name == 'settings':
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5); r = 48 if (i % 2 == 0) else 38
            pts.append(f'{64 + r * math.cos(a):.1f},{64 + r * math.sin(a):.1f}')
        g = (f'<polygon points="{" ".join(pts)}" fill="{INK}" stroke="{INK}" stroke-width="12" stroke-linejoin="round"/>'
             f'<polygon points="{" ".join(pts)}" fill="#fffbea" stroke="#fffbea" stroke-width="4" stroke-linejoin="round"/>'
             f'<circle cx="64" cy="64" r="16" fill="{INK}"/>')
    elif name == 'skins':
        # a frog head silhouette: the wardrobe of frogs
        d = 'M20,80 C20,58 30,52 36,50 A18,18 0 1 1 58,44 H70 A18,18 0 1 1 92,50 C98,52 108,58 108,80 C108,100 88,108 64,108 C40,108 20,100 20,80Z'
        g = glyph_fill(d) + f'<circle cx="44" cy="44" r="7" fill="{INK}"/><circle cx="84" cy="44" r="7" fill="{INK}"/><path d="M48,82 Q64,94 80,82" stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round"/>'
    elif name == 'sound_on': g = glyph_fill(SPEAKER) + glyph_line('M78,48 Q88,64 78,80', 9) + glyph_line('M92,36 Q110,64 92,92', 9)
    elif name == 'sound_off': g = glyph_fill(SPEAKER) + glyph_line('M80,48 L108,80 M108,48 L80,80', 10)
    elif name == 'vibration_on': g = glyph_fill(PHONE) + glyph_line('M28,44 L18,54 L28,64 L18,74 L28,84', 7) + glyph_line('M100,44 L110,54 L100,64 L110,74 L100,84', 7)
    elif name == 'vibration_off': g = glyph_fill(PHONE) + glyph_line('M20,20 L108,108', 10)
    elif name == 'close': g = glyph_line('M34,34 L94,94 M94,34 L34,94', 18)
    elif name == 'lock':
        g = glyph_line('M42,58 V44 A22,22 0 0 1 86,44 V58', 12) + glyph_fill(rrect(26, 56, 76, 56, 12)) + \
            f'<circle cx="64" cy="80" r="8" fill="{INK}"/><rect x="60" y="82" width="8" height="16" rx="4" fill="{INK}"/>'
    elif name == 'language':
        g = (f'<circle cx="64" cy="64" r="46" fill="{INK}"/><circle cx="64" cy="64" r="40" fill="#fffbea"/>'
             f'<g fill="none" stroke="{INK}" stroke-width="5"><ellipse cx="64" cy="64" rx="18" ry="40"/><path d="M24,64 H104 M30,44 H98 M30,84 H98 M64,24 V104"/></g>')
    elif name == 'ad':
        # a little screen with a play mark: watch a video
        g = glyph_fill(rrect(14, 26, 100, 72, 14)) + f'<path d="M54,46 L80,62 L54,78Z" fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' + glyph_line('M48,112 H80', 8)
    return svg(128, 128, g)

def badge():
    b = ('<circle cx="24" cy="24" r="22" fill="#ff6a3a" stroke="#fffbea" stroke-width="3"/>'
         '<rect x="20" y="10" width="8" height="19" rx="4" fill="#ffffff"/><circle cx="24" cy="36" r="4.5" fill="#ffffff"/>')
    return svg(48, 48, b)

def panel():
    b = (f'<path d="{rrect(4, 8, 292, 288, 44)}" fill="#1d1840" opacity="0.35"/>'
         f'<path d="{rrect(4, 4, 292, 284, 44)}" fill="#3b3f86" stroke="#1d1840" stroke-width="4"/>'
         f'<path d="{rrect(14, 14, 272, 264, 36)}" fill="#4c52a0"/>'
         '<path d="M50,22 H250" stroke="#8e96e8" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    return svg(300, 300, b)

def button():
    b = (f'<path d="{rrect(4, 14, 392, 122, 60)}" fill="#a0661a"/>'
         f'<path d="{rrect(4, 4, 392, 120, 60)}" fill="url(#g)" stroke="#a0661a" stroke-width="4"/>'
         '<path d="M60,24 H340" stroke="#fffbea" stroke-width="10" stroke-linecap="round" opacity="0.55"/>')
    return svg(400, 140, b, lin('g', '#ffe88a', '#ffc23a', 0, 0, 0, 1))

# the word is built from round-capped strokes: one stroke set is the dark rim, one the fill
WORD = [
    'M30,150 V70 L70,120 L110,70 V150',                # M
    'M194,110 m-34,0 a34,34 0 1 0 68,0 a34,34 0 1 0 -68,0',  # o
    None,                                               # the second o is the moon
    'M390,150 V80 M390,108 Q390,78 418,78 Q444,78 444,108 V150',  # n
    'M496,150 V44 M496,108 Q496,78 524,78 Q550,78 550,108 V150',  # h
    'M632,110 m-32,0 a32,32 0 1 0 64,0 a32,32 0 1 0 -64,0',  # o
    'M708,184 V80 M708,110 a32,32 0 1 0 64,0 a32,32 0 1 0 -64,0',  # p
]
def logo():
    w, h = 820, 220
    defs = lin('lg', '#c8ffa8', '#5cc85a', 0, 0, 0, 1) + rad('mg', [(0, '#fff6c8', 1), (1, '#ffc83a', 1)], 0.4, 0.35, 0.65) + \
           rad('halo', [(0, '#fff3b0', 0.55), (1, '#fff3b0', 0)])
    paths = [p for p in WORD if p]
    b = '<circle cx="296" cy="110" r="70" fill="url(#halo)"/>'
    b += ''.join(f'<path d="{p}" fill="none" stroke="{INK}" stroke-width="44" stroke-linecap="round" stroke-linejoin="round"/>' for p in paths)
    b += f'<circle cx="296" cy="110" r="56" fill="{INK}"/>'
    b += ''.join(f'<path d="{p}" fill="none" stroke="url(#lg)" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>' for p in paths)
    b += ('<circle cx="296" cy="110" r="46" fill="url(#mg)"/>'
          '<circle cx="282" cy="96" r="9" fill="#f2c84a" opacity="0.6"/><circle cx="314" cy="126" r="6" fill="#f2c84a" opacity="0.6"/>'
          '<path d="M276,116 Q284,124 292,116 M302,116 Q310,124 318,116" stroke="#a0661a" stroke-width="4" fill="none" stroke-linecap="round"/>')
    # a little frog peeking over the moon
    b += ('<g transform="translate(296,52)">'
          '<ellipse cx="0" cy="10" rx="26" ry="16" fill="#5cc85a" stroke="#1f5a3a" stroke-width="3"/>'
          '<circle cx="-13" cy="-4" r="10" fill="#5cc85a" stroke="#1f5a3a" stroke-width="3"/><circle cx="13" cy="-4" r="10" fill="#5cc85a" stroke="#1f5a3a" stroke-width="3"/>'
          '<circle cx="-13" cy="-4" r="6.5" fill="#ffffff"/><circle cx="13" cy="-4" r="6.5" fill="#ffffff"/>'
          f'<circle cx="-12" cy="-3" r="3.5" fill="{INK}"/><circle cx="14" cy="-3" r="3.5" fill="{INK}"/>'
          f'<path d="M-7,12 Q0,17 7,12" stroke="{INK}" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="-20" cy="10" rx="4" ry="2.5" fill="#ff8fb0" opacity="0.7"/><ellipse cx="20" cy="10" rx="4" ry="2.5" fill="#ff8fb0" opacity="0.7"/>'
          '<ellipse cx="-18" cy="24" rx="8" ry="5" fill="#5cc85a" stroke="#1f5a3a" stroke-width="2.5"/><ellipse cx="18" cy="24" rx="8" ry="5" fill="#5cc85a" stroke="#1f5a3a" stroke-width="2.5"/>'
          '</g>')
    b += sparkle(790, 40, 14, '#ffe27a') + sparkle(110, 30, 9, '#fffbea') + sparkle(780, 180, 8, '#fffbea')
    return svg(w, h, b, defs)

def main():
    write('effect_puff', effect_puff()); write('effect_spark', effect_spark()); write('jewel', jewel())
    for n in ('pause', 'play', 'home', 'settings', 'skins', 'sound_on', 'sound_off', 'vibration_on', 'vibration_off', 'close', 'lock', 'language', 'ad'):
        write('icon_' + n, icon(n))
    write('badge', badge()); write('panel', panel()); write('button', button())
    l = logo(); write('logo', l); write('logo', l, folder=os.path.join(ART, 'logo'))
main()
