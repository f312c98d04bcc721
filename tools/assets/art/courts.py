"""Court figures (Jack, Queen, King): a half-length figure drawn in a 56 x 50
box and mirrored through the centre of the frame, as on a real court card."""

OUTLINE = "#2a2420"
SKIN = "#f3cfa8"


def _face(p, beard=None):
    """Head at (28, 18); `beard` is the beard colour for a King."""
    o = OUTLINE
    s = [
        f'<rect x="25.2" y="23" width="5.6" height="6" fill="{SKIN}" stroke="{o}" stroke-width="0.5"/>',
        f'<ellipse cx="28" cy="18" rx="6.4" ry="7.8" fill="{SKIN}" stroke="{o}" stroke-width="0.6"/>',
        f'<ellipse cx="25.4" cy="17.4" rx="0.75" ry="0.9" fill="{o}"/>',
        f'<ellipse cx="30.6" cy="17.4" rx="0.75" ry="0.9" fill="{o}"/>',
        f'<path d="M23.8,15.3 Q25.4,14.4 27,15.3 M29,15.3 Q30.6,14.4 32.2,15.3" '
        f'fill="none" stroke="{o}" stroke-width="0.5"/>',
        f'<path d="M28.2,17.6 L27.3,20.8 L28.8,20.9" fill="none" stroke="{o}" '
        f'stroke-width="0.45" stroke-linejoin="round"/>',
        f'<ellipse cx="24.6" cy="20.4" rx="1.2" ry="0.8" fill="#e89a86" opacity="0.6"/>',
        f'<ellipse cx="31.4" cy="20.4" rx="1.2" ry="0.8" fill="#e89a86" opacity="0.6"/>',
    ]
    if beard:
        s.append(f'<path d="M21.7,18.5 C21.8,25.5 24.6,30 28,30 C31.4,30 34.2,25.5 34.3,18.5 '
                 f'C33.2,22.5 31.2,24.4 28,24.4 C24.8,24.4 22.8,22.5 21.7,18.5 Z" '
                 f'fill="{beard}" stroke="{o}" stroke-width="0.5"/>')
        s.append(f'<path d="M24.4,22.6 Q28,20.9 31.6,22.6 Q28,23.9 24.4,22.6 Z" fill="{beard}" '
                 f'stroke="{o}" stroke-width="0.4"/>')
        s.append(f'<path d="M26.6,25.6 Q28,26.3 29.4,25.6" fill="none" stroke="#a8433a" stroke-width="0.5"/>')
    else:
        s.append('<path d="M26.4,23.1 Q28,24.1 29.6,23.1" fill="none" stroke="#b0453c" '
                 'stroke-width="0.6" stroke-linecap="round"/>')
    return "".join(s)


def _robe(p, ermine=False):
    o = OUTLINE
    robe, panel, trim = p["robe"], p["panel"], p["trim"]
    s = [
        # shoulders and sleeves
        f'<path d="M2,50 L4,37 C6,31 13,28.5 21,27.5 L35,27.5 C43,28.5 50,31 52,37 L54,50 Z" '
        f'fill="{robe}" stroke="{o}" stroke-width="0.6"/>',
        # fold lines on the sleeves
        f'<path d="M9,36 C10,41 10,46 9,50 M47,36 C46,41 46,46 47,50" fill="none" '
        f'stroke="{o}" stroke-width="0.4" opacity="0.6"/>',
        # front panel with its border and pattern
        f'<path d="M21.5,28 L34.5,28 L39,50 L17,50 Z" fill="{panel}" stroke="{o}" stroke-width="0.5"/>',
        f'<path d="M22.4,29 L20,50 M33.6,29 L36,50" stroke="{trim}" stroke-width="1.4"/>',
    ]
    for row, y in enumerate((34, 39.5, 45)):
        for x in (25, 28, 31) if row % 2 == 0 else (26.5, 29.5):
            s.append(f'<path d="M{x},{y - 1.6} L{x + 1.2},{y} L{x},{y + 1.6} L{x - 1.2},{y} Z" '
                     f'fill="{trim}" stroke="{o}" stroke-width="0.25"/>')
    if ermine:
        s.append(f'<path d="M4,37 C6,31 13,28.5 21,27.5 L21.5,31 C14,32 8.5,34 6.8,39 Z" '
                 f'fill="#fbfaf6" stroke="{o}" stroke-width="0.5"/>')
        s.append(f'<path d="M52,37 C50,31 43,28.5 35,27.5 L34.5,31 C42,32 47.5,34 49.2,39 Z" '
                 f'fill="#fbfaf6" stroke="{o}" stroke-width="0.5"/>')
        for x, y in ((9, 33.5), (14, 31.5), (18.5, 30), (47, 33.5), (42, 31.5), (37.5, 30)):
            s.append(f'<path d="M{x},{y - 1} L{x + 0.6},{y + 0.9} L{x - 0.6},{y + 0.9} Z" fill="{o}"/>')
    # collar
    s.append(f'<path d="M20,27.2 Q28,34.5 36,27.2 L35.2,25.6 Q28,31.6 20.8,25.6 Z" '
             f'fill="{trim}" stroke="{o}" stroke-width="0.5"/>')
    return "".join(s)


