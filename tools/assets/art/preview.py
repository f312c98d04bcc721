"""Contact sheets for judging the pictures by eye (not part of the output)."""

import json
import os
import subprocess


def montage(files, out, background, tile, label=True):
    cmd = ["montage", "-background", background, "-fill", "#e8e8e8", "-pointsize", "13",
           "-geometry", "+10+10", "-tile", tile]
    for f in files:
        if label:
            cmd += ["-label", os.path.splitext(os.path.basename(f))[0]]
        cmd.append(f + ("[0]" if f.endswith(".gif") else ""))
    subprocess.run(cmd + [out], check=True)


def build(images, out):
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(images, "manifest.json")) as f:
        manifest = json.load(f)
    path = lambda n: os.path.join(images, manifest[n]["file"])  # noqa: E731
    small = [n for n, e in manifest.items() if e["width"] <= 256 and e["height"] <= 160]
    montage([path(n) for n in small], os.path.join(out, "small-dark.png"), "#1d5c36", "8x")
    montage([path(n) for n in small], os.path.join(out, "small-light.png"), "#e9ecef", "8x")
    for n in ("Cards1", "Cards2", "Cards3", "Cards4", "Chips", "Avatars", "Logo"):
        montage([path(n)], os.path.join(out, f"{n}.png"), "#1d5c36", "1x")
    # a table scene: the felt with seats, avatars, cards and chips laid on it
    scene = os.path.join(out, "scene.png")
    cmd = ["convert", "-size", "1300x780", "xc:#101612", path("QLTable"), "-geometry", "+50+40",
           "-composite"]
    seats = [(560, 20), (900, 80), (1060, 330), (900, 600), (560, 660), (210, 600), (50, 330), (210, 80)]
    for i, (x, y) in enumerate(seats):
        av = f"{path('Avatars')}[96x96+{(i * 9 % 8) * 96}+{(i * 9 // 8 % 8) * 96}]"
        cmd += ["(", av, "-resize", "56x56", ")", "-geometry", f"+{x + 32}+{y - 50}", "-composite",
                "(", path("Seat" if i != 5 else "SeatEmpty"), "-resize", "120x44", ")", "-geometry",
                f"+{x}+{y}", "-composite"]
    deck = path("Cards1")
    for k, code in enumerate((49, 33, 10, 52, 28)):
        col, row = (code - 1) // 4, (code - 1) % 4
        cmd += ["(", f"{deck}[90x126+{col * 90}+{row * 126}]", "-resize", "60x84", ")", "-geometry",
                f"+{495 + k * 64}+{330}", "-composite"]
    cmd += ["(", path("TotalPlate"), "-resize", "100x24", ")", "-geometry", "+600+290", "-composite"]
    for k, c in enumerate((0, 2, 4, 6)):
        cmd += ["(", f"{path('Chips')}[64x64+{c * 64}+64]", "-resize", "36x36", ")", "-geometry",
                f"+{560 + k * 34}+{460}", "-composite"]
    subprocess.run(cmd + [scene], check=True)
