"""Small helpers for writing SVG by hand and rendering it to PNG.

Text is turned into outlines with fontTools so that a picture never depends on
the fonts of the machine that renders it; only the font files named below (from
Debian's fonts-urw-base35 and fonts-dejavu-core) are read.
"""

import math
import os
import subprocess
import tempfile

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

URW = "/usr/share/fonts/opentype/urw-base35"
DEJAVU = "/usr/share/fonts/truetype/dejavu"

FONT_FILES = {
    "serif-bold": f"{URW}/C059-Bold.otf",
    "serif": f"{URW}/C059-Roman.otf",
    "palatino-bold": f"{URW}/P052-Bold.otf",
    "palatino": f"{URW}/P052-Roman.otf",
    "times-bold": f"{URW}/NimbusRoman-Bold.otf",
    "sans-bold": f"{URW}/NimbusSans-Bold.otf",
    "sans": f"{URW}/NimbusSans-Regular.otf",
    "narrow-bold": f"{URW}/NimbusSansNarrow-Bold.otf",
    "gothic-demi": f"{URW}/URWGothic-Demi.otf",
    "gothic": f"{URW}/URWGothic-Book.otf",
    "dejavu-bold": f"{DEJAVU}/DejaVuSans-Bold.ttf",
}

_fonts = {}


class Font:
    def __init__(self, key):
        self.tt = TTFont(FONT_FILES[key])
        self.glyphs = self.tt.getGlyphSet()
        self.cmap = self.tt.getBestCmap()
        self.upm = self.tt["head"].unitsPerEm

    def glyph(self, ch):
        return self.glyphs[self.cmap[ord(ch)]]

    def advance(self, ch):
        return self.tt["hmtx"][self.cmap[ord(ch)]][0]


def font(key):
    if key not in _fonts:
        _fonts[key] = Font(key)
    return _fonts[key]


def text_layout(text, key, spacing=0):
    """Glyph names and pen positions (font units) of a line of text."""
    f = font(key)
    x = 0
    placed = []
    for ch in text:
        placed.append((ch, x))
        x += f.advance(ch) + spacing
    return placed, x - spacing


def text_bounds(text, key, spacing=0):
    """Ink box (x0, y0, x1, y1) in font units, y up."""
    f = font(key)
    placed, _ = text_layout(text, key, spacing)
    box = None
    for ch, x in placed:
        pen = BoundsPen(f.glyphs)
        f.glyph(ch).draw(pen)
        if pen.bounds is None:
            continue
        b = (pen.bounds[0] + x, pen.bounds[1], pen.bounds[2] + x, pen.bounds[3])
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                     max(box[2], b[2]), max(box[3], b[3]))
    return box


def text_path_d(text, key, spacing=0):
    f = font(key)
    placed, _ = text_layout(text, key, spacing)
    parts = []
    for ch, x in placed:
        pen = SVGPathPen(f.glyphs)
        f.glyph(ch).draw(pen)
        d = pen.getCommands()
        if d:
            parts.append(f'<path transform="translate({x} 0)" d="{d}"/>')
    return "".join(parts)


def text(s, key, cx, cy, height, fill="#000", anchor="middle", spacing=0,
         squeeze=1.0, extra="", fit_width=None):
    """Outlined text whose ink box is placed by its centre (cx, cy) and whose
    ink height is `height` (px).  anchor may be "middle", "start" (cx is the
    left ink edge) or "end" (cx is the right ink edge).  `squeeze` narrows the
    letters; `fit_width` narrows them further when the ink is wider."""
    x0, y0, x1, y1 = text_bounds(s, key, spacing)
    scale = height / (y1 - y0)
    sx = scale * squeeze
    if fit_width is not None and (x1 - x0) * sx > fit_width:
        sx = fit_width / (x1 - x0)
    w = (x1 - x0) * sx
    if anchor == "middle":
        left = cx - w / 2
    elif anchor == "start":
        left = cx
    else:
        left = cx - w
    tx = left - x0 * sx
    ty = cy + (y0 + y1) / 2 * scale
    return (f'<g transform="translate({tx:.3f} {ty:.3f}) scale({sx:.5f} {-scale:.5f})" '
            f'fill="{fill}" {extra}>{text_path_d(s, key, spacing)}</g>')


def text_width(s, key, height, spacing=0, squeeze=1.0):
    x0, y0, x1, y1 = text_bounds(s, key, spacing)
    return (x1 - x0) * height / (y1 - y0) * squeeze


def doc(width, height, body, defs="", view=None):
    vb = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
            f'height="{height}" viewBox="{vb}"><defs>{defs}</defs>{body}</svg>')


def render(svg_text, png_path, width=None, height=None, keep_svg=None):
    """Render SVG text to a PNG file with rsvg-convert."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        name = f.name
    try:
        cmd = ["rsvg-convert", "-f", "png", "-o", png_path]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        subprocess.run(cmd + [name], check=True)
        if keep_svg:
            os.makedirs(os.path.dirname(keep_svg), exist_ok=True)
            with open(keep_svg, "w") as out:
                out.write(svg_text)
    finally:
        os.unlink(name)


def optimise(png_path, level=2):
    subprocess.run(["optipng", "-quiet", f"-o{level}", "-strip", "all", png_path],
                   check=True)


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Blend two #rrggbb colours (t=0 gives a, t=1 gives b)."""
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)
