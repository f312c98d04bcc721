"""64 avatars: 8 x 8 cells of 96 x 96, numbered 0..63 left to right, top to
bottom.  People of many looks, animals and a few characters, each on its own
coloured tile."""

import math

import svg

CELL = 96
INK = "#2b2522"
SKINS = ["#fbd9c4", "#f2c48f", "#e0a96d", "#c68646", "#8d5630", "#5e3b24"]
BACKS = ["#5b8def", "#f2a541", "#58b368", "#e5566d", "#9b6fd6", "#3fb6b2", "#f47c50",
         "#6c7a89", "#d9b23f", "#4e6fd1", "#c75b9b", "#2f9e7a", "#e07a5f", "#7e57c2",
         "#43a0d9", "#b5835a"]


# ----------------------------------------------------------------- people
def shirt(style, col):
    dark = svg.darken(col, 0.25)
    base = (f'<path d="M10,96 C12,82 24,74 38,72 L58,72 C72,74 84,82 86,96 Z" fill="{col}" '
            f'stroke="{dark}" stroke-width="1"/>')
    if style == "tee":
        return base + f'<path d="M38,72 Q48,84 58,72" fill="none" stroke="{dark}" stroke-width="2"/>'
    if style == "hoodie":
        return (f'<path d="M22,86 C20,70 30,62 48,62 C66,62 76,70 74,86 Z" fill="{dark}"/>' + base
                + f'<path d="M36,72 Q48,90 60,72" fill="{svg.darken(col, 0.12)}" stroke="{dark}" stroke-width="1.2"/>'
                + f'<path d="M44,80 L43,92 M52,80 L53,92" stroke="#f4f4f4" stroke-width="1.6" stroke-linecap="round"/>')
    if style == "suit":
        return (base
                + '<path d="M39,72 L48,90 L57,72 Z" fill="#fbfbfb"/>'
                + '<path d="M46.5,76 L49.5,76 L51,92 L48,96 L45,92 Z" fill="#c62a2f"/>'
                + f'<path d="M38,72 L48,96 L30,96 L33,78 Z M58,72 L48,96 L66,96 L63,78 Z" fill="{dark}"/>')
    if style == "turtleneck":
        return base + f'<rect x="38" y="66" width="20" height="10" rx="4" fill="{dark}"/>'
    if style == "collar":
        return (base + '<path d="M38,72 L44,82 L48,75 L52,82 L58,72 Z" fill="#fbfbfb" '
                'stroke="#d0d0d0" stroke-width="0.8"/>'
                + f'<circle cx="48" cy="86" r="1.2" fill="{dark}"/><circle cx="48" cy="92" r="1.2" fill="{dark}"/>')
    if style == "dress":
        return (base + f'<path d="M36,72 Q48,86 60,72" fill="{svg.lighten(col, 0.25)}" '
                f'stroke="{dark}" stroke-width="1"/>'
                + '<path d="M40,76 Q48,83 56,76" fill="none" stroke="#fff3c4" stroke-width="1.6" '
                  'stroke-dasharray="1.5 1.5"/>')
    return base


def head(skin, ears=True):
    dark = svg.darken(skin, 0.2)
    s = f'<path d="M41,58 L41,74 Q48,79 55,74 L55,58 Z" fill="{dark}"/>'
    if ears:
        s += (f'<ellipse cx="29.5" cy="48" rx="4.2" ry="5.5" fill="{skin}" stroke="{dark}" stroke-width="1"/>'
              f'<ellipse cx="66.5" cy="48" rx="4.2" ry="5.5" fill="{skin}" stroke="{dark}" stroke-width="1"/>')
    s += f'<ellipse cx="48" cy="45" rx="18.5" ry="21.5" fill="{skin}" stroke="{dark}" stroke-width="1"/>'
    return s


def face(skin, mood="smile", eyes="dot", brows=INK, blush=True):
    s = ""
    if eyes == "dot":
        s += (f'<ellipse cx="41" cy="46" rx="2.2" ry="2.6" fill="{INK}"/>'
              f'<ellipse cx="55" cy="46" rx="2.2" ry="2.6" fill="{INK}"/>'
              '<circle cx="41.8" cy="45.1" r="0.8" fill="#fff"/><circle cx="55.8" cy="45.1" r="0.8" fill="#fff"/>')
    elif eyes == "closed":
        s += (f'<path d="M38,46 Q41,49 44,46 M52,46 Q55,49 58,46" fill="none" stroke="{INK}" '
              f'stroke-width="1.8" stroke-linecap="round"/>')
    elif eyes == "wink":
        s += (f'<ellipse cx="41" cy="46" rx="2.2" ry="2.6" fill="{INK}"/>'
              f'<path d="M52,46.5 Q55,44 58,46.5" fill="none" stroke="{INK}" stroke-width="1.8" '
              f'stroke-linecap="round"/>')
    if brows:
        s += (f'<path d="M37,40 Q41,38 44.5,39.5 M51.5,39.5 Q55,38 59,40" fill="none" stroke="{brows}" '
              f'stroke-width="1.8" stroke-linecap="round"/>')
    s += (f'<path d="M48,48 Q46.5,53 48.5,53.5" fill="none" stroke="{svg.darken(skin, 0.3)}" '
          f'stroke-width="1.3" stroke-linecap="round"/>')
    if mood == "smile":
        s += '<path d="M42,57.5 Q48,62.5 54,57.5" fill="none" stroke="#8a3b34" stroke-width="1.8" stroke-linecap="round"/>'
    elif mood == "grin":
        s += '<path d="M41.5,56.5 Q48,65 54.5,56.5 Z" fill="#fff" stroke="#8a3b34" stroke-width="1.4" stroke-linejoin="round"/>'
    elif mood == "flat":
        s += '<path d="M43.5,58.5 L52.5,58.5" stroke="#8a3b34" stroke-width="1.8" stroke-linecap="round"/>'
    elif mood == "smirk":
        s += '<path d="M43,58.5 Q50,60.5 54.5,56.5" fill="none" stroke="#8a3b34" stroke-width="1.8" stroke-linecap="round"/>'
    elif mood == "lips":
        s += '<path d="M43.5,58 Q48,56 52.5,58 Q48,62 43.5,58 Z" fill="#c9425a"/>'
    if blush:
        s += ('<ellipse cx="36.5" cy="53" rx="3" ry="1.8" fill="#ef8a80" opacity="0.45"/>'
              '<ellipse cx="59.5" cy="53" rx="3" ry="1.8" fill="#ef8a80" opacity="0.45"/>')
    return s


