"""The house marks: the lobby logo, the small program logo, the mobile icon
and the loading spinner (an animated GIF)."""

import math
import os
import subprocess
import tempfile

from PIL import Image

import suits
import svg

GOLD_DEFS = ('<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#f8e3a3"/><stop offset="0.45" stop-color="#d9ad52"/>'
             '<stop offset="0.55" stop-color="#c4933a"/><stop offset="1" stop-color="#9a6c22"/></linearGradient>'
             '<radialGradient id="felt" cx="0.5" cy="0.4" r="0.65">'
             '<stop offset="0" stop-color="#2e8b53"/><stop offset="1" stop-color="#0d4427"/></radialGradient>')


def emblem(cx, cy, r):
    """The round house emblem: a felt disc in a gold ring holding an ivory spade
    that carries a 7."""
    return (f'<circle cx="{cx}" cy="{cy + r * 0.04}" r="{r}" fill="#000" opacity="0.35"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#gold)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.86}" fill="url(#felt)" stroke="#6e4d16" '
            f'stroke-width="{r * 0.03:.2f}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.78}" fill="none" stroke="#d9ad52" '
            f'stroke-width="{r * 0.02:.2f}" stroke-dasharray="{r * 0.06:.2f} {r * 0.05:.2f}" opacity="0.8"/>'
            + suits.pip(suits.SPADES, cx, cy - r * 0.02, r * 1.12, "#f6f1e4")
            + svg.text("7", "palatino-bold", cx, cy - r * 0.1, r * 0.52, fill="#0f4a2b"))


