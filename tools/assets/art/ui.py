"""Interface pictures: window buttons, form controls, action icons, the
table-list icon strip, the resize grip and the gradient overlays.

Icons are drawn at twice their usual display size so they stay sharp on
high-density screens (a 32 x 32 icon is meant for 16 x 16 CSS pixels, a 40 x 40
window button for 20 x 20)."""

import math

import suits
import svg

WHITE = "#ffffff"


def badge(colour, glyph, size=32, gid="bg"):
    """A round coloured badge with a white glyph; readable on light and dark panels."""
    r = size / 2
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{svg.lighten(colour, 0.18)}"/>'
            f'<stop offset="1" stop-color="{svg.darken(colour, 0.18)}"/></linearGradient></defs>'
            f'<circle cx="{r}" cy="{r}" r="{r - 1}" fill="url(#{gid})" stroke="{svg.darken(colour, 0.45)}" '
            f'stroke-width="1"/>{glyph}')


# ----------------------------------------------------------------- action icons
def block_icon():
    g = ('<circle cx="16" cy="16" r="9.5" fill="none" stroke="#fff" stroke-width="3"/>'
         '<path d="M9.5,9.5 L22.5,22.5" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')
    return badge("#d63a3a", g)


def chat_glyph():
    return ('<path d="M8,10 h16 a3,3 0 0 1 3,3 v7 a3,3 0 0 1 -3,3 h-9 l-5,4 v-4 h-2 a3,3 0 0 1 -3,-3 '
            'v-7 a3,3 0 0 1 3,-3 Z" fill="#fff"/>'
            '<circle cx="11.5" cy="16.5" r="1.6" fill="#2f7be5"/><circle cx="16" cy="16.5" r="1.6" fill="#2f7be5"/>'
            '<circle cx="20.5" cy="16.5" r="1.6" fill="#2f7be5"/>')


def stats_glyph():
    return ('<rect x="8" y="17" width="4" height="8" rx="1" fill="#fff"/>'
            '<rect x="14" y="11" width="4" height="14" rx="1" fill="#fff"/>'
            '<rect x="20" y="14" width="4" height="11" rx="1" fill="#fff"/>'
            '<path d="M7,26.5 H25" stroke="#fff" stroke-width="1.5" stroke-linecap="round"/>')


def chat_stats():
    return (f'<g>{badge("#2f7be5", chat_glyph())}</g>'
            f'<g transform="translate(32 0)">{badge("#2f9e6a", stats_glyph(), gid="bg2")}</g>')


def chop_icon():
    # a red chip split in two, the halves drifting apart
    def half(sign):
        x = 16 + sign * 1.2
        sweep = 1 if sign > 0 else 0
        return (f'<g transform="translate({sign * 1.3} {sign * 1.3})">'
                f'<path d="M{x},6.5 A9.5,9.5 0 0 {sweep} {x},25.5 Z" fill="#d23a36" stroke="#7d1d1a" '
                f'stroke-width="0.8"/>'
                f'<path d="M{x},8 A8,8 0 0 {sweep} {x},24" fill="none" stroke="#fff" '
                f'stroke-width="2.6" stroke-dasharray="3 3.3" stroke-dashoffset="-1.6"/>'
                f'<path d="M{x},12 A4,4 0 0 {sweep} {x},20 Z" fill="#fff"/></g>')
    return badge("#e7a23b", half(-1) + half(1))


def rabbit_icon():
    g = ('<ellipse cx="12.5" cy="10.5" rx="2.6" ry="6.5" fill="#fff" transform="rotate(-12 12.5 10.5)"/>'
         '<ellipse cx="19.5" cy="10.5" rx="2.6" ry="6.5" fill="#fff" transform="rotate(12 19.5 10.5)"/>'
         '<ellipse cx="12.5" cy="11" rx="1" ry="4" fill="#f3a5b5" transform="rotate(-12 12.5 11)"/>'
         '<ellipse cx="19.5" cy="11" rx="1" ry="4" fill="#f3a5b5" transform="rotate(12 19.5 11)"/>'
         '<ellipse cx="16" cy="20" rx="7.5" ry="6.5" fill="#fff"/>'
         '<circle cx="13.2" cy="19.3" r="1.1" fill="#6d3fb0"/><circle cx="18.8" cy="19.3" r="1.1" fill="#6d3fb0"/>'
         '<path d="M15,22 L17,22 L16,23.2 Z" fill="#e7838f"/>')
    return badge("#8a55d6", g)


def run_twice_icon():
    # two arrows chasing each other round a "2"
    g = ('<path d="M8.5,14 A8,8 0 0 1 22,10" fill="none" stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>'
         '<path d="M23.8,6.8 L23.4,12.4 L18.2,11 Z" fill="#fff"/>'
         '<path d="M23.5,18 A8,8 0 0 1 10,22" fill="none" stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>'
         '<path d="M8.2,25.2 L8.6,19.6 L13.8,21 Z" fill="#fff"/>'
         + svg.text("2", "sans-bold", 16, 16, 8, fill="#fff"))
    return badge("#1f9bb5", g)


