from lib import *
import random

def wall():
    # 60x200 tile; bricks sit on a 50 px grid so the top edge meets the bottom edge
    b = '<rect width="60" height="200" fill="#3b3f86"/>'
    for row in range(4):
        y = row * 50
        xs = [(-28, 56), (30, 56)] if row % 2 else [(2, 56)]
        for x, w in xs:
            b += f'<rect x="{x}" y="{y + 3}" width="{w}" height="44" rx="12" fill="url(#wg)" stroke="#262a5e" stroke-width="2"/>'
            b += f'<path d="M{x + 10},{y + 12} Q{x + 20},{y + 8} {x + 32},{y + 10}" stroke="#9fa8f0" stroke-opacity="0.5" stroke-width="3" fill="none" stroke-linecap="round"/>'
    b += '<rect x="0" y="0" width="4" height="200" fill="#262a5e" opacity="0.5"/><rect x="56" y="0" width="4" height="200" fill="#262a5e" opacity="0.5"/>'
    return svg(60, 200, b, lin('wg', '#6a72c8', '#4a4fa0'))

def obstacle_block():
    b = ('<rect x="4" y="4" width="92" height="92" rx="22" fill="url(#g)" stroke="#1f5a66" stroke-width="3"/>'
         '<rect x="14" y="12" width="50" height="12" rx="6" fill="#ffffff" opacity="0.35"/>'
         '<rect x="12" y="62" width="76" height="24" rx="12" fill="#1f5a66" opacity="0.18"/>'
         '<circle cx="26" cy="74" r="3" fill="#1f5a66" opacity="0.4"/><circle cx="74" cy="74" r="3" fill="#1f5a66" opacity="0.4"/>')
    return svg(100, 100, b, lin('g', '#8ee6e0', '#3fb0b8'))

def obstacle_round():
    b = ('<circle cx="50" cy="50" r="46" fill="url(#g)" stroke="#7a3a5a" stroke-width="3"/>'
         '<ellipse cx="36" cy="30" rx="16" ry="9" fill="#ffffff" opacity="0.4" transform="rotate(-25 36 30)"/>'
         '<circle cx="50" cy="50" r="30" fill="none" stroke="#7a3a5a" stroke-opacity="0.2" stroke-width="5"/>')
    return svg(100, 100, b, lin('g', '#ffc0c8', '#f07a90'))

def spike():
    # three sharp teeth: danger is read from the silhouette first, colour second
    b = '<rect x="2" y="40" width="96" height="10" rx="4" fill="#4a2a5a" stroke="#2a1840" stroke-width="2"/>'
    for x in (2, 34, 66):
        b += (f'<path d="M{x},44 L{x + 16},3 L{x + 32},44Z" fill="url(#g)" stroke="#2a1840" stroke-width="2.5" stroke-linejoin="round"/>'
              f'<path d="M{x + 16},6 L{x + 10},26" stroke="#fffbea" stroke-width="3" stroke-linecap="round"/>')
    return svg(100, 50, b, lin('g', '#ffb07a', '#d0405a', 0, 0, 0, 1))

def jumping_block():
    b = ('<rect x="8" y="44" width="84" height="14" rx="6" fill="#4a4fa0" stroke="#262a5e" stroke-width="2"/>'
         '<path d="M22,44 Q50,34 78,44 Q50,26 22,44Z" fill="none"/>'
         + ''.join(f'<path d="M24,{y} Q50,{y - 6} 76,{y}" stroke="#cfd4ff" stroke-width="4" fill="none" stroke-linecap="round"/>' for y in (42, 34, 26))
         + '<rect x="4" y="4" width="92" height="20" rx="10" fill="url(#g)" stroke="#9a3a6a" stroke-width="3"/>'
         '<rect x="14" y="8" width="40" height="5" rx="2.5" fill="#ffffff" opacity="0.55"/>')
    return svg(100, 60, b, lin('g', '#ffc0e0', '#f06aa8', 0, 0, 0, 1))

def coin():
    b = ('<circle cx="32" cy="32" r="30" fill="#e8a018"/><circle cx="32" cy="32" r="30" fill="none" stroke="#a0661a" stroke-width="2"/>'
         '<circle cx="32" cy="32" r="23" fill="url(#g)" stroke="#c0801a" stroke-width="2"/>'
         '<path d="M36,17 A15,15 0 1 0 36,47 A12,12 0 1 1 36,17Z" fill="#f2b51d" stroke="#c0801a" stroke-width="1.5"/>'
         '<ellipse cx="22" cy="18" rx="7" ry="4" fill="#fffbea" opacity="0.7" transform="rotate(-35 22 18)"/>')
    return svg(64, 64, b, lin('g', '#fff0a0', '#ffc83a'))

def coin_side():
    b = ('<rect x="4" y="2" width="16" height="60" rx="8" fill="#e8a018" stroke="#a0661a" stroke-width="2"/>'
         '<rect x="9" y="6" width="6" height="52" rx="3" fill="#ffe27a"/>'
         '<rect x="9" y="8" width="3" height="18" rx="1.5" fill="#fffbea" opacity="0.8"/>')
    return svg(24, 64, b)