def hair_back(style, col):
    if style == "long":
        return f'<path d="M27,48 C24,24 35,18 48,18 C61,18 72,24 69,48 L72,82 Q60,86 58,76 L38,76 Q36,86 24,82 Z" fill="{col}"/>'
    if style == "bob":
        return f'<path d="M26,50 C24,26 35,19 48,19 C61,19 72,26 70,50 L71,64 Q64,68 60,62 L36,62 Q32,68 25,64 Z" fill="{col}"/>'
    if style == "afro":
        bumps = "".join(f'<circle cx="{48 + 24 * c}" cy="{38 + 20 * s}" r="11" fill="{col}"/>'
                        for c, s in ((-1, 0), (1, 0), (-0.7, -0.7), (0.7, -0.7), (0, -1), (-0.95, 0.5),
                                     (0.95, 0.5)))
        return f'<circle cx="48" cy="38" r="26" fill="{col}"/>' + bumps
    if style == "ponytail":
        return f'<path d="M62,30 C80,30 82,56 74,70 C72,58 70,46 60,40 Z" fill="{col}"/>'
    if style == "bun":
        return f'<circle cx="48" cy="19" r="9" fill="{col}"/>'
    if style == "braids":
        return (f'<path d="M27,48 C24,24 35,18 48,18 C61,18 72,24 69,48 Z" fill="{col}"/>'
                + "".join(f'<ellipse cx="{x}" cy="{y}" rx="4.5" ry="5" fill="{col}"/>'
                          for x in (28, 68) for y in (56, 65, 74)))
    return ""


def hair_front(style, col):
    if style in ("short", "ponytail", "bun"):
        return f'<path d="M29.5,47 C27,27 37,22 48,22 C61,22 70,28 66.5,47 C64,36 60,32 54,31 C47,35 38,35 29.5,47 Z" fill="{col}"/>'
    if style == "side":
        return f'<path d="M29.5,48 C27,26 37,21 48,21 C61,21 70,27 66.5,46 C65,38 62,34 58,32 C52,34 44,32 40,28 C36,33 32,38 29.5,48 Z" fill="{col}"/>'
    if style == "spiky":
        return (f'<path d="M29,46 L27,30 L33,32 L32,20 L39,26 L42,15 L48,24 L54,15 L57,26 L64,20 '
                f'L63,32 L69,30 L67,46 C64,36 58,32 48,32 C38,32 32,36 29,46 Z" fill="{col}"/>')
    if style == "mohawk":
        return f'<path d="M42,30 C40,18 44,10 48,8 C52,10 56,18 54,30 Z" fill="{col}"/>'
    if style == "curly":
        return "".join(f'<circle cx="{x}" cy="{y}" r="6.5" fill="{col}"/>'
                       for x, y in ((32, 38), (36, 30), (43, 25), (50, 24), (57, 26), (63, 31), (65, 39)))
    if style in ("long", "bob", "braids"):
        return f'<path d="M29.5,46 C28,27 37,22 48,22 C59,22 68,27 66.5,46 C62,38 56,32 47,31 C43,36 36,40 29.5,46 Z" fill="{col}"/>'
    if style == "buzz":
        return f'<path d="M30,44 C29,28 37,23 48,23 C59,23 67,28 66,44 C62,34 56,30 48,30 C40,30 34,34 30,44 Z" fill="{col}" opacity="0.85"/>'
    if style == "bald":
        return (f'<path d="M29.5,50 C29,44 30,40 31,38 L33,46 Z M66.5,50 C67,44 66,40 65,38 L63,46 Z" fill="{col}"/>'
                '<ellipse cx="42" cy="29" rx="5" ry="2.6" fill="#fff" opacity="0.35"/>')
    return ""


def beard(kind, col):
    if kind == "full":
        return (f'<path d="M29.5,47 C30,64 38,71 48,71 C58,71 66,64 66.5,47 C64,54 60,56 56,55 '
                f'C52,54 44,54 40,55 C36,56 32,54 29.5,47 Z" fill="{col}"/>'
                '<path d="M43,58.5 Q48,61 53,58.5" fill="none" stroke="#8a3b34" stroke-width="1.6" stroke-linecap="round"/>')
    if kind == "moustache":
        return f'<path d="M40,56 Q44,51.5 48,54 Q52,51.5 56,56 Q52,55 48,56 Q44,55 40,56 Z" fill="{col}"/>'
    if kind == "goatee":
        return (f'<path d="M42,55 Q48,52 54,55 Q48,54.5 42,55 Z M44.5,62 Q48,70 51.5,62 Q48,63.5 44.5,62 Z" '
                f'fill="{col}" stroke="{col}" stroke-width="1.2"/>')
    if kind == "stubble":
        return ('<path d="M31,52 C33,66 40,70 48,70 C56,70 63,66 65,52 C60,60 36,60 31,52 Z" '
                'fill="#3b2a20" opacity="0.22"/>')
    return ""


def glasses(kind):
    if kind == "round":
        return (f'<circle cx="41" cy="46" r="6" fill="#ffffff" fill-opacity="0.25" stroke="{INK}" stroke-width="1.8"/>'
                f'<circle cx="55" cy="46" r="6" fill="#ffffff" fill-opacity="0.25" stroke="{INK}" stroke-width="1.8"/>'
                f'<path d="M47,45.5 Q48,44 49,45.5 M35,45 L30,44 M61,45 L66,44" fill="none" stroke="{INK}" stroke-width="1.6"/>')
    if kind == "square":
        return (f'<rect x="34" y="41" width="13" height="10" rx="2.5" fill="#fff" fill-opacity="0.25" stroke="#5a3a22" stroke-width="2"/>'
                f'<rect x="49" y="41" width="13" height="10" rx="2.5" fill="#fff" fill-opacity="0.25" stroke="#5a3a22" stroke-width="2"/>'
                '<path d="M47,45 L49,45 M34,44 L30,43 M62,44 L66,43" stroke="#5a3a22" stroke-width="1.8"/>')
    if kind == "shades":
        return ('<path d="M32,42 L64,42 L63,47 C62,52 53,52 51.5,47 L50,44 L46,44 L44.5,47 C43,52 34,52 33,47 Z" '
                f'fill="{INK}"/><path d="M36,44 L40,44" stroke="#fff" stroke-width="1.2" opacity="0.6"/>'
                f'<path d="M32,43 L29,42 M64,43 L67,42" stroke="{INK}" stroke-width="1.8"/>')
    return ""