# ----------------------------------------------------------------- table-list icons
def lock_glyph():
    return ('<path d="M11,15 v-3 a5,5 0 0 1 10,0 v3" fill="none" stroke="#fff" stroke-width="2.4"/>'
            '<rect x="8.5" y="14.5" width="15" height="11" rx="2" fill="#fff"/>'
            '<circle cx="16" cy="19.5" r="1.7" fill="#555"/><rect x="15.3" y="20" width="1.4" height="3" fill="#555"/>')


def star_glyph():
    return f'<polygon points="{svg.star_points(16, 16.8, 10, 4.3, 5)}" fill="#fff"/>'


def trophy_glyph():
    return ('<path d="M10,8 h12 v4 a6,6 0 0 1 -12,0 Z" fill="#fff"/>'
            '<path d="M10,9.5 h-3 a3,3.5 0 0 0 4,5 M22,9.5 h3 a3,3.5 0 0 1 -4,5" fill="none" stroke="#fff" stroke-width="1.6"/>'
            '<rect x="14.6" y="17" width="2.8" height="4" fill="#fff"/>'
            '<rect x="11" y="21" width="10" height="3.5" rx="1" fill="#fff"/>')


def bolt_glyph():
    return '<path d="M18,5 L9,18 H15 L13.5,27 L23,13.5 H17 Z" fill="#fff"/>'


def user_glyph():
    return ('<circle cx="16" cy="12" r="4.6" fill="#fff"/>'
            '<path d="M7.5,25 C8,19 11.5,17.5 16,17.5 C20.5,17.5 24,19 24.5,25 Z" fill="#fff"/>')


def clock_glyph():
    return ('<circle cx="16" cy="16" r="9" fill="none" stroke="#fff" stroke-width="2.2"/>'
            '<path d="M16,10.5 V16 L20,18.5" fill="none" stroke="#fff" stroke-width="2.2" stroke-linecap="round"/>')


def eye_glyph():
    return ('<path d="M5.5,16 C9,10 23,10 26.5,16 C23,22 9,22 5.5,16 Z" fill="#fff"/>'
            '<circle cx="16" cy="16" r="3.8" fill="#445"/><circle cx="17.2" cy="14.8" r="1.1" fill="#fff"/>')


def cards_glyph():
    return ('<rect x="7" y="8" width="11" height="15" rx="2" fill="#fff" transform="rotate(-12 12 16)"/>'
            '<rect x="14" y="9" width="11" height="15" rx="2" fill="#fff" stroke="#c23a3a" stroke-width="0.8" '
            'transform="rotate(10 19 16)"/>'
            + suits.pip(suits.HEARTS, 19.6, 16.6, 6, "#c23a3a"))


TABLE_ICONS = [
    ("lock", "password-protected table", "#6b7785", lock_glyph),
    ("star", "favourite", "#e3a21a", star_glyph),
    ("trophy", "tournament", "#c58b1c", trophy_glyph),
    ("bolt", "fast / turbo", "#e0652b", bolt_glyph),
    ("user", "you are seated here", "#2f7be5", user_glyph),
    ("clock", "waiting to start", "#7a5cc2", clock_glyph),
    ("eye", "watching", "#2f9e6a", eye_glyph),
    ("cards", "hand in play", "#c23a3a", cards_glyph),
]


def table_icons():
    return "".join(f'<g transform="translate({i * 32} 0)">{badge(col, make(), gid=f"bg{i}")}</g>'
                   for i, (_, _, col, make) in enumerate(TABLE_ICONS))


# ----------------------------------------------------------------- window buttons
def window_button(kind, hover):
    if kind == "close":
        fill, op = ("#e0453a", 1) if hover else ("#000000", 0.35)
        glyph = ('<path d="M13.5,13.5 L26.5,26.5 M26.5,13.5 L13.5,26.5" stroke="#fff" stroke-width="3.2" '
                 'stroke-linecap="round"/>')
    elif kind == "max":
        fill, op = ("#ffffff", 0.28) if hover else ("#000000", 0.35)
        glyph = '<rect x="12.5" y="12.5" width="15" height="15" rx="2" fill="none" stroke="#fff" stroke-width="3"/>'
    else:
        fill, op = ("#ffffff", 0.28) if hover else ("#000000", 0.35)
        glyph = '<path d="M12.5,26 H27.5" stroke="#fff" stroke-width="3.2" stroke-linecap="round"/>'
    return (f'<rect x="1" y="1" width="38" height="38" rx="7" fill="{fill}" fill-opacity="{op}" '
            f'stroke="#ffffff" stroke-opacity="{0.55 if hover else 0.25}" stroke-width="1.5"/>{glyph}')