def _king(p):
    o = OUTLINE
    hair = p["hair"]
    s = [
        # hair falling behind the head
        f'<path d="M20.8,14 C20.5,22 19.5,27 18.6,29 L23,28 L23,18 Z M35.2,14 C35.5,22 36.5,27 37.4,29 '
        f'L33,28 L33,18 Z" fill="{hair}" stroke="{o}" stroke-width="0.5"/>',
        _robe(p, ermine=True),
        _face(p, beard=p.get("beard", hair)),
        # crown
        f'<path d="M19.5,11.2 L19,3.8 L22.6,7.4 L25.4,1.6 L28,6.4 L30.6,1.6 L33.4,7.4 L37,3.8 '
        f'L36.5,11.2 Z" fill="#e8b53a" stroke="{o}" stroke-width="0.6" stroke-linejoin="round"/>',
        f'<rect x="19.2" y="9.2" width="17.6" height="2.8" fill="#d29a22" stroke="{o}" stroke-width="0.5"/>',
        f'<circle cx="23" cy="10.6" r="0.8" fill="{p["jewel1"]}"/>',
        f'<circle cx="28" cy="10.6" r="0.9" fill="{p["jewel2"]}"/>',
        f'<circle cx="33" cy="10.6" r="0.8" fill="{p["jewel1"]}"/>',
        f'<circle cx="25.4" cy="1.8" r="0.8" fill="#e8b53a" stroke="{o}" stroke-width="0.3"/>',
        f'<circle cx="30.6" cy="1.8" r="0.8" fill="#e8b53a" stroke="{o}" stroke-width="0.3"/>',
        # sword held upright at the right
        f'<path d="M46.2,44 L46.2,6 L47.2,3.6 L48.2,6 L48.2,44 Z" fill="#dfe4ea" stroke="{o}" stroke-width="0.5"/>',
        f'<line x1="47.2" y1="7" x2="47.2" y2="43" stroke="#9aa3ad" stroke-width="0.35"/>',
        f'<rect x="43" y="42.6" width="8.4" height="1.8" rx="0.6" fill="#e8b53a" stroke="{o}" stroke-width="0.45"/>',
        f'<ellipse cx="47.2" cy="47" rx="2.6" ry="2.2" fill="{SKIN}" stroke="{o}" stroke-width="0.5"/>',
    ]
    return "".join(s)