def logo():
    w, h = 640, 160
    word = svg.text("QUILLON", "palatino-bold", 170, 72, 60, fill="url(#gold)", anchor="start",
                    spacing=60, extra='stroke="#2a1a04" stroke-width="40" stroke-linejoin="round" paint-order="stroke"')
    word_w = svg.text_width("QUILLON", "palatino-bold", 60, spacing=60)
    seven = svg.text("7", "palatino-bold", 170 + word_w + 22, 72, 60, fill="url(#gold)", anchor="start",
                     extra='stroke="#2a1a04" stroke-width="40" stroke-linejoin="round" paint-order="stroke"')
    seven_w = svg.text_width("7", "palatino-bold", 60)
    right = 170 + word_w + 22 + seven_w
    tag = svg.text("POKER  ROOM", "sans-bold", (170 + right) / 2, 130, 15, fill="#c9a04e",
                   spacing=420)
    rule = (f'<rect x="172" y="101.5" width="{right - 172:.1f}" height="3" fill="url(#gold)" '
            f'stroke="#2a1a04" stroke-width="1"/>')
    body = (emblem(78, 80, 66)
            + f'<g filter="url(#soft)">{word}{seven}</g>' + rule + tag)
    defs = GOLD_DEFS + ('<filter id="soft" x="-5%" y="-20%" width="110%" height="150%">'
                        '<feGaussianBlur in="SourceAlpha" stdDeviation="2"/><feOffset dy="2" result="b"/>'
                        '<feComponentTransfer><feFuncA type="linear" slope="0.5"/></feComponentTransfer>'
                        '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    return svg.doc(w, h, body, defs), w, h


def ql_logo():
    return svg.doc(64, 64, emblem(32, 32, 30), GOLD_DEFS), 64, 64


def mobile_icon():
    body = ('<rect width="128" height="128" fill="url(#bgfelt)"/>'
            '<rect width="128" height="128" fill="url(#vignette)"/>'
            + emblem(64, 62, 46)
            + svg.text("QUILLON", "sans-bold", 64, 117, 8, fill="#e9d6a6", spacing=300))
    defs = GOLD_DEFS + ('<radialGradient id="bgfelt" cx="0.5" cy="0.42" r="0.75">'
                        '<stop offset="0" stop-color="#1f6e41"/><stop offset="1" stop-color="#0a2e1a"/>'
                        '</radialGradient>'
                        '<radialGradient id="vignette" cx="0.5" cy="0.5" r="0.72">'
                        '<stop offset="0.7" stop-color="#000" stop-opacity="0"/>'
                        '<stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>')
    return svg.doc(128, 128, body, defs), 128, 128


# ----------------------------------------------------------------- loader
LOADER_SIZE = 64
LOADER_FRAMES = 24
LOADER_DELAY_CS = 4  # hundredths of a second per frame: 0.96 s a turn
MATTE = (28, 34, 31)  # edge colour that blends into dark backgrounds


def loader_frame(i):
    """A red chip turning under a gold arc that runs round it."""
    s = LOADER_SIZE
    c = s / 2
    turn = 360 * i / LOADER_FRAMES
    chip_rot = turn / 3
    arc = []
    # the arc tapers and dims towards its tail (GIF cannot fade by opacity)
    steps = 16
    for k in reversed(range(steps)):
        a0 = math.radians(turn - 90 - k * 12)
        a1 = math.radians(turn - 90 - (k + 1) * 12)
        r = 27.5
        col = svg.mix("#f5d36b", "#7a5a1c", k / steps)
        arc.append(f'<path d="M{c + r * math.cos(a0):.2f},{c + r * math.sin(a0):.2f} '
                   f'A{r},{r} 0 0 0 {c + r * math.cos(a1):.2f},{c + r * math.sin(a1):.2f}" fill="none" '
                   f'stroke="{col}" stroke-width="{4.4 - k * 0.2:.2f}" stroke-linecap="round"/>')
    spots = []
    for k in range(6):
        a = math.radians(chip_rot + k * 60)
        spots.append(f'<rect x="-3.2" y="-19" width="6.4" height="6.5" rx="1" fill="#f6f1e6" '
                     f'transform="translate({c} {c}) rotate({math.degrees(a):.2f})"/>')
    chip = (f'<circle cx="{c}" cy="{c}" r="19" fill="#c9252f" stroke="#6d1017" stroke-width="1"/>'
            + "".join(spots)
            + f'<circle cx="{c}" cy="{c}" r="10.5" fill="#f6f1e6"/>'
            + f'<circle cx="{c}" cy="{c}" r="8.5" fill="none" stroke="#c9252f" stroke-width="1"/>'
            + suits.pip(suits.SPADES, c, c, 9, "#c9252f"))
    return svg.doc(s, s, "".join(arc) + chip)


def build_loader(path):
    solids, masks = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for i in range(LOADER_FRAMES):
            png = os.path.join(tmp, f"f{i}.png")
            svg.render(loader_frame(i), png)
            rgba = Image.open(png).convert("RGBA")
            # GIF has one-bit transparency: blend the soft edge onto a dark
            # matte and cut at half coverage, so the rim looks smooth on the
            # client's dark background.
            matte = Image.new("RGBA", rgba.size, MATTE + (255,))
            solid = Image.alpha_composite(matte, rgba)
            mask = rgba.getchannel("A").point(lambda a: 255 if a >= 96 else 0)
            solids.append(solid.convert("RGB"))
            masks.append(mask)
        # one palette for every frame (255 colours, index 255 is transparent)
        strip = Image.new("RGB", (LOADER_SIZE * len(solids), LOADER_SIZE))
        for i, im in enumerate(solids):
            strip.paste(im, (i * LOADER_SIZE, 0))
        palette = strip.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=0)
        palette.putpalette(palette.getpalette()[:255 * 3] + [0, 0, 0])
        frames = []
        for im, mask in zip(solids, masks):
            frame = im.quantize(palette=palette, dither=0)
            frame.paste(255, mask=mask.point(lambda a: 255 - a))
            frames.append(frame)
        frames[0].save(path, save_all=True, append_images=frames[1:], duration=LOADER_DELAY_CS * 10,
                       loop=0, transparency=255, disposal=2, optimize=False)
    subprocess.run(["gifsicle", "-O3", "--batch", path], check=True)


def build(out, manifest):
    for name, make, what in (
            ("Logo", logo, "lobby logo: emblem and the words QUILLON 7 / POKER ROOM in gold, transparent "
                           "(2x of 320x80)"),
            ("QLLogo", ql_logo, "small round program emblem (gold ring, felt, spade with a 7), transparent"),
            ("MobileIcon", mobile_icon, "home-screen / tab icon, opaque square")):
        text, w, h = make()
        path = f"{out}/{name}.png"
        svg.render(text, path)
        svg.optimise(path, 5)
        manifest[name] = {"file": f"{name}.png", "type": "image/png", "width": w, "height": h, "layout": what}
    build_loader(f"{out}/Loader.gif")
    manifest["Loader"] = {"file": "Loader.gif", "type": "image/gif", "width": LOADER_SIZE,
                          "height": LOADER_SIZE,
                          "layout": f"animated spinner, {LOADER_FRAMES} frames of {LOADER_DELAY_CS * 10} ms, "
                                    "looping, transparent with edges matted for dark backgrounds"}
