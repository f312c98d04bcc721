"""Keeps the file list in resources/README.md in step with the manifests.

Only the part between the two markers is rewritten; the rest of the README is
left as it stands."""

import os

BEGIN = "<!-- assets:begin (written by tools/assets/generate) -->"
END = "<!-- assets:end -->"

INTRO = """# Client resources

Pictures and sounds that the server embeds and serves to the browser client
(`Image?Name=...`, `Sound?Name=...`). Every file here is drawn or synthesised by
our own scripts under `tools/assets/` (SVG written by Python, rendered with
rsvg-convert; sounds synthesised with numpy and encoded with oggenc and lame).
The outputs are committed, so building the program needs none of those tools.

Regenerate everything (Debian 12; `--install-deps` installs the packages it
needs, as root; `--preview DIR` also writes contact sheets and a table scene):

    tools/assets/generate [--install-deps] [--preview /tmp/preview]

The output is deterministic: running it twice gives the same bytes.

"""


def section(images, sounds):
    lines = [BEGIN, "", "## Images (`images/`, resource name = file name without extension)", "",
             "Sizes are in pixels. Most pictures are drawn at twice their usual CSS size so that they",
             "stay sharp on high-density screens. `images/manifest.json` holds the same facts in",
             "machine-readable form (`file`, `type`, `width`, `height`, `cell` for sprites, `layout`,",
             "`bytes`).", "",
             "| Name | File | Size | Bytes | Layout / what it is |", "|---|---|---|---|---|"]
    for name, e in images.items():
        size = f"{e['width']}x{e['height']}"
        if "cell" in e:
            size += f" (cells {e['cell'][0]}x{e['cell'][1]})"
        lines.append(f"| {name} | {e['file']} | {size} | {e['bytes']} | {e['layout']} |")
    total = sum(e["bytes"] for e in images.values())
    lines += ["", f"Total: {total} bytes.", "",
              "Card decks: Cards1 classic two-colour, Cards2 four-colour (spades black, hearts red,",
              "diamonds blue, clubs green), Cards3 large index for phones (four-colour, big rank and",
              "suit at the top left, one large suit or a court portrait below), Cards4 dark deck with",
              "ivory and coral suits and gold trim. In every deck the cell of card code c (1..52) is",
              "column (c-1) div 4, row (c-1) mod 4, i.e. x = 90*((c-1) div 4), y = 126*((c-1) mod 4);",
              "the back (code 53) is at x = 0, y = 504.", "",
              "Chips: the values of the twelve columns are listed under `values` in the manifest.", "",
              "## Sounds (`sounds/`)", "",
              "Mono, 44.1 kHz; Ogg Vorbis (quality 4) and MP3 (VBR). Resource names: `BeepOgg`,",
              "`BeepMp3`, ... for `beep.ogg`, `beep.mp3`, ...; `sounds/manifest.json` lists them.", "",
              "| Name | Seconds | Ogg bytes | MP3 bytes | What it is |", "|---|---|---|---|---|"]
    for name, e in sounds.items():
        lines.append(f"| {name} | {e['seconds']} | {e['bytes'][0]} | {e['bytes'][1]} | {e['what']} |")
    lines += ["", END]
    return "\n".join(lines) + "\n"


def write(path, images, sounds):
    text = INTRO + BEGIN + "\n" + END + "\n"
    if os.path.exists(path):
        with open(path) as f:
            text = f.read()
    if BEGIN not in text or END not in text:
        text = text.rstrip("\n") + "\n\n" + BEGIN + "\n" + END + "\n"
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(path, "w") as f:
        f.write(head + section(images, sounds).rstrip("\n") + tail.rstrip("\n") + "\n")
