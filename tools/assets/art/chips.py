"""Casino chips: one column per denomination; row 0 a chip seen from above,
row 1 a small stack of five of them seen from the side."""

import math

import svg

CELL = 64
# (label, value, body colour, edge-spot colour, label colour)
DENOMS = [
    ("1", 1, "#f1efe8", "#2f5fb3", "#2f5fb3"),
    ("5", 5, "#c9252f", "#f6f1e6", "#c9252f"),
    ("25", 25, "#1f8a47", "#f6f1e6", "#1f8a47"),
    ("100", 100, "#22252a", "#f6f1e6", "#22252a"),
    ("500", 500, "#6d35a8", "#f6f1e6", "#6d35a8"),
    ("1K", 1000, "#f0a21d", "#3a2a12", "#b06b00"),
    ("5K", 5000, "#e2568f", "#f6f1e6", "#c23a74"),
    ("25K", 25000, "#3ca6df", "#14466d", "#1a6fa3"),
    ("100K", 100000, "#8a5a2e", "#f2d49b", "#8a5a2e"),
    ("500K", 500000, "#1b8f8a", "#f6f1e6", "#137571"),
    ("1M", 1000000, "#b7bcc4", "#c9252f", "#6c727b"),
    ("5M", 5000000, "#d9b24a", "#22252a", "#8f6d12"),
]


def top_chip(cx, cy, r, body, spot, label_col, label):
    """A chip seen from above with edge spots, an inner ring and a value inlay."""
    parts = [f'<circle cx="{cx}" cy="{cy + 1.2}" r="{r}" fill="#000" opacity="0.35"/>',
             f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{body}" stroke="{svg.darken(body, 0.45)}" '
             f'stroke-width="1"/>']
    for i in range(6):
        a = math.radians(i * 60)
        a0, a1 = a - math.radians(11), a + math.radians(11)
        ro, ri = r - 0.5, r * 0.7
        pts = [(cx + ro * math.cos(a0), cy + ro * math.sin(a0)),
               (cx + ro * math.cos(a1), cy + ro * math.sin(a1)),
               (cx + ri * math.cos(a1), cy + ri * math.sin(a1)),
               (cx + ri * math.cos(a0), cy + ri * math.sin(a0))]
        parts.append(f'<path d="M{pts[0][0]:.2f},{pts[0][1]:.2f} A{ro},{ro} 0 0 1 {pts[1][0]:.2f},'
                     f'{pts[1][1]:.2f} L{pts[2][0]:.2f},{pts[2][1]:.2f} A{ri},{ri} 0 0 0 '
                     f'{pts[3][0]:.2f},{pts[3][1]:.2f} Z" fill="{spot}"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.66}" fill="none" stroke="{spot}" '
                 f'stroke-width="{r * 0.05:.2f}" stroke-dasharray="{r * 0.12:.2f} {r * 0.12:.2f}"/>')
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.56}" fill="#fbf8f0" stroke="{svg.darken(body, 0.3)}" '
                 f'stroke-width="0.8"/>')
    parts.append(svg.text(label, "sans-bold", cx, cy, r * 0.32, fill=label_col,
                          fit_width=r * 0.88))
    # a soft highlight across the top left
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#chipgloss)"/>')
    return "".join(parts)


def side_chip(cx, y, rx, ry, thick, body, spot, phase=0):
    """One chip of a stack seen at an angle: the rim band and the top face."""
    dark = svg.darken(body, 0.3)
    parts = [f'<path d="M{cx - rx},{y} v{thick} a{rx},{ry} 0 0 0 {2 * rx},0 v{-thick} Z" '
             f'fill="{dark}" stroke="{svg.darken(body, 0.55)}" stroke-width="0.6"/>']
    # spots on the rim band, spaced as they would show from the side
    for i in range(4):
        deg = phase + i * 60
        if not 8 < deg < 172:
            continue
        a = math.radians(deg)
        x = cx - rx * math.cos(a)
        w = rx * 0.38 * math.sin(a)
        parts.append(f'<rect x="{x - w / 2:.2f}" y="{y + ry * math.sin(a) * 0.96:.2f}" width="{w:.2f}" '
                     f'height="{thick}" fill="{spot}"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{y}" rx="{rx}" ry="{ry}" fill="{body}" '
                 f'stroke="{svg.darken(body, 0.45)}" stroke-width="0.6"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{y}" rx="{rx * 0.56}" ry="{ry * 0.56}" fill="#fbf8f0" '
                 f'opacity="0.85"/>')
    return "".join(parts)


def sheet():
    defs = ('<radialGradient id="chipgloss" cx="0.35" cy="0.3" r="0.7">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0.35"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0.05"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.12"/></radialGradient>')
    cells = []
    for i, (label, _, body, spot, label_col) in enumerate(DENOMS):
        x = i * CELL
        cells.append(top_chip(x + 32, 31, 29, body, spot, label_col, label))
        stack = [f'<ellipse cx="{x + 32}" cy="{CELL + 53}" rx="27" ry="9" fill="#000" opacity="0.3"/>']
        for k in range(5):
            y = CELL + 47 - k * 7.2
            stack.append(side_chip(x + 32, y, 26, 8.5, 6.2, body, spot, phase=(k * 23 + i * 7) % 60))
        cells.append("".join(stack))
    return svg.doc(len(DENOMS) * CELL, 2 * CELL, "".join(cells), defs)


LAYOUT = ("12 columns x 2 rows of 64x64 cells; columns are the denominations "
          + ", ".join(d[0] for d in DENOMS)
          + "; row 0 one chip seen from above, row 1 a stack of five seen from the side")


def build(out, manifest):
    path = f"{out}/Chips.png"
    svg.render(sheet(), path)
    svg.optimise(path)
    manifest["Chips"] = {"file": "Chips.png", "type": "image/png", "width": len(DENOMS) * CELL,
                         "height": 2 * CELL, "cell": [CELL, CELL], "layout": LAYOUT,
                         "values": [d[1] for d in DENOMS]}