def creeper():
    # 40x200 vine; the stem's wave has a whole period per tile so tiles stack seamlessly
    pts = []
    for i in range(0, 201, 5):
        pts.append(f'{20 + 7 * math.sin(i / 200 * 2 * math.pi):.1f},{i}')
    d = 'M' + ' L'.join(pts)
    b = (f'<path d="{d}" stroke="#1f5a3a" stroke-width="8" fill="none" stroke-linecap="round"/>'
         f'<path d="{d}" stroke="url(#g)" stroke-width="5" fill="none" stroke-linecap="round"/>')
    for y, side in ((30, 1), (80, -1), (130, 1), (175, -1)):
        x = 20 + 7 * math.sin(y / 200 * 2 * math.pi)
        b += (f'<path d="M{x:.1f},{y} q{side * 10},-12 {side * 17},-4 q{-side * 4},10 {-side * 17},4Z" '
              f'fill="#7ad88a" stroke="#1f5a3a" stroke-width="1.8" stroke-linejoin="round"/>')
    return svg(40, 200, b, lin('g', '#8fe07a', '#3f9a5a', 0, 0, 1, 0))

def mover_platform():
    b = ('<rect x="3" y="6" width="194" height="30" rx="15" fill="url(#g)" stroke="#5a3a7a" stroke-width="3"/>'
         '<rect x="14" y="10" width="100" height="6" rx="3" fill="#ffffff" opacity="0.45"/>'
         '<path d="M40,22 L30,28 L40,34Z M160,22 L170,28 L160,34Z" fill="#5a3a7a" opacity="0.45"/>'
         '<circle cx="100" cy="27" r="4" fill="#5a3a7a" opacity="0.35"/><circle cx="80" cy="27" r="3" fill="#5a3a7a" opacity="0.3"/><circle cx="120" cy="27" r="3" fill="#5a3a7a" opacity="0.3"/>')
    return svg(200, 40, b, lin('g', '#e0c8ff', '#a88ae0', 0, 0, 0, 1))

def falling_rock():
    d = 'M40,4 C58,4 74,14 76,34 C78,54 68,74 44,76 C22,78 6,66 4,44 C2,24 20,4 40,4Z'
    b = (f'<path d="{d}" fill="url(#g)" stroke="#2e2a4a" stroke-width="3"/>'
         '<path d="M22,48 Q30,40 40,46 M50,24 Q58,30 56,40" stroke="#2e2a4a" stroke-opacity="0.45" stroke-width="3" fill="none" stroke-linecap="round"/>'
         '<ellipse cx="28" cy="22" rx="10" ry="5" fill="#ffffff" opacity="0.3" transform="rotate(-30 28 22)"/>'
         '<path d="M30,62 L36,56 M44,64 L50,58" stroke="#2e2a4a" stroke-opacity="0.3" stroke-width="2.5" stroke-linecap="round"/>')
    return svg(80, 80, b, lin('g', '#b0a8d0', '#6a6290'))

def goal_line():
    b = '<rect x="0" y="8" width="1080" height="24" rx="12" fill="#fffbea" opacity="0.18"/>'
    for i in range(27):
        x = 20 + i * 40
        b += f'<circle cx="{x}" cy="20" r="9" fill="#ffe27a" stroke="#fffbea" stroke-width="2"/>'
        if i < 26:
            b += f'<circle cx="{x + 20}" cy="20" r="4" fill="#fffbea" opacity="0.8"/>'
    return svg(1080, 40, b)

def starting_point():
    # lily pad seen at a low angle, with its notch toward the viewer
    b = ('<ellipse cx="150" cy="52" rx="146" ry="26" fill="#1f5a3a" opacity="0.5"/>'
         '<path d="M150,44 L128,74 C60,72 6,60 6,42 C6,22 70,8 150,8 C230,8 294,22 294,42 C294,60 240,72 172,74Z" fill="url(#g)" stroke="#1f5a3a" stroke-width="3" stroke-linejoin="round"/>'
         + ''.join(f'<path d="M150,44 L{150 + 130 * math.cos(math.radians(a)):.0f},{42 + 30 * math.sin(math.radians(a)):.0f}" stroke="#2f8a4a" stroke-opacity="0.5" stroke-width="2.5" fill="none"/>' for a in (200, 230, 270, 310, 340))
         + '<ellipse cx="110" cy="22" rx="50" ry="7" fill="#ffffff" opacity="0.3"/>'
         '<circle cx="246" cy="28" r="9" fill="#ffc2dc" stroke="#b0507a" stroke-width="1.5"/><circle cx="246" cy="28" r="3.5" fill="#ffe27a"/>')
    return svg(300, 80, b, lin('g', '#a8f08a', '#3fb05a', 0, 0, 0, 1))

