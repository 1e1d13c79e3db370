import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frog import *
IMG = 'images/'
def img(name, box, dx=0, mirror=False):
    x, y, w, h = box
    t = f' transform="translate({100 - 2*0 + 0},0) scale(-1,1)"' if mirror else ''
    return f'<g{t}><image xlink:href="{IMG}{name}.svg" x="{x+dx}" y="{y}" width="{w}" height="{h}"/></g>'
def frog(k, face='idle', ox=0, oy=0, sc=1):
    p = f'frog_{k}_'
    g = (img(p+'leg_back', LEGB) + img(p+'leg_back', LEGB, mirror=True) + img(p+'body', BODY)
         + img(p+'leg_front', LEGF, -16) + img(p+'leg_front', LEGF, -16, mirror=True)
         + img(p+'head', HEAD) + img(p+'eyes', HEAD) + img('frog_face_'+face, HEAD))
    return f'<g transform="translate({ox},{oy}) scale({sc})">{g}</g>'
if __name__ == '__main__':
    ids = [s['id'] for s in NORMAL + SPECIAL]
    faces_ = ['idle', 'stanby', 'jump', 'bounce', 'die']
    out = ''
    for i, k in enumerate(ids):
        out += frog(k, faces_[i % 5], (i % 7) * 115 + 5, (i // 7) * 120 + 5)
    open(os.path.join(ART, 'contact_sheet.svg'), 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="810" height="490"><rect width="810" height="490" fill="#2a2f6a"/>{out}</svg>')