def hat(kind, col):
    if not kind:
        return ""
    d = svg.darken(col, 0.25)
    if kind == "cap":
        return (f'<path d="M29,40 C28,22 38,18 48,18 C60,18 68,24 67,40 Z" fill="{col}"/>'
                f'<path d="M29,40 Q48,34 67,40 L80,42 Q78,46 66,44 Q48,40 30,44 Z" fill="{d}"/>'
                f'<circle cx="48" cy="19" r="2" fill="{d}"/>')
    if kind == "beanie":
        return (f'<path d="M28.5,38 C28,20 38,14 48,14 C58,14 68,20 67.5,38 Z" fill="{col}"/>'
                f'<rect x="27" y="33" width="42" height="9" rx="4" fill="{d}"/>'
                f'<circle cx="48" cy="12" r="6" fill="{svg.lighten(col, 0.5)}"/>')
    if kind == "cowboy":
        return (f'<ellipse cx="48" cy="33" rx="33" ry="6.5" fill="{d}"/>'
                f'<path d="M33,34 C32,20 38,13 42,15 Q48,19 54,15 C58,13 64,20 63,34 Z" fill="{col}"/>'
                f'<rect x="33" y="28" width="30" height="4" fill="{svg.darken(col, 0.45)}"/>')
    if kind == "tophat":
        return (f'<ellipse cx="48" cy="30" rx="26" ry="5" fill="{INK}"/>'
                f'<rect x="34" y="4" width="28" height="27" rx="2" fill="{INK}"/>'
                f'<rect x="34" y="22" width="28" height="5" fill="{col}"/>')
    if kind == "fedora":
        return (f'<ellipse cx="48" cy="32" rx="27" ry="6" fill="{d}"/>'
                f'<path d="M32,33 C31,19 38,13 48,16 C58,13 65,19 64,33 Z" fill="{col}"/>'
                f'<rect x="32" y="26" width="32" height="5" fill="{INK}"/>')
    if kind == "headband":
        return f'<path d="M29,34 Q48,24 67,34 L67,40 Q48,30 29,40 Z" fill="{col}"/>'
    if kind == "bandana":
        return (f'<path d="M29,42 C27,22 38,18 48,18 C58,18 69,22 67,42 Q48,30 29,42 Z" fill="{col}"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="1.4" fill="#fff"/>'
                          for x, y in ((38, 26), (48, 23), (58, 26), (43, 31), (53, 31)))
                + f'<path d="M66,36 L78,44 L74,48 L70,40 Z" fill="{col}"/>')
    if kind == "crown":
        return (f'<path d="M31,34 L30,16 L38,25 L48,12 L58,25 L66,16 L65,34 Z" fill="#f2c14e" '
                f'stroke="#b8860b" stroke-width="1.2"/><circle cx="48" cy="28" r="2.5" fill="{col}"/>')
    if kind == "wizard":
        return (f'<ellipse cx="48" cy="31" rx="28" ry="6" fill="{d}"/>'
                f'<path d="M33,31 L52,2 Q56,0 56,6 L63,31 Z" fill="{col}"/>'
                + svg.star_points(46, 22, 3.2, 1.4, 5).join(('<polygon points="', '" fill="#f7d35c"/>')))
    if kind == "chef":
        return ('<rect x="33" y="22" width="30" height="12" fill="#fbfbfb" stroke="#ddd"/>'
                '<circle cx="38" cy="18" r="8" fill="#fbfbfb"/><circle cx="48" cy="14" r="9" fill="#fbfbfb"/>'
                '<circle cx="58" cy="18" r="8" fill="#fbfbfb"/>')
    if kind == "beret":
        return (f'<path d="M28,36 C26,24 38,19 50,19 C64,19 72,26 68,34 Q48,30 28,36 Z" fill="{col}"/>'
                f'<rect x="47" y="15" width="2" height="5" fill="{col}"/>')
    return ""


def earrings(col):
    return (f'<circle cx="29.5" cy="56" r="2.2" fill="{col}"/><circle cx="66.5" cy="56" r="2.2" fill="{col}"/>')


def person(skin, hair_style, hair_col, top, top_col, mood="smile", eyes="dot", facial="",
           specs="", headwear="", hat_col="#444", earring="", extra=""):
    s = hair_back(hair_style, hair_col) + shirt(top, top_col) + head(skin)
    s += face(skin, mood, eyes, brows=svg.darken(hair_col, 0.2) if hair_style != "bald" else INK)
    s += beard(facial, hair_col) + hair_front(hair_style, hair_col)
    if earring:
        s += earrings(earring)
    s += glasses(specs) + hat(headwear, hat_col) + extra
    return s


PEOPLE = [
    ("short", "#3b2417", "tee", "#2e6fd8", "smile", "", "", ""),
    ("long", "#d9a441", "dress", "#d9466f", "lips", "", "", ""),
    ("bald", "#5a3a22", "suit", "#2d3440", "smirk", "full", "", ""),
    ("afro", "#1f1512", "tee", "#f2b134", "grin", "", "", ""),
    ("bob", "#b5412a", "turtleneck", "#2f9e7a", "smile", "", "round", ""),
    ("spiky", "#f0d46a", "hoodie", "#e5566d", "grin", "", "", ""),
    ("bun", "#2a1d17", "collar", "#8e5cd9", "smile", "", "square", ""),
    ("side", "#6e4a2f", "suit", "#1f3a68", "smile", "moustache", "", ""),
    ("mohawk", "#e0457b", "tee", "#1c1c1c", "smirk", "", "", ""),
    ("curly", "#7a4a25", "collar", "#f07f3c", "smile", "", "", ""),
    ("braids", "#1b1411", "dress", "#f2c14e", "lips", "", "", ""),
    ("buzz", "#2a2a2a", "hoodie", "#5d6d7e", "flat", "stubble", "shades", ""),
    ("long", "#1c1c1c", "collar", "#e04848", "smile", "", "", ""),
    ("short", "#c7c2bb", "suit", "#4b4f56", "smile", "full", "round", ""),
    ("ponytail", "#8a3c1f", "tee", "#33a1de", "grin", "", "", ""),
    ("side", "#e8c170", "turtleneck", "#222831", "smirk", "", "shades", ""),
    ("bald", "#1b1411", "collar", "#46a35e", "grin", "goatee", "", ""),
    ("bob", "#222", "dress", "#7e57c2", "lips", "", "", ""),
    ("short", "#4a2c1a", "tee", "#c0392b", "smile", "stubble", "", "cap"),
    ("long", "#a0522d", "hoodie", "#3f7f5f", "smile", "", "", "beanie"),
    ("short", "#2a1d17", "collar", "#b5835a", "smirk", "moustache", "", "cowboy"),
    ("side", "#5a3a22", "suit", "#111", "smile", "", "", "tophat"),
    ("short", "#6b6b6b", "suit", "#6d4c3d", "flat", "goatee", "", "fedora"),
    ("curly", "#f2d16b", "tee", "#ff7043", "grin", "", "", "headband"),
    ("long", "#3b2417", "tee", "#f2f2f2", "smile", "", "", "bandana"),
    ("side", "#c8a165", "collar", "#9b2335", "smile", "full", "", "crown"),
    ("long", "#dcdcdc", "dress", "#3d5a98", "smile", "full", "", "wizard"),
    ("short", "#2a1d17", "collar", "#fbfbfb", "grin", "moustache", "", "chef"),
    ("bob", "#d35400", "turtleneck", "#111", "lips", "", "", "beret"),
    ("afro", "#5a3a22", "hoodie", "#f2c14e", "smile", "", "round", ""),
    ("spiky", "#1c1c1c", "collar", "#2e86c1", "wink", "", "", ""),
    ("bun", "#c0c0c0", "dress", "#8e44ad", "smile", "", "square", ""),
]