# ----------------------------------------------------------------- form controls
def checkbox(checked):
    if not checked:
        return ('<rect x="3" y="3" width="26" height="26" rx="5" fill="#ffffff" stroke="#7d8791" stroke-width="2"/>'
                '<rect x="5" y="5" width="22" height="6" rx="3" fill="#000" opacity="0.05"/>')
    return ('<defs><linearGradient id="cb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a93f0"/>'
            '<stop offset="1" stop-color="#1f63c9"/></linearGradient></defs>'
            '<rect x="3" y="3" width="26" height="26" rx="5" fill="url(#cb)" stroke="#174f9f" stroke-width="2"/>'
            '<path d="M9,16.5 L14,21.5 L23.5,10.5" fill="none" stroke="#fff" stroke-width="3.6" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def radio_checked():
    return ('<defs><linearGradient id="rb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4a93f0"/>'
            '<stop offset="1" stop-color="#1f63c9"/></linearGradient></defs>'
            '<circle cx="16" cy="16" r="13" fill="url(#rb)" stroke="#174f9f" stroke-width="2"/>'
            '<circle cx="16" cy="16" r="5.5" fill="#fff"/>')


def resize_grip():
    lines = ""
    for d in (8, 15, 22):
        lines += (f'<path d="M{29 - d},29 L29,{29 - d}" stroke="#000" stroke-opacity="0.45" stroke-width="2.6" '
                  f'stroke-linecap="round" transform="translate(0.8 0.8)"/>'
                  f'<path d="M{29 - d},29 L29,{29 - d}" stroke="#e8ecef" stroke-width="2.2" stroke-linecap="round"/>')
    return lines


# ----------------------------------------------------------------- gradients
def gradient(length, horizontal):
    """A glossy overlay: light at the leading edge, clear in the middle, a
    little shade at the trailing edge, so it suits a button of any colour."""
    w, h = (length, 8) if horizontal else (8, length)
    x2, y2 = ("1", "0") if horizontal else ("0", "1")
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0.42"/>'
            '<stop offset="0.48" stop-color="#fff" stop-opacity="0.12"/>'
            '<stop offset="0.52" stop-color="#fff" stop-opacity="0.02"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.22"/></linearGradient>')
    return svg.doc(w, h, f'<rect width="{w}" height="{h}" fill="url(#g)"/>', defs), w, h


def icon(body, w=32, h=32):
    return svg.doc(w, h, body), w, h


PICTURES = {
    "Block": (lambda: icon(block_icon()), "block / mute player: red badge with a no-entry sign (2x of 16x16)"),
    "ChatStats": (lambda: icon(chat_stats(), 64, 32),
                  "2 cells of 32x32: 0 chat (speech bubble), 1 statistics (bar chart)"),
    "Checked": (lambda: icon(checkbox(True)), "ticked check box (2x of 16x16)"),
    "Unchecked": (lambda: icon(checkbox(False)), "empty check box (2x of 16x16)"),
    "RadioChecked": (lambda: icon(radio_checked()), "selected radio button (2x of 16x16)"),
    "Chop": (lambda: icon(chop_icon()), "chop: a chip split in two halves (2x of 16x16)"),
    "Rabbit": (lambda: icon(rabbit_icon()), "rabbit hunt: rabbit head on a violet badge (2x of 16x16)"),
    "RunTwice": (lambda: icon(run_twice_icon()), "run it twice: two arrows round a 2 (2x of 16x16)"),
    "Close": (lambda: icon(window_button("close", False), 40, 40), "window close button for a dark title bar (2x of 20x20)"),
    "CloseHover": (lambda: icon(window_button("close", True), 40, 40), "close button under the pointer (red)"),
    "Max": (lambda: icon(window_button("max", False), 40, 40), "window maximise button for a dark title bar (2x of 20x20)"),
    "MaxHover": (lambda: icon(window_button("max", True), 40, 40), "maximise button under the pointer"),
    "Min": (lambda: icon(window_button("min", False), 40, 40), "window minimise button for a dark title bar (2x of 20x20)"),
    "MinHover": (lambda: icon(window_button("min", True), 40, 40), "minimise button under the pointer"),
    "Resize": (lambda: icon(resize_grip()), "resize grip for the bottom-right corner of a window"),
    "TableIcons": (lambda: icon(table_icons(), 32 * len(TABLE_ICONS), 32),
                   f"{len(TABLE_ICONS)} cells of 32x32 (2x of 16x16): "
                   + ", ".join(f"{i} {name} ({what})" for i, (name, what, _, _) in enumerate(TABLE_ICONS))),
}
for n in (16, 20, 25, 30, 35, 40):
    PICTURES[f"Grad{n}"] = ((lambda n=n: gradient(n, False)),
                            f"vertical gloss overlay {n} px high (white at the top to shade at the bottom, "
                            "semi-transparent): repeat-x over a button colour")
for n in (16, 32):
    PICTURES[f"Grad{n}H"] = ((lambda n=n: gradient(n, True)),
                             f"horizontal gloss overlay {n} px wide (light on the left to shade on the right, "
                             "semi-transparent): repeat-y over a panel colour")

CELLS = {"ChatStats": [32, 32], "TableIcons": [32, 32]}


def build(out, manifest):
    for name, (make, what) in PICTURES.items():
        text, w, h = make()
        path = f"{out}/{name}.png"
        svg.render(text, path)
        svg.optimise(path, 5)
        entry = {"file": f"{name}.png", "type": "image/png", "width": w, "height": h, "layout": what}
        if name in CELLS:
            entry["cell"] = CELLS[name]
        manifest[name] = entry