def moon():
    b = ('<circle cx="200" cy="200" r="190" fill="url(#m)"/>'
         '<circle cx="200" cy="200" r="190" fill="none" stroke="#f0b040" stroke-width="3" opacity="0.7"/>')
    for x, y, r in ((120, 120, 34), (280, 150, 22), (250, 290, 40), (110, 260, 18), (180, 80, 12), (320, 240, 14)):
        b += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="#f2c84a" opacity="0.55"/>'
              f'<path d="M{x - r * 0.8:.0f},{y + r * 0.3:.0f} A{r},{r} 0 0 0 {x + r * 0.8:.0f},{y + r * 0.3:.0f}" stroke="#fff4c8" stroke-width="3" fill="none" opacity="0.6"/>')
    # a sleepy, friendly face
    b += ('<path d="M140,200 Q160,218 180,200" stroke="#a0661a" stroke-width="6" fill="none" stroke-linecap="round"/>'
          '<path d="M220,200 Q240,218 260,200" stroke="#a0661a" stroke-width="6" fill="none" stroke-linecap="round"/>'
          '<path d="M185,240 Q200,252 215,240" stroke="#a0661a" stroke-width="5" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="130" cy="232" rx="18" ry="10" fill="#ff9f8a" opacity="0.45"/><ellipse cx="270" cy="232" rx="18" ry="10" fill="#ff9f8a" opacity="0.45"/>'
          '<ellipse cx="130" cy="90" rx="50" ry="22" fill="#fffbea" opacity="0.35" transform="rotate(-35 130 90)"/>')
    return svg(400, 400, b, rad('m', [(0, '#fff6c8', 1), (0.7, '#ffe27a', 1), (1, '#f8c040', 1)], 0.42, 0.38, 0.62))

def moon_ring():
    return svg(520, 520, '<circle cx="260" cy="260" r="258" fill="url(#r)"/>',
               rad('r', [(0, '#fff3b0', 0), (0.62, '#fff3b0', 0), (0.74, '#fff3b0', 0.85), (0.8, '#ffe27a', 0.5), (1, '#ffd54a', 0)]))

EGG_D = 'M40,4 C60,4 76,36 76,62 C76,84 60,98 40,98 C20,98 4,84 4,62 C4,36 20,4 40,4Z'
def egg():
    b = (f'<path d="{EGG_D}" fill="url(#e)" stroke="#b09a6a" stroke-width="2.5"/>'
         '<circle cx="28" cy="44" r="4" fill="#ffc2dc"/><circle cx="52" cy="34" r="3" fill="#9fe0f0"/><circle cx="56" cy="66" r="5" fill="#b8e890"/><circle cx="24" cy="74" r="3" fill="#ffe27a"/>'
         '<ellipse cx="26" cy="26" rx="8" ry="12" fill="#ffffff" opacity="0.6" transform="rotate(25 26 26)"/>')
    return svg(80, 100, b, lin('e', '#fffdf4', '#f0e0b8'))

ZIG = 'L46,14 L34,28 L46,42 L34,56 L46,70 L34,84 L40,100'
def egg_shell(side):
    # the egg cracks down a zigzag; each half keeps the egg's full canvas so they line up over it
    cut = f'M40,0 {ZIG} ' + ('L0,100 L0,0Z' if side == 'left' else 'L80,100 L80,0Z')
    b = (f'<g clip-path="url(#c)"><path d="{EGG_D}" fill="url(#e)" stroke="#b09a6a" stroke-width="2.5"/>'
         '<circle cx="28" cy="44" r="4" fill="#ffc2dc"/><circle cx="52" cy="34" r="3" fill="#9fe0f0"/><circle cx="56" cy="66" r="5" fill="#b8e890"/><circle cx="24" cy="74" r="3" fill="#ffe27a"/></g>'
         f'<path d="M40,0 {ZIG}" stroke="#b09a6a" stroke-width="2.5" fill="none" stroke-linejoin="round" clip-path="url(#o)"/>')
    return svg(80, 100, b, lin('e', '#fffdf4', '#f0e0b8') + f'<clipPath id="c"><path d="{cut}"/></clipPath><clipPath id="o"><path d="{EGG_D}"/></clipPath>')

def main():
    write('wall', wall(), (0.5, 0.5))
    write('obstacle_block', obstacle_block()); write('obstacle_round', obstacle_round())
    write('spike', spike(), (0.5, 0.0)); write('jumping_block', jumping_block(), (0.5, 0.0))
    write('coin', coin()); write('coin_side', coin_side()); write('creeper', creeper(), (0.5, 1.0))
    write('mover_platform', mover_platform()); write('falling_rock', falling_rock())
    write('goal_line', goal_line()); write('starting_point', starting_point(), (0.5, 0.55))
    write('moon', moon()); write('moon_ring', moon_ring()); write('egg', egg(), (0.5, 0.0))
    write('egg_shell_left', egg_shell('left'), (0.5, 0.0)); write('egg_shell_right', egg_shell('right'), (0.5, 0.0))
main()
