import random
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
    else: g = more_icon(name)
    return svg(128, 128, g)

def more_icon(name):
    if name == 'credits':
        # a little heart on a scroll: the people who made the game
        heart = 'M64,100 C40,84 24,70 24,52 C24,40 33,31 44,31 C53,31 60,37 64,44 C68,37 75,31 84,31 C95,31 104,40 104,52 C104,70 88,84 64,100Z'
        return glyph_fill(heart) + f'<ellipse cx="46" cy="48" rx="7" ry="4" fill="{INK}" opacity="0.25" transform="rotate(-30 46 48)"/>'
    if name == 'retry':
        return glyph_line('M96,70 A34,34 0 1 1 84,38', 14) + glyph_fill('M74,22 L104,34 L80,56Z')
    if name == 'shop':
        bag = 'M26,48 H102 L96,108 H32Z'
        return glyph_line('M46,50 V40 A18,18 0 0 1 82,40 V50', 10) + glyph_fill(bag) + f'<circle cx="64" cy="78" r="10" fill="{INK}" opacity="0.85"/><circle cx="64" cy="78" r="6" fill="#ffe27a"/>'
    if name == 'gift':
        box = rrect(24, 58, 80, 50, 8); lid = rrect(18, 42, 92, 20, 8)
        return (glyph_fill(box) + glyph_fill(lid) +
                f'<rect x="58" y="42" width="12" height="66" fill="{INK}"/>' +
                glyph_line('M64,42 C52,20 34,24 40,36 C44,44 56,42 64,42 C72,42 84,44 88,36 C94,24 76,20 64,42', 6))
    if name == 'wheel':
        seg = ''
        for i in range(8):
            a0, a1 = math.radians(i * 45 - 90), math.radians(i * 45 - 45)
            x0, y0 = 64 + 40 * math.cos(a0), 66 + 40 * math.sin(a0)
            x1, y1 = 64 + 40 * math.cos(a1), 66 + 40 * math.sin(a1)
            col = '#ffe27a' if i % 2 == 0 else '#fffbea'
            seg += f'<path d="M64,66 L{x0:.1f},{y0:.1f} A40,40 0 0 1 {x1:.1f},{y1:.1f}Z" fill="{col}"/>'
        return (f'<circle cx="64" cy="66" r="47" fill="{INK}"/>' + seg +
                f'<circle cx="64" cy="66" r="9" fill="{INK}"/><path d="M52,10 H76 L64,30Z" fill="#ff6a3a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    if name == 'missions':
        board = rrect(26, 20, 76, 92, 12)
        rows = ''.join(f'<path d="M{42},{y} l6,6 l10,-12" stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'
                       f'<rect x="64" y="{y - 3}" width="26" height="7" rx="3.5" fill="{INK}" opacity="0.8"/>' for y in (48, 70, 92))
        return glyph_fill(board) + f'<rect x="48" y="12" width="32" height="16" rx="6" fill="{INK}"/>' + rows
    if name == 'trophy':
        cup = 'M34,20 H94 V46 C94,66 82,80 64,80 C46,80 34,66 34,46Z'
        return (glyph_line('M34,32 H20 C20,52 30,58 40,60 M94,32 H108 C108,52 98,58 88,60', 8) + glyph_fill(cup) +
                glyph_fill('M56,78 H72 V94 H56Z') + glyph_fill(rrect(38, 94, 52, 16, 6)) +
                f'<polygon points="{star_pts(64, 47, 13, 6)}" fill="#ffd54a" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return ''

def lock_body():
    # the overlay on a skin not owned yet: a chunky padlock, shackle drawn apart so it can swing open
    b = (f'<path d="{rrect(6, 6, 108, 84, 20)}" fill="#a0661a"/>'
         f'<path d="{rrect(6, 4, 108, 80, 20)}" fill="url(#lb)" stroke="#a0661a" stroke-width="4"/>'
         '<path d="M24,16 H90" stroke="#fffbea" stroke-width="7" stroke-linecap="round" opacity="0.6"/>'
         f'<circle cx="60" cy="40" r="11" fill="{INK}"/><path d="M54,44 L66,44 L63,66 L57,66Z" fill="{INK}"/>')
    return svg(120, 96, b, lin('lb', '#ffe88a', '#f2b51d', 0, 0, 0.3, 1))

def lock_shackle():
    # the shackle's pivot is its right foot, so a turn swings its left end up and out
    d = 'M16,84 V44 A34,34 0 0 1 84,44 V84'
    b = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
         f'<path d="{d}" fill="none" stroke="#cfd4ff" stroke-width="13" stroke-linecap="round"/>'
         '<path d="M22,48 A28,28 0 0 1 44,18" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
    return svg(100, 96, b)

def special_sparkle():
    # one particle of a special skin's shop slot: a twinkle on a soft glow, tinted by code
    return svg(64, 64, '<circle cx="32" cy="32" r="30" fill="url(#g)"/>' + sparkle(32, 32, 26, '#ffffff') + sparkle(32, 32, 10, '#fffbea'),
               rad('g', [(0, '#ffffff', 0.8), (0.45, '#fff3b0', 0.35), (1, '#fff3b0', 0)]))

def effect_coin():
    # a ring of warm glints for a coin picked up
    b = '<circle cx="48" cy="48" r="44" fill="url(#r)"/>'
    for i in range(6):
        a = math.radians(i * 60 - 90)
        b += sparkle(48 + 30 * math.cos(a), 48 + 30 * math.sin(a), 9, '#ffe27a')
    b += sparkle(48, 48, 18, '#fffbea')
    return svg(96, 96, b, rad('r', [(0, '#fff3b0', 0), (0.55, '#ffd54a', 0.15), (0.75, '#ffd54a', 0.55), (1, '#ffd54a', 0)]))

def effect_jewel():
    # violet shards with a white core for a jewel picked up
    b = '<circle cx="48" cy="48" r="44" fill="url(#r)"/>'
    for i in range(5):
        a = i * 72 - 90
        b += f'<path d="M48,12 L54,30 L48,38 L42,30Z" fill="#b898ff" stroke="#5a32b8" stroke-width="1.5" transform="rotate({a + 90} 48 48)"/>'
    b += sparkle(48, 48, 16, '#ffffff')
    return svg(96, 96, b, rad('r', [(0, '#e8dcff', 0.9), (0.5, '#b898ff', 0.35), (1, '#7a4ae0', 0)]))

def effect_dust():
    # the puff kicked up at take-off: warm-grey, flatter than the bounce puff
    b = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.2:.1f}" ry="{r}" fill="url(#d)"/>' for x, y, r in ((32, 40, 16), (18, 44, 10), (46, 44, 11), (32, 30, 10)))
    return svg(64, 64, b, rad('d', [(0, '#fffbea', 0.95), (0.7, '#e8dcc8', 0.7), (1, '#c8bca8', 0)], 0.4, 0.4, 0.6))

def effect_fart():
    # a small green-yellow cloud with a swirl: the frog's cheeky boost
    b = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#f)"/>' for x, y, r in ((32, 36, 18), (18, 28, 11), (46, 26, 12), (30, 20, 9)))
    b += '<path d="M28,34 q6,-8 10,0 q-2,6 -8,4" stroke="#7a9a3a" stroke-width="2.5" fill="none" stroke-linecap="round" opacity="0.7"/>'
    return svg(64, 64, b, rad('f', [(0, '#f4ffc8', 0.95), (0.7, '#c8e88a', 0.75), (1, '#a8d06a', 0)], 0.4, 0.4, 0.6))

def effect_bounce():
    # a ring that widens where the frog hits a wall
    b = ('<circle cx="48" cy="48" r="40" fill="none" stroke="#fffbea" stroke-width="8" opacity="0.9"/>'
         '<circle cx="48" cy="48" r="40" fill="none" stroke="#cfd4ff" stroke-width="3"/>'
         '<circle cx="48" cy="48" r="30" fill="url(#b)"/>')
    return svg(96, 96, b, rad('b', [(0, '#ffffff', 0), (0.7, '#e8e4ff', 0.2), (1, '#e8e4ff', 0.5)]))

def house_ad():
    # the local ads kit's own card: a full-screen promo for the game itself, no words on it
    w, h = 1080, 1920
    defs = (lin('sky', '#1c2358', '#4a3f94', 0, 0, 0, 1) + rad('mg', [(0, '#fff6c8', 1), (0.7, '#ffe27a', 1), (1, '#f2b51d', 1)], 0.4, 0.35, 0.7) +
            rad('halo', [(0, '#fff3b0', 0.5), (1, '#fff3b0', 0)]) + lin('hill', '#34408a', '#1c2358', 0, 0, 0, 1) +
            lin('bank', '#1f4f6a', '#0f1f3a', 0, 0, 0, 1) + lin('wall', '#6a72c8', '#4a4fa0', 0, 0, 1, 0) +
            lin('pad', '#ffe88a', '#ffc23a', 0, 0, 0, 1) + lin('lily', '#a8f08a', '#3fb05a', 0, 0, 0, 1) + lin('fr', '#8ee88a', '#3fa84a', 0, 0, 0.35, 1))
    b = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    rnd = random.Random(3)
    for _ in range(60):
        b += f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, 1200):.0f}" r="{rnd.uniform(1.5, 4):.1f}" fill="#fffbea" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>'
    b += '<circle cx="540" cy="560" r="420" fill="url(#halo)"/>'
    b += '<circle cx="540" cy="560" r="250" fill="#a0661a"/><circle cx="540" cy="552" r="244" fill="url(#mg)"/>'
    b += ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f2c84a" opacity="0.55"/>' for x, y, r in ((460, 470, 42), (640, 640, 30), (600, 430, 20), (470, 650, 18)))
    b += '<path d="M470,600 Q500,632 530,600 M550,600 Q580,632 610,600" stroke="#a0661a" stroke-width="12" fill="none" stroke-linecap="round"/>'
    b += '<path d="M0,1320 Q270,1210 540,1290 T1080,1250 V1920 H0Z" fill="url(#hill)"/>'
    b += '<path d="M0,1520 Q300,1440 560,1500 T1080,1480 V1920 H0Z" fill="url(#bank)"/>'
    # the two walls of the climb
    b += f'<rect x="0" y="0" width="90" height="{h}" fill="url(#wall)"/><rect x="990" y="0" width="90" height="{h}" fill="url(#wall)"/>'
    b += ''.join(f'<path d="M0,{y} H90 M990,{y} H1080" stroke="#262a5e" stroke-width="6"/>' for y in range(120, h, 240))
    # a dotted arc of the jump from the pad up towards the moon
    for i in range(9):
        t = i / 8; x = 540 - 180 * math.sin(t * math.pi); y = 1380 - 520 * t
        b += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{12 - i * 0.8:.1f}" fill="#fffbea" opacity="{0.9 - t * 0.5:.2f}"/>'
    # coins along the way
    for x, y in ((330, 1120), (300, 1010), (340, 900)):
        b += (f'<circle cx="{x}" cy="{y}" r="30" fill="#a0661a"/><circle cx="{x}" cy="{y - 3}" r="27" fill="#ffd54a"/>'
              f'<circle cx="{x}" cy="{y - 3}" r="17" fill="none" stroke="#f2b51d" stroke-width="5"/>')
    # the frog on its lily pad, big and friendly, about to leap
    b += ('<g transform="translate(540,1560) scale(3.2)">'
          '<ellipse cx="0" cy="20" rx="70" ry="12" fill="#1d1840" opacity="0.25"/>'
          '<path d="M0,6 L-8,-8 A60,14 0 1 0 8,-8Z" fill="url(#lily)" stroke="#1f5a3a" stroke-width="3" stroke-linejoin="round"/>'
          '<ellipse cx="-24" cy="-16" rx="12" ry="8" fill="#3fa84a" stroke="#1f5a3a" stroke-width="2.5"/><ellipse cx="24" cy="-16" rx="12" ry="8" fill="#3fa84a" stroke="#1f5a3a" stroke-width="2.5"/>'
          '<ellipse cx="0" cy="-30" rx="30" ry="24" fill="url(#fr)" stroke="#1f5a3a" stroke-width="3"/>'
          '<ellipse cx="0" cy="-22" rx="18" ry="12" fill="#e4f7a8" opacity="0.8"/>'
          '<path d="M-36,-62 C-36,-80 -20,-86 0,-86 C20,-86 36,-80 36,-62 C36,-50 20,-44 0,-44 C-20,-44 -36,-50 -36,-62Z" fill="url(#fr)" stroke="#1f5a3a" stroke-width="3"/>'
          '<circle cx="-17" cy="-84" r="12" fill="#8ee88a" stroke="#1f5a3a" stroke-width="3"/><circle cx="17" cy="-84" r="12" fill="#8ee88a" stroke="#1f5a3a" stroke-width="3"/>'
          '<circle cx="-17" cy="-84" r="8" fill="#ffffff"/><circle cx="17" cy="-84" r="8" fill="#ffffff"/>'
          f'<circle cx="-15" cy="-86" r="4.5" fill="{INK}"/><circle cx="19" cy="-86" r="4.5" fill="{INK}"/>'
          f'<path d="M-12,-58 Q0,-48 12,-58" stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="-26" cy="-58" rx="6" ry="3.5" fill="#ff8fb0" opacity="0.6"/><ellipse cx="26" cy="-58" rx="6" ry="3.5" fill="#ff8fb0" opacity="0.6"/>'
          '</g>')
    # a big play button: tap to get the game
    b += (f'<circle cx="540" cy="1780" r="0" fill="none"/>'
          f'<path d="{rrect(290, 1130 + 560, 500, 150, 75)}" fill="#a0661a"/>'
          f'<path d="{rrect(290, 1120 + 560, 500, 150, 75)}" fill="url(#pad)" stroke="#a0661a" stroke-width="6"/>'
          f'<path d="M505,1715 L590,1755 L505,1795Z" fill="{INK}" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>')
    b += sparkle(180, 260, 34, '#ffe27a') + sparkle(900, 200, 26, '#fffbea') + sparkle(860, 900, 20, '#fffbea') + sparkle(200, 820, 16, '#fffbea')
    return svg(w, h, b, defs)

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
    for n in ('pause', 'play', 'home', 'settings', 'skins', 'sound_on', 'sound_off', 'vibration_on', 'vibration_off', 'close', 'lock', 'language', 'ad',
              'credits', 'retry', 'shop', 'gift', 'wheel', 'missions', 'trophy'):
        write('icon_' + n, icon(n))
    write('lock_body', lock_body()); write('lock_shackle', lock_shackle(), (0.84, 0.125))
    write('special_sparkle', special_sparkle())
    write('effect_coin', effect_coin()); write('effect_jewel', effect_jewel()); write('effect_dust', effect_dust())
    write('effect_fart', effect_fart()); write('effect_bounce', effect_bounce())
    write('house_ad', house_ad())
    write('badge', badge()); write('panel', panel()); write('button', button())
    l = logo(); write('logo', l); write('logo', l, folder=os.path.join(ART, 'logo'))
main()
