"""The felt table seen from above, the seat plates and the pot-total plate."""

import svg

TW, TH = 1200, 700


def stadium(x, y, w, h):
    """Path of a racetrack oval: a rectangle with half-circle ends."""
    r = h / 2
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w - r},{y + h} "
            f"H{x + r} A{r},{r} 0 0 1 {x + r},{y} Z")


def inset(box, d):
    x, y, w, h = box
    return (x + d, y + d, w - 2 * d, h - 2 * d)


def table_svg():
    outer = (24, 30, 1152, 630)
    wood = inset(outer, 52)
    felt = inset(wood, 12)
    line = inset(felt, 58)
    defs = (
        '<filter id="shadow" x="-10%" y="-10%" width="120%" height="130%">'
        '<feGaussianBlur stdDeviation="9"/></filter>'
        '<linearGradient id="rail" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#4a3326"/><stop offset="0.45" stop-color="#2a1b13"/>'
        '<stop offset="1" stop-color="#150d09"/></linearGradient>'
        '<linearGradient id="railsheen" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>'
        '<stop offset="0.18" stop-color="#ffffff" stop-opacity="0.04"/>'
        '<stop offset="0.8" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0.08"/></linearGradient>'
        '<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#c0874a"/><stop offset="0.5" stop-color="#8a5527"/>'
        '<stop offset="1" stop-color="#5c3416"/></linearGradient>'
        '<radialGradient id="felt" cx="0.5" cy="0.45" r="0.62" gradientTransform="translate(0.5 0.45) '
        'scale(1 1.7) translate(-0.5 -0.45)">'
        '<stop offset="0" stop-color="#2f8f55"/><stop offset="0.55" stop-color="#1f7242"/>'
        '<stop offset="1" stop-color="#0f4a29"/></radialGradient>'
        '<filter id="weave" x="0" y="0" width="100%" height="100%">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="7" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 0.07 0"/>'
        '<feComposite in2="SourceGraphic" operator="in"/></filter>'
        '<linearGradient id="innershadow" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#000000" stop-opacity="0.35"/>'
        '<stop offset="0.12" stop-color="#000000" stop-opacity="0"/></linearGradient>'
    )
    # The stitching of the padded rail: a dashed line along its middle.
    stitch = inset(outer, 24)
    body = (
        f'<path d="{stadium(*inset(outer, -2))}" transform="translate(0 10)" fill="#000" '
        f'opacity="0.55" filter="url(#shadow)"/>'
        f'<path d="{stadium(*outer)}" fill="url(#rail)"/>'
        f'<path d="{stadium(*outer)}" fill="url(#railsheen)"/>'
        f'<path d="{stadium(*stitch)}" fill="none" stroke="#000" stroke-opacity="0.35" '
        f'stroke-width="2" stroke-dasharray="7 5" transform="translate(0 1)"/>'
        f'<path d="{stadium(*stitch)}" fill="none" stroke="#b89a82" stroke-opacity="0.28" '
        f'stroke-width="1.3" stroke-dasharray="7 5"/>'
        f'<path d="{stadium(*outer)}" fill="none" stroke="#0b0705" stroke-width="2"/>'
        f'<path d="{stadium(*wood)}" fill="url(#wood)" stroke="#2a170a" stroke-width="1.5"/>'
        f'<path d="{stadium(*inset(wood, 4))}" fill="none" stroke="#e0b07a" stroke-opacity="0.45" '
        f'stroke-width="1"/>'
        f'<path d="{stadium(*felt)}" fill="url(#felt)" stroke="#082a16" stroke-width="1.5"/>'
        f'<path d="{stadium(*felt)}" fill="#fff" filter="url(#weave)"/>'
        f'<path d="{stadium(*felt)}" fill="url(#innershadow)"/>'
        f'<path d="{stadium(*line)}" fill="none" stroke="#d9e8c8" stroke-opacity="0.22" stroke-width="2.5"/>'
        # the house mark, below where the board cards lie
        + svg.text("QUILLON 7", "palatino-bold", 600, 478, 22, fill="#0b3a20", spacing=160,
                   extra='opacity="0.6"')
        + f'<path d="M470,500 H730" stroke="#0b3a20" stroke-opacity="0.35" stroke-width="1.5"/>'
        + f'<path d="M470,456 H730" stroke="#0b3a20" stroke-opacity="0.35" stroke-width="1.5"/>'
    )
    return svg.doc(TW, TH, body, defs)


def plate_svg(w, h, empty=False):
    """A seat plate: name on the upper line, stack on the lower line."""
    r = h * 0.2
    if empty:
        body = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="#0b1410" '
                f'fill-opacity="0.55"/>'
                f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{r - 1}" fill="none" '
                f'stroke="#cfd8d2" stroke-opacity="0.55" stroke-width="2.5" stroke-dasharray="10 7"/>')
        return svg.doc(w, h, body)
    defs = ('<linearGradient id="pl" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#3b414b"/><stop offset="0.5" stop-color="#23272e"/>'
            '<stop offset="1" stop-color="#14171b"/></linearGradient>'
            '<linearGradient id="edge" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#e9cf8f"/><stop offset="0.5" stop-color="#a98443"/>'
            '<stop offset="1" stop-color="#6e5428"/></linearGradient>'
            '<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0.22"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>')
    body = (f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="{r}" fill="url(#pl)" '
            f'stroke="url(#edge)" stroke-width="3"/>'
            f'<rect x="5" y="4.5" width="{w - 10}" height="{h * 0.42}" rx="{r - 3}" fill="url(#gloss)"/>'
            f'<line x1="{w * 0.1}" y1="{h / 2}" x2="{w * 0.9}" y2="{h / 2}" stroke="#000" '
            f'stroke-opacity="0.55" stroke-width="1.5"/>'
            f'<line x1="{w * 0.1}" y1="{h / 2 + 1.5}" x2="{w * 0.9}" y2="{h / 2 + 1.5}" stroke="#fff" '
            f'stroke-opacity="0.1" stroke-width="1.5"/>')
    return svg.doc(w, h, body, defs)


def total_plate_svg(w, h):
    r = h / 2
    defs = ('<linearGradient id="tp" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.7"/></linearGradient>')
    body = (f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="{r - 1.5}" fill="url(#tp)" '
            f'stroke="#d3ad62" stroke-opacity="0.8" stroke-width="2"/>'
            f'<rect x="5" y="4" width="{w - 10}" height="{h * 0.38}" rx="{r * 0.6}" fill="#fff" '
            f'fill-opacity="0.07"/>')
    return svg.doc(w, h, body, defs)


PIECES = {
    # name: (svg, width, height, description)
    "QLTable": (table_svg, TW, TH,
                "default table picture (served as Table + CRC): oval table seen from above, padded rail, wood trim, felt; transparent surround"),
    "Seat": (lambda: plate_svg(240, 88), 240, 88,
             "seat plate (2x of 120x44): name on the upper half, stack on the lower half"),
    "SeatEmpty": (lambda: plate_svg(240, 88, empty=True), 240, 88,
                  "empty-seat plate, translucent with a dashed edge (2x of 120x44)"),
    "TotalPlate": (lambda: total_plate_svg(200, 48), 200, 48,
                   "pot-total pill (2x of 100x24), text goes on top"),
}


def build(out, manifest):
    for name, (make, w, h, what) in PIECES.items():
        path = f"{out}/{name}.png"
        svg.render(make(), path)
        svg.optimise(path)
        manifest[name] = {"file": f"{name}.png", "type": "image/png", "width": w, "height": h,
                          "layout": what}