def people():
    out = []
    hat_cols = ["#c0392b", "#3f7f5f", "#8b5a2b", "#1c1c1c", "#5d4037", "#e84393", "#b03a2e",
                "#8e44ad", "#3d5a98", "#ffffff", "#b03a2e"]
    hats = 0
    for i, (hs, hc, top, tc, mood, facial, specs, headwear) in enumerate(PEOPLE):
        eyes = "wink" if mood == "wink" else "dot"
        mood = "smile" if mood == "wink" else mood
        earring = "#f2c14e" if (hs in ("long", "bob", "bun", "braids") and i % 3 == 1) else ""
        hat_col = ""
        if headwear:
            hat_col = hat_cols[hats % len(hat_cols)]
            hats += 1
        out.append(person(SKINS[(i * 7 + i // 6) % len(SKINS)], hs, hc,
                          top, tc, mood, eyes, facial, specs, headwear, hat_col, earring))
    return out


# ----------------------------------------------------------------- animals
def eyes_at(y, dx, r=3, col=INK, shine=True):
    s = (f'<circle cx="{48 - dx}" cy="{y}" r="{r}" fill="{col}"/>'
         f'<circle cx="{48 + dx}" cy="{y}" r="{r}" fill="{col}"/>')
    if shine:
        s += (f'<circle cx="{48 - dx + r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#fff"/>'
              f'<circle cx="{48 + dx + r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.35:.1f}" fill="#fff"/>')
    return s


def body(col):
    return (f'<path d="M14,96 C16,82 28,76 48,76 C68,76 80,82 82,96 Z" fill="{col}" '
            f'stroke="{svg.darken(col, 0.2)}" stroke-width="1"/>')


def muzzle_face(y, nose_col=INK, w=10, muzzle=None, mouth=True):
    s = ""
    if muzzle:
        s += f'<ellipse cx="48" cy="{y + 3}" rx="{w}" ry="{w * 0.75}" fill="{muzzle}"/>'
    s += f'<path d="M44.5,{y} Q48,{y - 2} 51.5,{y} Q48,{y + 4} 44.5,{y} Z" fill="{nose_col}"/>'
    if mouth:
        s += (f'<path d="M48,{y + 2} L48,{y + 4.5} M48,{y + 4.5} Q45,{y + 7.5} 42.5,{y + 5} '
              f'M48,{y + 4.5} Q51,{y + 7.5} 53.5,{y + 5}" fill="none" stroke="{INK}" stroke-width="1.4" '
              f'stroke-linecap="round"/>')
    return s


def cat(col, stripe=None, eye="#6fbf4a"):
    s = body(svg.darken(col, 0.1))
    s += (f'<path d="M26,40 L24,14 L42,28 Z M70,40 L72,14 L54,28 Z" fill="{col}" stroke="{svg.darken(col, 0.25)}" stroke-width="1"/>'
          '<path d="M28,34 L27,20 L38,29 Z M68,34 L69,20 L58,29 Z" fill="#f3a5b5"/>')
    s += f'<ellipse cx="48" cy="50" rx="25" ry="22" fill="{col}" stroke="{svg.darken(col, 0.25)}" stroke-width="1"/>'
    if stripe:
        s += (f'<path d="M48,28 L46,36 L50,36 Z M40,30 L40,37 L43,36 Z M56,30 L56,37 L53,36 Z" fill="{stripe}"/>'
              f'<path d="M24,48 L32,50 M24,54 L32,54 M72,48 L64,50 M72,54 L64,54" stroke="{stripe}" stroke-width="2.4"/>')
    s += (f'<ellipse cx="39" cy="47" rx="4" ry="4.6" fill="{eye}"/><ellipse cx="57" cy="47" rx="4" ry="4.6" fill="{eye}"/>'
          f'<ellipse cx="39" cy="47" rx="1.4" ry="4" fill="{INK}"/><ellipse cx="57" cy="47" rx="1.4" ry="4" fill="{INK}"/>')
    s += muzzle_face(55, "#e7838f")
    s += ('<path d="M30,57 L18,55 M30,60 L18,62 M66,57 L78,55 M66,60 L78,62" stroke="#fff" '
          'stroke-width="1" opacity="0.8"/>')
    return s


def dog(col, ear_col, spot=None):
    s = body(svg.darken(col, 0.1))
    s += f'<ellipse cx="48" cy="48" rx="23" ry="22" fill="{col}" stroke="{svg.darken(col, 0.25)}" stroke-width="1"/>'
    if spot:
        s += f'<ellipse cx="58" cy="42" rx="8" ry="9" fill="{spot}"/>'
    s += (f'<path d="M28,32 C18,32 14,50 18,62 C22,66 28,60 30,50 Z M68,32 C78,32 82,50 78,62 '
          f'C74,66 68,60 66,50 Z" fill="{ear_col}"/>')
    s += eyes_at(44, 9, 3.2)
    s += muzzle_face(55, INK, 11, svg.lighten(col, 0.45))
    s += '<path d="M46,61 Q48,68 50,61 Z" fill="#e86a7a"/>'
    return s


def fox():
    col = "#e8782f"
    s = body("#d9692a")
    s += ('<path d="M24,38 L22,12 L42,26 Z M72,38 L74,12 L54,26 Z" fill="#e8782f"/>'
          '<path d="M27,32 L26,19 L36,27 Z M69,32 L70,19 L60,27 Z" fill="#3b2a20"/>')
    s += (f'<path d="M22,40 C22,28 34,24 48,24 C62,24 74,28 74,40 C74,54 60,70 48,72 C36,70 22,54 22,40 Z" '
          f'fill="{col}"/>'
          '<path d="M22,42 C30,50 40,52 48,72 C36,70 24,56 22,42 Z M74,42 C66,50 56,52 48,72 C60,70 72,56 74,42 Z" fill="#fbf3ea"/>')
    s += eyes_at(44, 10, 3)
    s += '<ellipse cx="48" cy="66" rx="4" ry="3" fill="#2b2522"/>'
    return s


def bear(col, muzzle, ears_inner):
    s = body(svg.darken(col, 0.1))
    s += (f'<circle cx="29" cy="30" r="9" fill="{col}"/><circle cx="67" cy="30" r="9" fill="{col}"/>'
          f'<circle cx="29" cy="30" r="4.5" fill="{ears_inner}"/><circle cx="67" cy="30" r="4.5" fill="{ears_inner}"/>')
    s += f'<ellipse cx="48" cy="50" rx="24" ry="23" fill="{col}"/>'
    s += eyes_at(45, 9, 2.8)
    s += muzzle_face(56, INK, 10, muzzle)
    return s


def panda():
    s = body("#2b2b2b")
    s += '<circle cx="29" cy="30" r="9" fill="#222"/><circle cx="67" cy="30" r="9" fill="#222"/>'
    s += '<ellipse cx="48" cy="50" rx="24" ry="23" fill="#fbfbfb" stroke="#ccc"/>'
    s += ('<ellipse cx="39" cy="47" rx="6" ry="7.5" fill="#222" transform="rotate(30 39 47)"/>'
          '<ellipse cx="57" cy="47" rx="6" ry="7.5" fill="#222" transform="rotate(-30 57 47)"/>')
    s += eyes_at(46, 8.5, 2, "#fff", shine=False)
    s += muzzle_face(57, "#222", 8)
    return s


def rabbit():
    col = "#f4f0ea"
    s = body("#d8cfc4")
    s += ('<ellipse cx="38" cy="20" rx="7" ry="19" fill="#f4f0ea" stroke="#d1c7bb"/>'
          '<ellipse cx="58" cy="20" rx="7" ry="19" fill="#f4f0ea" stroke="#d1c7bb"/>'
          '<ellipse cx="38" cy="21" rx="3.5" ry="14" fill="#f3a5b5"/><ellipse cx="58" cy="21" rx="3.5" ry="14" fill="#f3a5b5"/>')
    s += f'<ellipse cx="48" cy="52" rx="22" ry="21" fill="{col}" stroke="#d1c7bb"/>'
    s += eyes_at(48, 9, 3)
    s += muzzle_face(57, "#e7838f")
    s += '<rect x="45.5" y="62" width="5" height="5" rx="1" fill="#fff" stroke="#ccc" stroke-width="0.6"/>'
    s += ('<ellipse cx="34" cy="58" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.6"/>'
          '<ellipse cx="62" cy="58" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.6"/>')
    return s


def owl():
    s = body("#7a5230")
    s += ('<path d="M24,30 L30,14 L38,28 Z M72,30 L66,14 L58,28 Z" fill="#8b5e34"/>'
          '<ellipse cx="48" cy="52" rx="26" ry="26" fill="#8b5e34"/>'
          '<path d="M30,66 Q48,84 66,66 Q48,74 30,66 Z" fill="#d8b98c"/>'
          '<circle cx="38" cy="46" r="10" fill="#f3e3c3"/><circle cx="58" cy="46" r="10" fill="#f3e3c3"/>'
          '<circle cx="38" cy="46" r="5.5" fill="#f2a900"/><circle cx="58" cy="46" r="5.5" fill="#f2a900"/>'
          '<circle cx="38" cy="46" r="3" fill="#1b1411"/><circle cx="58" cy="46" r="3" fill="#1b1411"/>'
          '<circle cx="39" cy="45" r="1" fill="#fff"/><circle cx="59" cy="45" r="1" fill="#fff"/>'
          '<path d="M44,54 L52,54 L48,62 Z" fill="#f2a900"/>')
    return s


def lion():
    s = body("#d99a3c")
    mane = "".join(f'<circle cx="{48 + 27 * math.cos(a * math.pi / 5):.1f}" '
                   f'cy="{50 + 27 * math.sin(a * math.pi / 5):.1f}" r="10" fill="#a4521f"/>'
                   for a in range(10))
    s += '<circle cx="48" cy="50" r="28" fill="#a4521f"/>' + mane
    s += ('<circle cx="31" cy="32" r="6" fill="#e8b04f"/><circle cx="65" cy="32" r="6" fill="#e8b04f"/>'
          '<ellipse cx="48" cy="51" rx="20" ry="20" fill="#e8b04f"/>')
    s += eyes_at(46, 8, 2.6)
    s += muzzle_face(56, "#6b3a1f", 9, "#f7deb0")
    return s


def tiger():
    col = "#f08a24"
    s = body("#e07a1c")
    s += (f'<circle cx="29" cy="30" r="8" fill="{col}"/><circle cx="67" cy="30" r="8" fill="{col}"/>'
          '<circle cx="29" cy="30" r="4" fill="#fbeee0"/><circle cx="67" cy="30" r="4" fill="#fbeee0"/>')
    s += f'<ellipse cx="48" cy="50" rx="25" ry="23" fill="{col}"/>'
    s += ('<path d="M48,28 L45,38 L51,38 Z M38,30 L40,38 L43,33 Z M58,30 L56,38 L53,33 Z '
          'M23,46 L33,49 L24,52 Z M73,46 L63,49 L72,52 Z M25,58 L34,58 L27,62 Z M71,58 L62,58 L69,62 Z" fill="#2b1a10"/>')
    s += '<ellipse cx="48" cy="60" rx="13" ry="10" fill="#fbeee0"/>'
    s += eyes_at(46, 9, 2.8, "#2b1a10")
    s += muzzle_face(56, "#d05a6a")
    return s


def penguin():
    s = body("#1f2a36")
    s += ('<ellipse cx="48" cy="50" rx="25" ry="25" fill="#1f2a36"/>'
          '<path d="M48,36 C38,30 28,38 30,52 C32,66 42,72 48,72 C54,72 64,66 66,52 C68,38 58,30 48,36 Z" fill="#fbfbfb"/>')
    s += eyes_at(47, 8, 3)
    s += '<path d="M42,55 L54,55 L48,62 Z" fill="#f4a22d"/>'
    s += ('<ellipse cx="35" cy="58" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.7"/>'
          '<ellipse cx="61" cy="58" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.7"/>')
    return s


def frog():
    col = "#5cb85c"
    s = body("#4a9a4a")
    s += (f'<ellipse cx="48" cy="56" rx="27" ry="18" fill="{col}"/>'
          f'<circle cx="35" cy="38" r="10" fill="{col}"/><circle cx="61" cy="38" r="10" fill="{col}"/>'
          '<circle cx="35" cy="37" r="6" fill="#fff"/><circle cx="61" cy="37" r="6" fill="#fff"/>'
          '<circle cx="36" cy="38" r="3.2" fill="#1b1411"/><circle cx="62" cy="38" r="3.2" fill="#1b1411"/>'
          '<path d="M32,58 Q48,70 64,58" fill="none" stroke="#1b5e20" stroke-width="2" stroke-linecap="round"/>'
          '<ellipse cx="30" cy="54" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.7"/>'
          '<ellipse cx="66" cy="54" rx="3.5" ry="2" fill="#f3a5b5" opacity="0.7"/>'
          '<circle cx="45" cy="52" r="1" fill="#1b5e20"/><circle cx="51" cy="52" r="1" fill="#1b5e20"/>')
    return s


def monkey():
    s = body("#6d4c2f")
    s += ('<circle cx="25" cy="48" r="9" fill="#7b5232"/><circle cx="71" cy="48" r="9" fill="#7b5232"/>'
          '<circle cx="25" cy="48" r="5" fill="#e9c49a"/><circle cx="71" cy="48" r="5" fill="#e9c49a"/>'
          '<ellipse cx="48" cy="48" rx="22" ry="23" fill="#7b5232"/>'
          '<path d="M48,40 C42,32 30,36 32,46 C30,56 36,68 48,68 C60,68 66,56 64,46 C66,36 54,32 48,40 Z" fill="#e9c49a"/>')
    s += eyes_at(45, 7, 2.8)
    s += ('<circle cx="45.5" cy="54" r="1.2" fill="#5a3a22"/><circle cx="50.5" cy="54" r="1.2" fill="#5a3a22"/>'
          '<path d="M41,59 Q48,65 55,59" fill="none" stroke="#5a3a22" stroke-width="1.8" stroke-linecap="round"/>')
    return s


def koala():
    s = body("#8e9aa6")
    s += ('<circle cx="25" cy="36" r="12" fill="#9aa5b1"/><circle cx="71" cy="36" r="12" fill="#9aa5b1"/>'
          '<circle cx="25" cy="36" r="7" fill="#e6e9ed"/><circle cx="71" cy="36" r="7" fill="#e6e9ed"/>'
          '<ellipse cx="48" cy="51" rx="23" ry="22" fill="#9aa5b1"/>')
    s += eyes_at(46, 10, 2.6)
    s += '<ellipse cx="48" cy="54" rx="5.5" ry="8" fill="#3b3f45"/>'
    s += '<path d="M44,65 Q48,67 52,65" fill="none" stroke="#3b3f45" stroke-width="1.6" stroke-linecap="round"/>'
    return s


def raccoon():
    s = body("#7a7f87")
    s += ('<path d="M26,36 L28,16 L42,28 Z M70,36 L68,16 L54,28 Z" fill="#7a7f87"/>'
          '<path d="M29,31 L30,21 L37,28 Z M67,31 L66,21 L59,28 Z" fill="#2b2b2b"/>'
          '<ellipse cx="48" cy="50" rx="25" ry="22" fill="#a4a9b0"/>'
          '<path d="M24,46 C30,38 42,40 48,46 C54,40 66,38 72,46 C66,56 56,54 48,50 C40,54 30,56 24,46 Z" fill="#2b2b2b"/>'
          '<path d="M36,62 Q48,74 60,62 Q48,54 36,62 Z" fill="#f4f0ea"/>')
    s += eyes_at(47, 10, 2.8, "#fff", shine=False) + eyes_at(47, 10, 1.6)
    s += muzzle_face(60, INK, mouth=False)
    return s


def pig():
    col = "#f6b3c2"
    s = body("#ee9fb1")
    s += (f'<path d="M26,36 L24,20 L38,28 Z M70,36 L72,20 L58,28 Z" fill="{svg.darken(col, 0.1)}"/>'
          f'<ellipse cx="48" cy="50" rx="25" ry="23" fill="{col}"/>')
    s += eyes_at(44, 10, 2.6)
    s += ('<ellipse cx="48" cy="57" rx="9" ry="6.5" fill="#e88aa0" stroke="#d0748b"/>'
          '<ellipse cx="45" cy="57" rx="1.6" ry="2.4" fill="#b24a64"/><ellipse cx="51" cy="57" rx="1.6" ry="2.4" fill="#b24a64"/>'
          '<path d="M43,67 Q48,70 53,67" fill="none" stroke="#b24a64" stroke-width="1.6" stroke-linecap="round"/>')
    return s


def mouse():
    s = body("#9ea7b0")
    s += ('<circle cx="24" cy="34" r="14" fill="#aab3bc"/><circle cx="72" cy="34" r="14" fill="#aab3bc"/>'
          '<circle cx="24" cy="34" r="9" fill="#f3b3c0"/><circle cx="72" cy="34" r="9" fill="#f3b3c0"/>'
          '<ellipse cx="48" cy="54" rx="20" ry="19" fill="#aab3bc"/>')
    s += eyes_at(50, 8, 2.8)
    s += '<circle cx="48" cy="60" r="3" fill="#e7838f"/>'
    s += ('<path d="M40,61 L26,58 M40,64 L26,66 M56,61 L70,58 M56,64 L70,66" stroke="#5b6470" '
          'stroke-width="1"/>')
    return s


def wolf():
    s = body("#5f6b78")
    s += ('<path d="M24,40 L26,12 L42,28 Z M72,40 L70,12 L54,28 Z" fill="#6c7886"/>'
          '<path d="M22,42 C22,28 34,24 48,24 C62,24 74,28 74,42 C74,56 60,72 48,74 C36,72 22,56 22,42 Z" fill="#6c7886"/>'
          '<path d="M34,50 C40,50 44,54 48,56 C52,54 56,50 62,50 C60,62 54,72 48,74 C42,72 36,62 34,50 Z" fill="#dfe3e8"/>')
    s += eyes_at(44, 10, 2.8, "#f2c14e", shine=False) + eyes_at(44, 10, 1.3)
    s += '<ellipse cx="48" cy="62" rx="4.5" ry="3.2" fill="#1b1411"/>'
    return s


def cow():
    s = body("#5a3a22")
    s += ('<path d="M30,28 C24,20 26,12 30,12 C30,18 34,22 36,26 Z M66,28 C72,20 70,12 66,12 C66,18 62,22 60,26 Z" fill="#efe4c8"/>'
          '<ellipse cx="22" cy="40" rx="9" ry="5" fill="#fbfbfb" transform="rotate(20 22 40)"/>'
          '<ellipse cx="74" cy="40" rx="9" ry="5" fill="#fbfbfb" transform="rotate(-20 74 40)"/>'
          '<ellipse cx="48" cy="46" rx="22" ry="22" fill="#fbfbfb" stroke="#ddd"/>'
          '<path d="M30,34 C34,28 42,30 42,38 C42,44 34,46 30,42 Z" fill="#2b2b2b"/>'
          '<ellipse cx="48" cy="62" rx="16" ry="10" fill="#f4b6c2"/>'
          '<ellipse cx="42.5" cy="62" rx="2" ry="3" fill="#b24a64"/><ellipse cx="53.5" cy="62" rx="2" ry="3" fill="#b24a64"/>')
    s += eyes_at(45, 9, 2.8)
    return s


def chick():
    s = body("#f0b429")
    s += ('<path d="M46,24 C44,16 48,12 50,14 C52,10 56,14 52,22 Z" fill="#f7c948"/>'
          '<circle cx="48" cy="52" r="25" fill="#f7d54a"/>')
    s += eyes_at(48, 9, 3)
    s += ('<path d="M43,55 L53,55 L48,62 Z" fill="#f08a24"/>'
          '<ellipse cx="34" cy="58" rx="4" ry="2.4" fill="#f29c9c" opacity="0.7"/>'
          '<ellipse cx="62" cy="58" rx="4" ry="2.4" fill="#f29c9c" opacity="0.7"/>')
    return s


def elephant():
    col = "#9aa6b8"
    s = body("#8795a9")
    s += (f'<ellipse cx="22" cy="48" rx="14" ry="18" fill="{svg.darken(col, 0.08)}"/>'
          f'<ellipse cx="74" cy="48" rx="14" ry="18" fill="{svg.darken(col, 0.08)}"/>'
          '<ellipse cx="22" cy="48" rx="8" ry="12" fill="#e6b7c4"/><ellipse cx="74" cy="48" rx="8" ry="12" fill="#e6b7c4"/>'
          f'<ellipse cx="48" cy="46" rx="20" ry="21" fill="{col}"/>'
          f'<path d="M42,54 C42,66 44,76 52,80 C56,82 58,78 54,76 C50,72 54,62 54,54 Z" fill="{col}"/>')
    s += eyes_at(44, 9, 2.6)
    return s


def unicorn():
    s = body("#f1e6fa")
    s += ('<path d="M46,22 L52,2 L56,22 Z" fill="#f7d35c" stroke="#d9a93b"/>'
          '<path d="M26,32 L28,18 L38,28 Z M70,32 L68,18 L58,28 Z" fill="#f4ecfb"/>'
          '<ellipse cx="48" cy="50" rx="22" ry="24" fill="#f7f1fc" stroke="#d9cce6"/>'
          '<path d="M30,28 C22,36 22,58 28,70 C30,54 34,42 40,34 Z" fill="#e86aa6"/>'
          '<path d="M34,26 C40,20 50,20 58,24 C50,26 44,30 40,36 Z" fill="#6ac8e8"/>'
          '<path d="M40,36 C34,44 32,56 34,66 C30,54 30,40 34,30 Z" fill="#b48ef0"/>')
    s += eyes_at(48, 8, 2.8)
    s += ('<ellipse cx="48" cy="64" rx="11" ry="7" fill="#f4cfe2"/>'
          '<circle cx="44.5" cy="63" r="1.2" fill="#a05a7f"/><circle cx="51.5" cy="63" r="1.2" fill="#a05a7f"/>')
    return s


def octopus():
    col = "#e5566d"
    s = "".join(f'<path d="M{x},66 C{x - 4},80 {x + 6},88 {x + 2},96" fill="none" stroke="{col}" '
                f'stroke-width="7" stroke-linecap="round"/>' for x in (26, 36, 46, 56, 66))
    s += f'<path d="M22,62 C18,30 32,16 48,16 C64,16 78,30 74,62 C66,72 30,72 22,62 Z" fill="{col}"/>'
    s += '<circle cx="36" cy="28" r="3" fill="#fff" opacity="0.5"/><circle cx="60" cy="34" r="2" fill="#fff" opacity="0.5"/>'
    s += eyes_at(48, 10, 4, "#fff", shine=False) + eyes_at(49, 10, 2.2)
    s += '<path d="M42,58 Q48,63 54,58" fill="none" stroke="#7a1f2e" stroke-width="1.8" stroke-linecap="round"/>'
    return s


def sloth():
    s = body("#8a7560")
    s += ('<ellipse cx="48" cy="50" rx="25" ry="23" fill="#9c8568"/>'
          '<ellipse cx="48" cy="52" rx="19" ry="16" fill="#e9dcc5"/>'
          '<ellipse cx="38" cy="48" rx="7" ry="4.5" fill="#5a4634" transform="rotate(-20 38 48)"/>'
          '<ellipse cx="58" cy="48" rx="7" ry="4.5" fill="#5a4634" transform="rotate(20 58 48)"/>')
    s += eyes_at(48, 9.5, 2.2)
    s += ('<ellipse cx="48" cy="55" rx="3.5" ry="2.5" fill="#3b2a20"/>'
          '<path d="M43,60 Q48,64 53,60" fill="none" stroke="#3b2a20" stroke-width="1.6" stroke-linecap="round"/>')
    return s


def hedgehog():
    spikes = "".join(f'<path d="M{48 + 30 * c:.1f},{50 + 28 * s:.1f} L{48 + 20 * c2:.1f},{50 + 20 * s2:.1f} '
                     f'L{48 + 20 * c3:.1f},{50 + 20 * s3:.1f} Z" fill="#6b4a2e"/>'
                     for c, s, c2, s2, c3, s3 in _spike_ring(14))
    s = body("#8b6a48") + spikes
    s += '<ellipse cx="48" cy="50" rx="24" ry="22" fill="#6b4a2e"/>'
    s += '<path d="M28,56 C28,42 38,38 48,38 C58,38 68,42 68,56 C68,66 58,72 48,72 C38,72 28,66 28,56 Z" fill="#f0d9b5"/>'
    s += eyes_at(52, 8, 2.6)
    s += '<circle cx="48" cy="60" r="3" fill="#2b2522"/>'
    return s


def _spike_ring(n):
    out = []
    for i in range(n):
        a = math.pi * (1.05 + 0.9 * i / (n - 1))
        da = 0.12
        out.append((math.cos(a), math.sin(a), math.cos(a - da), math.sin(a - da),
                    math.cos(a + da), math.sin(a + da)))
    return out


def shark():
    s = body("#5d7fa3")
    s += ('<path d="M48,10 L58,30 L40,30 Z" fill="#5d7fa3"/>'
          '<ellipse cx="48" cy="50" rx="27" ry="23" fill="#6f93b8"/>'
          '<path d="M24,56 C30,72 66,72 72,56 C60,62 36,62 24,56 Z" fill="#eef3f7"/>'
          '<path d="M32,58 L35,62 L38,59 L41,63 L44,60 L48,64 L52,60 L55,63 L58,59 L61,62 L64,58" fill="none" '
          'stroke="#fff" stroke-width="1.6"/>')
    s += eyes_at(46, 11, 2.8)
    s += '<path d="M20,46 L26,44 M20,50 L26,49" stroke="#46698d" stroke-width="1.6"/>'
    return s


ANIMALS = [
    lambda: cat("#f2a541", "#c46f12"), lambda: dog("#d8b07a", "#7a4f2a"), fox,
    lambda: bear("#8b5a3c", "#d9b38c", "#5e3a24"), panda, rabbit, owl, lion, tiger, penguin, frog,
    monkey, koala, raccoon, pig, mouse, wolf, cow, chick, elephant, unicorn, octopus,
    lambda: cat("#8c8f96", None, "#f2c14e"), lambda: dog("#f4f0ea", "#3b2a20", "#3b2a20"),
    lambda: bear("#f6f6f2", "#ffffff", "#d9d9d0"), sloth, hedgehog, shark,
]


# ----------------------------------------------------------------- characters
def robot():
    return ('<rect x="44" y="8" width="8" height="10" fill="#9aa5b1"/><circle cx="48" cy="8" r="4" fill="#e5566d"/>'
            '<rect x="20" y="78" width="56" height="18" rx="6" fill="#7b8794"/>'
            '<rect x="24" y="18" width="48" height="52" rx="10" fill="#c5ced8" stroke="#7b8794" stroke-width="2"/>'
            '<rect x="16" y="36" width="8" height="16" rx="3" fill="#7b8794"/><rect x="72" y="36" width="8" height="16" rx="3" fill="#7b8794"/>'
            '<rect x="30" y="30" width="36" height="18" rx="6" fill="#24303c"/>'
            '<circle cx="40" cy="39" r="4.5" fill="#5ee0ff"/><circle cx="56" cy="39" r="4.5" fill="#5ee0ff"/>'
            '<rect x="36" y="56" width="24" height="6" rx="2" fill="#24303c"/>'
            + "".join(f'<rect x="{38 + 5 * i}" y="57.5" width="3" height="3" fill="#5ee0ff"/>' for i in range(4)))


def alien():
    return ('<path d="M14,96 C16,82 28,76 48,76 C68,76 80,82 82,96 Z" fill="#6a4c93"/>'
            '<path d="M38,22 L32,8 M58,22 L64,8" stroke="#6fd36f" stroke-width="2.4"/>'
            '<circle cx="32" cy="8" r="3.5" fill="#f7d35c"/><circle cx="64" cy="8" r="3.5" fill="#f7d35c"/>'
            '<path d="M48,18 C66,18 76,30 74,46 C72,62 58,76 48,76 C38,76 24,62 22,46 C20,30 30,18 48,18 Z" fill="#7ed957"/>'
            '<ellipse cx="37" cy="46" rx="8" ry="11" fill="#1b1b2f" transform="rotate(-25 37 46)"/>'
            '<ellipse cx="59" cy="46" rx="8" ry="11" fill="#1b1b2f" transform="rotate(25 59 46)"/>'
            '<circle cx="35" cy="42" r="2" fill="#fff"/><circle cx="57" cy="42" r="2" fill="#fff"/>'
            '<path d="M43,64 Q48,67 53,64" fill="none" stroke="#2f6b1f" stroke-width="1.8" stroke-linecap="round"/>')


def ghost():
    return ('<path d="M22,96 L22,46 C22,28 34,16 48,16 C62,16 74,28 74,46 L74,96 L66,88 L58,96 L48,88 '
            'L38,96 L30,88 Z" fill="#f7f7fb" stroke="#c9c9db" stroke-width="1.4"/>'
            '<ellipse cx="39" cy="44" rx="4.5" ry="6.5" fill="#2b2b3b"/><ellipse cx="57" cy="44" rx="4.5" ry="6.5" fill="#2b2b3b"/>'
            '<ellipse cx="48" cy="60" rx="5" ry="6" fill="#2b2b3b"/>'
            '<ellipse cx="33" cy="54" rx="4" ry="2.4" fill="#f4a6c0" opacity="0.7"/>'
            '<ellipse cx="63" cy="54" rx="4" ry="2.4" fill="#f4a6c0" opacity="0.7"/>')


def astronaut():
    return ('<path d="M12,96 C14,80 28,74 48,74 C68,74 82,80 84,96 Z" fill="#eef1f5" stroke="#b9c2cc"/>'
            '<rect x="38" y="82" width="20" height="10" rx="2" fill="#5b8def"/>'
            '<circle cx="48" cy="44" r="29" fill="#eef1f5" stroke="#b9c2cc" stroke-width="2"/>'
            '<rect x="26" y="30" width="44" height="32" rx="15" fill="#24303c"/>'
            '<path d="M32,38 Q36,32 44,32" fill="none" stroke="#fff" stroke-width="2.4" opacity="0.6" stroke-linecap="round"/>'
            '<circle cx="58" cy="54" r="1.4" fill="#fff" opacity="0.8"/><circle cx="40" cy="52" r="1" fill="#fff" opacity="0.8"/>'
            '<circle cx="52" cy="40" r="0.9" fill="#fff" opacity="0.8"/>')


def ninja():
    return ('<path d="M10,96 C12,82 24,74 38,72 L58,72 C72,74 84,82 86,96 Z" fill="#22262c"/>'
            '<ellipse cx="48" cy="45" rx="20" ry="23" fill="#22262c"/>'
            '<rect x="28" y="38" width="40" height="14" rx="7" fill="#f2c48f"/>'
            '<path d="M32,44 Q38,40 44,44 Q38,47 32,44 Z M52,44 Q58,40 64,44 Q58,47 52,44 Z" fill="#1b1411"/>'
            '<path d="M30,30 L66,30 L66,35 L30,35 Z" fill="#c0392b"/>'
            '<path d="M66,31 C76,28 80,22 84,24 C80,28 76,34 66,35 Z" fill="#c0392b"/>')


def skeleton():
    return ('<path d="M14,96 C16,82 28,76 48,76 C68,76 80,82 82,96 Z" fill="#2b2b2b"/>'
            + "".join(f'<rect x="{30 + 7 * i}" y="{80 + (i % 2)}" width="4" height="14" rx="2" fill="#ecebe4"/>'
                      for i in range(6))
            + '<path d="M48,16 C64,16 74,28 74,42 C74,52 68,58 64,60 L64,70 L32,70 L32,60 C28,58 22,52 22,42 '
              'C22,28 32,16 48,16 Z" fill="#f4f2ea" stroke="#cfcabb"/>'
              '<ellipse cx="38" cy="44" rx="7" ry="8" fill="#2b2b2b"/><ellipse cx="58" cy="44" rx="7" ry="8" fill="#2b2b2b"/>'
              '<path d="M48,52 L45,58 L51,58 Z" fill="#2b2b2b"/>'
              '<path d="M38,64 L58,64 M42,62 L42,68 M46,62 L46,68 M50,62 L50,68 M54,62 L54,68" stroke="#2b2b2b" stroke-width="1.4"/>')


def vampire():
    skin = "#e6e2ef"
    s = ('<path d="M6,96 L14,70 L32,74 L48,90 L64,74 L82,70 L90,96 Z" fill="#7a0f1f"/>'
         '<path d="M10,96 C12,82 24,74 38,72 L58,72 C72,74 84,82 86,96 Z" fill="#1c1c1c"/>'
         '<path d="M40,72 L48,86 L56,72 Z" fill="#fbfbfb"/>')
    s += head(skin) + face(skin, "flat", "dot", brows=INK, blush=False)
    s += '<path d="M44,58.5 L45,62 L46,58.5 M50,58.5 L51,62 L52,58.5" fill="#fff" stroke="#fff" stroke-width="0.6"/>'
    s += ('<path d="M29.5,46 C27,26 37,21 48,21 C59,21 69,26 66.5,46 C64,36 58,30 48,34 C38,30 32,36 29.5,46 Z" '
          'fill="#1b1411"/>')
    return s


def clown():
    skin = "#fbeee6"
    s = shirt("collar", "#f2c14e")
    s += ('<circle cx="26" cy="36" r="11" fill="#ff7043"/><circle cx="70" cy="36" r="11" fill="#ff7043"/>'
          '<circle cx="30" cy="26" r="9" fill="#ff7043"/><circle cx="66" cy="26" r="9" fill="#ff7043"/>')
    s += head(skin, ears=False) + face(skin, "grin", "dot", brows=INK, blush=False)
    s += '<circle cx="48" cy="51" r="5" fill="#e53935"/><circle cx="46.5" cy="49.5" r="1.5" fill="#fff" opacity="0.7"/>'
    s += '<path d="M38,38 L44,36 M52,36 L58,38" stroke="#5b8def" stroke-width="1.4"/>'
    return s


def pirate():
    s = person("#e0a96d", "long", "#2a1d17", "collar", "#9b2335", "smirk", "dot", "full",
                   "", "bandana", "#c0392b", "#f2c14e")
    s += ('<path d="M30,38 L66,54" stroke="#111" stroke-width="1.4"/>'
          '<ellipse cx="55" cy="46" rx="5.5" ry="5" fill="#111"/>')
    return s


CHARACTERS = [robot, alien, ghost, astronaut, ninja, skeleton, vampire, clown, pirate]


def all_avatars():
    faces = people()
    critters = [f() for f in ANIMALS]
    chars = [f() for f in CHARACTERS]
    # interleave so that neighbours on the sheet differ in kind
    out = []
    pools = [faces, critters, chars]
    pattern = [0, 1, 0, 1, 0, 2, 1, 0]
    idx = [0, 0, 0]
    while len(out) < 64:
        for p in pattern:
            if idx[p] < len(pools[p]):
                out.append(pools[p][idx[p]])
                idx[p] += 1
            if len(out) == 64:
                break
        if all(idx[i] >= len(pools[i]) for i in range(3)):
            break
    return out


def sheet():
    cells = []
    avatars = all_avatars()
    assert len(avatars) == 64, len(avatars)
    for i, art in enumerate(avatars):
        x, y = (i % 8) * CELL, (i // 8) * CELL
        bg = BACKS[(i * 3 + i // 8) % len(BACKS)]
        cells.append(f'<g transform="translate({x} {y})"><clipPath id="av{i}"><rect x="1" y="1" '
                     f'width="94" height="94" rx="14"/></clipPath>'
                     f'<rect x="1" y="1" width="94" height="94" rx="14" fill="{bg}"/>'
                     f'<rect x="1" y="1" width="94" height="48" rx="14" fill="#fff" opacity="0.12"/>'
                     f'<g clip-path="url(#av{i})">{art}</g></g>')
    return svg.doc(8 * CELL, 8 * CELL, "".join(cells))


LAYOUT = ("8 columns x 8 rows of 96x96 cells; avatar n (0-63) at column n mod 8, row n div 8; "
          "rounded tiles with 1 px transparent margin")


def build(out, manifest):
    path = f"{out}/Avatars.png"
    svg.render(sheet(), path)
    svg.optimise(path)
    manifest["Avatars"] = {"file": "Avatars.png", "type": "image/png", "width": 8 * CELL,
                           "height": 8 * CELL, "cell": [CELL, CELL], "layout": LAYOUT, "count": 64}