def _queen(p):
    o = OUTLINE
    hair = p["hair"]
    s = [
        # long hair behind the head and over the shoulders
        f'<path d="M19.6,18 C19.2,9.5 23,6 28,6 C33,6 36.8,9.5 36.4,18 L38.6,31.5 L33.5,29.5 '
        f'L33.2,16 C31.5,12.6 24.5,12.6 22.8,16 L22.5,29.5 L17.4,31.5 Z" fill="{hair}" '
        f'stroke="{o}" stroke-width="0.5"/>',
        _robe(p),
        _face(p),
        # fringe
        f'<path d="M21.6,16.5 C22,11 25,9.6 28,9.6 C31,9.6 34,11 34.4,16.5 C32.5,13.2 30.4,12.4 28,13.4 '
        f'C25.6,12.4 23.5,13.2 21.6,16.5 Z" fill="{hair}" stroke="{o}" stroke-width="0.45"/>',
        # tiara
        f'<path d="M21.6,10.2 L22.6,4.6 L25.2,7.6 L28,2.6 L30.8,7.6 L33.4,4.6 L34.4,10.2 '
        f'Q28,8.4 21.6,10.2 Z" fill="#e8b53a" stroke="{o}" stroke-width="0.55" stroke-linejoin="round"/>',
        f'<circle cx="28" cy="7.2" r="1" fill="{p["jewel2"]}"/>',
        f'<circle cx="28" cy="2.6" r="0.8" fill="#fbfaf6" stroke="{o}" stroke-width="0.3"/>',
        # necklace
        f'<path d="M23.5,29.6 Q28,33.6 32.5,29.6" fill="none" stroke="#fbfaf6" stroke-width="0.9" '
        f'stroke-dasharray="0.9 0.6"/>',
        # a rose held in the left hand
        f'<path d="M12.6,46 C12,41 11,37 10.6,33.5" fill="none" stroke="#2f7a35" stroke-width="0.8"/>',
        f'<path d="M11.6,40 C9,39 8,37.4 8.6,36.4 C10,37 11.2,38.2 11.6,40 Z" fill="#3c9a44" '
        f'stroke="{o}" stroke-width="0.3"/>',
    ]
    for dx, dy in ((0, -2), (1.9, -0.6), (1.2, 1.6), (-1.2, 1.6), (-1.9, -0.6)):
        s.append(f'<circle cx="{10.6 + dx:.1f}" cy="{32.4 + dy:.1f}" r="1.7" fill="{p["flower"]}" '
                 f'stroke="{o}" stroke-width="0.3"/>')
    s.append('<circle cx="10.6" cy="32.4" r="1" fill="#f2c94c"/>')
    s.append(f'<ellipse cx="12.8" cy="46.6" rx="2.6" ry="2.2" fill="{SKIN}" stroke="{o}" stroke-width="0.5"/>')
    return "".join(s)


def _jack(p):
    o = OUTLINE
    hair = p["hair"]
    s = [
        # page-boy hair
        f'<path d="M20.4,20 C19.6,11 23.5,8.6 28,8.6 C32.5,8.6 36.4,11 35.6,20 C36.2,23 35.4,25 '
        f'33.6,25.4 L33.4,16 L22.6,16 L22.4,25.4 C20.6,25 19.8,23 20.4,20 Z" fill="{hair}" '
        f'stroke="{o}" stroke-width="0.5"/>',
        _robe(p),
        _face(p),
        # beret with a band and a feather
        f'<path d="M43.5,0.8 C39,1.6 35.8,4.2 34.6,8.2 C37.5,5.6 40.6,3.6 43.5,0.8 Z" fill="#fbfaf6" '
        f'stroke="{o}" stroke-width="0.45"/>',
        f'<path d="M18.6,12.2 C18,6 23,3.2 28.6,3.2 C35,3.2 39.4,6 38.4,10.6 C34.6,12.6 23.6,13.4 '
        f'18.6,12.2 Z" fill="{p["cap"]}" stroke="{o}" stroke-width="0.55"/>',
        f'<path d="M19,11.6 C24,12.8 34.4,12 38.2,10.1 L38.2,12 C34,13.8 24,14.6 19,13.4 Z" '
        f'fill="{p["trim"]}" stroke="{o}" stroke-width="0.45"/>',
        # halberd at the left
        f'<line x1="8.6" y1="4" x2="8.6" y2="50" stroke="#8a5a2b" stroke-width="1.3"/>',
        f'<path d="M8.6,1 L9.8,5.2 L8.6,6.2 L7.4,5.2 Z" fill="#dfe4ea" stroke="{o}" stroke-width="0.4"/>',
        f'<path d="M8.6,7 C12.5,7 14.4,9.4 14.4,12.8 C12.4,11.6 10.6,11.4 8.6,12 Z" fill="#dfe4ea" '
        f'stroke="{o}" stroke-width="0.45"/>',
        f'<path d="M8.6,8 L4.6,9.8 L8.6,11 Z" fill="#dfe4ea" stroke="{o}" stroke-width="0.4"/>',
        f'<ellipse cx="8.8" cy="40" rx="2.6" ry="2.2" fill="{SKIN}" stroke="{o}" stroke-width="0.5"/>',
    ]
    return "".join(s)


FIGURES = {"J": _jack, "Q": _queen, "K": _king}


def figure(rank, palette):
    """Upper half of a court figure in its 56 x 50 box."""
    return FIGURES[rank](palette)
