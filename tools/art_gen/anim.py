"""Writes the frog's skeleton and face controller into assets/anim/.

Both follow the rig of the art (assets/art/STYLE.md): every skin shares one frame, so the slots
are the same for all skins and a skin only swaps sprites. The face clips all key the same set of
properties, so whichever face comes next puts back what the last one squashed or faded.
"""
import json, os
from frog import NORMAL, SPECIAL

ANIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'anim')

HEAD_Y = 0.38
# the head, its eyes and the face share one pivot and move together
HEAD_PARTS = ['head', 'eyes', 'face']
# slot, part sprite suffix, offset of the part's pivot from the frog's root (world units), x scale
RIG = [
    ('leg_back_left', 'leg_back', (-0.16, 0.20), 1),
    ('leg_back_right', 'leg_back', (0.16, 0.20), -1),
    ('body', 'body', (0, 0.26), 1),
    ('leg_front_left', 'leg_front', (-0.16, 0.19), 1),
    ('leg_front_right', 'leg_front', (0.16, 0.19), -1),
    ('head', 'head', (0, HEAD_Y), 1),
    ('eyes', 'eyes', (0, HEAD_Y), 1),
    ('face', None, (0, HEAD_Y), 1),
]
FACES = ['idle', 'stanby', 'jump', 'bounce', 'die']


def skin_name(skin_id):
    return 'frog_' + skin_id  # ids are already at least two digits: 00 … 21, 100 … 105


def skeleton():
    slots = []
    for name, part, (x, y), sx in RIG:
        slot = {'name': name, 'attachment': f'frog_00_{part}' if part else 'frog_face_idle', 'position': [x, y]}
        if sx != 1:
            slot['scale'] = [sx, 1]
        slots.append(slot)
    skins = []
    for s in NORMAL + SPECIAL:
        k = s['id']
        skins.append({'name': skin_name(k),
                      'attachments': {name: f'frog_{k}_{part}' for name, part, _, _ in RIG if part}})
    return {'slots': slots, 'skins': skins}


def keys(*pairs, ease=None):
    out = []
    for t, v in pairs:
        k = {'t': t, 'value': v}
        if ease:
            k['ease'] = ease
        out.append(k)
    return out


def pose_tracks(head_y, head_scale, body_scale, alpha, ease='in-out-sine'):
    """The same tracks for every face; each argument is a list of (t, value) pairs."""
    head_pos = [(t, [0, y]) for t, y in head_y]
    tracks = [{'path': p, 'property': 'position', 'keys': keys(*head_pos, ease=ease)} for p in HEAD_PARTS]
    tracks += [{'path': p, 'property': 'scale', 'keys': keys(*head_scale, ease=ease)} for p in HEAD_PARTS]
    return tracks + [
        {'path': 'body', 'property': 'scale', 'keys': keys(*body_scale, ease=ease)},
        # alpha on the skeleton's own object goes to its tint, so the whole frog fades together
        {'path': '', 'property': 'alpha', 'keys': keys(*alpha)},
    ]


def face_clip(face, length, loop, head_y, head_scale, body_scale, alpha, ease='in-out-sine'):
    tracks = [{'path': 'face', 'property': 'sprite', 'keys': keys((0, f'frog_face_{face}'))}]
    tracks += pose_tracks(head_y, head_scale, body_scale, alpha, ease)
    return {'name': face, 'length': length, 'loop': loop, 'tracks': tracks}


def faces():
    one = [1, 1]
    clips = [
        # a slow breath while waiting
        face_clip('idle', 2.0, True,
                  [(0, HEAD_Y), (1, HEAD_Y - 0.012), (2, HEAD_Y)],
                  [(0, one), (1, [1.02, 0.98]), (2, one)],
                  [(0, one), (1, [1.03, 0.97]), (2, one)],
                  [(0, 1)]),
        # crouched and trembling a little while the jump charges
        face_clip('stanby', 0.5, True,
                  [(0, HEAD_Y - 0.04), (0.25, HEAD_Y - 0.05), (0.5, HEAD_Y - 0.04)],
                  [(0, [1.04, 0.96]), (0.25, [1.06, 0.94]), (0.5, [1.04, 0.96])],
                  [(0, [1.08, 0.9]), (0.25, [1.1, 0.88]), (0.5, [1.08, 0.9])],
                  [(0, 1)]),
        # a stretch up on take-off that settles
        face_clip('jump', 0.35, False,
                  [(0, HEAD_Y + 0.05), (0.35, HEAD_Y)],
                  [(0, [0.92, 1.08]), (0.35, one)],
                  [(0, [0.88, 1.14]), (0.35, one)],
                  [(0, 1)], ease='out-quad'),
        # a squash on hitting a wall that springs back past rest
        face_clip('bounce', 0.3, False,
                  [(0, HEAD_Y - 0.06), (0.3, HEAD_Y)],
                  [(0, [1.15, 0.85]), (0.3, one)],
                  [(0, [1.2, 0.8]), (0.3, one)],
                  [(0, 1)], ease='out-back'),
        # squashed flat, then fading out; it holds its last pose until another face comes
        face_clip('die', 0.6, False,
                  [(0, HEAD_Y), (0.15, HEAD_Y - 0.1), (0.6, HEAD_Y - 0.14)],
                  [(0, one), (0.15, [1.25, 0.75]), (0.6, [1.3, 0.7])],
                  [(0, one), (0.15, [1.35, 0.55]), (0.6, [1.4, 0.5])],
                  [(0, 1), (0.25, 1), (0.6, 0)], ease='out-quad'),
    ]
    transitions = []
    for f in FACES:
        # jump and bounce restart when set again mid-clip; the others keep playing
        transitions.append({'from': 'any', 'to': f, 'trigger': f, 'toSelf': f in ('jump', 'bounce')})
    for f in ('jump', 'bounce'):
        transitions.append({'from': f, 'to': 'idle', 'exitTime': 1})
    return {
        'parameters': [{'name': f, 'type': 'trigger'} for f in FACES],
        'clips': clips,
        'states': [{'name': f, 'clip': f} for f in FACES],
        'defaultState': 'idle',
        'transitions': transitions,
    }


def compact(v):
    return json.dumps(v, separators=(', ', ': '))


def dump(name, doc):
    # one entry a line: readable in a diff, short enough to scan
    lines = []
    for key, value in doc.items():
        if isinstance(value, list):
            inner = ',\n'.join('    ' + compact(v) for v in value)
            lines.append(f'  "{key}": [\n{inner}\n  ]')
        else:
            lines.append(f'  "{key}": {compact(value)}')
    with open(os.path.join(ANIM, name), 'w') as f:
        f.write('{\n' + ',\n'.join(lines) + '\n}\n')


if __name__ == '__main__':
    dump('frog_skeleton.json', skeleton())
    dump('frog_faces.json', faces())
    print('frog_skeleton.json, frog_faces.json')
