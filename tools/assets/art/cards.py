"""The four card decks: sprite sheets of 13 columns by 5 rows of 90 x 126 cells.

Card code c (1..52) sits at column (c - 1) div 4 (rank Two to Ace) and row
(c - 1) mod 4 (clubs, diamonds, hearts, spades); the back (code 53) sits at
column 0 of row 4.  The rest of row 4 is transparent.
"""

import svg
import suits
from courts import figure
from suits import CLUBS, DIAMONDS, HEARTS, SPADES

W, H = 90, 126
COLS, ROWS = 13, 5
RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]

# Pip centres (column, row) for number cards: columns -1 / 0 / +1, rows
# 0 (top) .. 1 (bottom).  Pips below the middle are drawn upside down.
L, C, R = -1, 0, 1
PIPS = {
    "2": [(C, 0), (C, 1)],
    "3": [(C, 0), (C, .5), (C, 1)],
    "4": [(L, 0), (R, 0), (L, 1), (R, 1)],
    "5": [(L, 0), (R, 0), (C, .5), (L, 1), (R, 1)],
    "6": [(L, 0), (R, 0), (L, .5), (R, .5), (L, 1), (R, 1)],
    "7": [(L, 0), (R, 0), (C, .25), (L, .5), (R, .5), (L, 1), (R, 1)],
    "8": [(L, 0), (R, 0), (C, .25), (L, .5), (R, .5), (C, .75), (L, 1), (R, 1)],
    "9": [(L, 0), (R, 0), (L, 1 / 3), (R, 1 / 3), (C, .5), (L, 2 / 3), (R, 2 / 3), (L, 1), (R, 1)],
    "10": [(L, 0), (R, 0), (C, 1 / 6), (L, 1 / 3), (R, 1 / 3), (L, 2 / 3), (R, 2 / 3),
           (C, 5 / 6), (L, 1), (R, 1)],
}


def card_outline(fill, stroke, extra=""):
    return (f'<rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="7" ry="7" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="1" {extra}/>')


def rotated(body):
    """The same drawing turned through 180 degrees about the card centre."""
    return f'<g transform="rotate(180 {W / 2} {H / 2})">{body}</g>'


class Deck:
    """Base of the classic decks; subclasses change colours and parts."""

    name = ""
    colours = {}
    face = ("#ffffff", "#f4f1e8")
    border = "#8d8a84"
    index_font = "serif-bold"
    back_colour = "#b01c2e"

    def defs(self):
        n = self.name
        return (f'<linearGradient id="{n}face" x1="0" y1="0" x2="0.3" y2="1">'
                f'<stop offset="0" stop-color="{self.face[0]}"/>'
                f'<stop offset="1" stop-color="{self.face[1]}"/></linearGradient>'
                + self.back_defs())

    # ----- faces -----
    def index(self, rank, suit):
        col = self.colours[suit]
        half = (svg.text(rank, self.index_font, 10.5, 13.2, 14, fill=col, fit_width=13.5,
                         spacing=-40)
                + suits.pip(suit, 10.5, 27.5, 10.5, col))
        return half + rotated(half)

    def pips(self, rank, suit):
        col = self.colours[suit]
        top, bottom, xs = 21, 105, {L: 30, C: 45, R: 60}
        out = []
        for c, r in PIPS[rank]:
            y = top + (bottom - top) * r
            out.append(suits.pip(suit, xs[c], y, 16, col, rotate=r > 0.5))
        return "".join(out)

    def ace(self, suit):
        col = self.colours[suit]
        if suit == SPADES:
            return (suits.pip(suit, 45, 63, 54, col)
                    + suits.pip(suit, 45, 60.5, 38, "none",
                                extra='stroke="#ffffff" stroke-width="2.2" opacity="0.9"')
                    + suits.pip(suit, 45, 60, 14, "#ffffff"))
        return suits.pip(suit, 45, 63, 40, col)

    def court_palette(self, rank, suit):
        red, blue, gold, black = "#c62a2f", "#24479b", "#e6b53a", "#23211f"
        robes = {CLUBS: (blue, red), DIAMONDS: (red, gold), HEARTS: (red, blue),
                 SPADES: (black, red)}
        robe, panel = robes[suit]
        if rank == "J":
            robe, panel = panel if panel != gold else blue, robe
        hair = {CLUBS: "#5b3419", DIAMONDS: "#c9963a", HEARTS: "#8c4a22", SPADES: "#2a2420"}[suit]
        beard = {CLUBS: "#b9b2a6", DIAMONDS: "#c9963a", HEARTS: "#8c4a22", SPADES: "#e9e5dc"}[suit]
        return {"robe": robe, "panel": panel, "trim": gold, "hair": hair, "beard": beard,
                "cap": robe if rank != "J" else panel, "jewel1": blue if suit != CLUBS else red,
                "jewel2": red if suit != HEARTS else blue, "flower": "#d83a4a"}

    def court(self, rank, suit, uid):
        col = self.colours[suit]
        fx, fy, fw, fh = 18, 14.8, 54, 96.4
        k = fw / 56
        half = (f'<g transform="translate({fx} {fy}) scale({k:.5f})">'
                f'{figure(rank, self.court_palette(rank, suit))}'
                f'{suits.pip(suit, 6, 6.5, 9, col)}</g>')
        clip = f"{uid}clip"
        return (f'<clipPath id="{clip}"><rect x="{fx}" y="{fy}" width="{fw}" height="{fh}"/></clipPath>'
                f'<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" fill="#fbf5e6"/>'
                f'<g clip-path="url(#{clip})">{half}{rotated(half)}</g>'
                f'<line x1="{fx}" y1="63" x2="{fx + fw}" y2="63" stroke="{col}" stroke-width="0.6"/>'
                f'<rect x="{fx}" y="{fy}" width="{fw}" height="{fh}" fill="none" stroke="{col}" '
                f'stroke-width="0.9"/>')

    def face_card(self, rank, suit, uid):
        body = card_outline(f"url(#{self.name}face)", self.border)
        if rank in PIPS:
            body += self.pips(rank, suit)
        elif rank == "A":
            body += self.ace(suit)
        else:
            body += self.court(rank, suit, uid)
        return body + self.index(rank, suit)

    # ----- back -----
    def back_defs(self):
        n, c = self.name, self.back_colour
        light = svg.lighten(c, 0.35)
        return (f'<pattern id="{n}lattice" width="8" height="8" patternUnits="userSpaceOnUse" '
                f'patternTransform="rotate(45 45 63)">'
                f'<rect width="8" height="8" fill="{c}"/>'
                f'<path d="M0,0 H8 M0,0 V8" stroke="{light}" stroke-width="0.8"/>'
                f'<circle cx="4" cy="4" r="1.1" fill="{light}"/></pattern>'
                f'<radialGradient id="{n}medal" cx="0.5" cy="0.42" r="0.6">'
                f'<stop offset="0" stop-color="{svg.lighten(c, 0.12)}"/>'
                f'<stop offset="1" stop-color="{svg.darken(c, 0.25)}"/></radialGradient>')

    def back(self, uid):
        n = self.name
        c = self.back_colour
        return (card_outline("#ffffff", self.border)
                + f'<rect x="5.5" y="5.5" width="{W - 11}" height="{H - 11}" rx="4" fill="url(#{n}lattice)"/>'
                + f'<rect x="5.5" y="5.5" width="{W - 11}" height="{H - 11}" rx="4" fill="none" '
                  f'stroke="{svg.darken(c, 0.3)}" stroke-width="1"/>'
                + f'<rect x="8.5" y="8.5" width="{W - 17}" height="{H - 17}" rx="2.5" fill="none" '
                  f'stroke="#ffffff" stroke-width="0.8" opacity="0.85"/>'
                + f'<ellipse cx="45" cy="63" rx="22" ry="27" fill="url(#{n}medal)" stroke="#ffffff" '
                  f'stroke-width="1.4"/>'
                + f'<ellipse cx="45" cy="63" rx="18.5" ry="23.5" fill="none" stroke="#ffffff" '
                  f'stroke-width="0.6" opacity="0.8"/>'
                + suits.pip(SPADES, 45, 62, 28, "#ffffff")
                + svg.text("7", "palatino-bold", 45, 61.5, 9.5, fill=c)
                + "".join(f'<path d="M45,{y - 3} L47.5,{y} L45,{y + 3} L42.5,{y} Z" fill="#ffffff"/>'
                          for y in (28.5, 97.5)))

    # ----- sheet -----
    def sheet(self):
        cells = []
        for col, rank in enumerate(RANKS):
            for row in range(4):
                uid = f"{self.name}r{col}s{row}"
                cells.append(f'<g transform="translate({col * W} {row * H})">'
                             f'{self.face_card(rank, row, uid)}</g>')
        cells.append(f'<g transform="translate(0 {4 * H})">{self.back(self.name + "back")}</g>')
        return svg.doc(COLS * W, ROWS * H, "".join(cells), self.defs())


class ClassicDeck(Deck):
    name = "Cards1"
    colours = {CLUBS: "#1c1c1c", DIAMONDS: "#d0152b", HEARTS: "#d0152b", SPADES: "#1c1c1c"}
    back_colour = "#b01c2e"


class FourColourDeck(Deck):
    name = "Cards2"
    colours = {CLUBS: "#13853b", DIAMONDS: "#1858c8", HEARTS: "#d0152b", SPADES: "#1c1c1c"}
    back_colour = "#1f4f9e"

    def court_palette(self, rank, suit):
        p = super().court_palette(rank, suit)
        main = self.colours[suit]
        second = {CLUBS: "#24479b", DIAMONDS: "#c62a2f", HEARTS: "#24479b", SPADES: "#c62a2f"}[suit]
        if rank == "J":
            main, second = second, main
        p.update(robe=main, panel=second, cap=second if rank == "J" else main)
        return p


class JumboDeck(Deck):
    """Big index for small screens: rank and suit fill the top of the card and
    a large suit symbol the bottom, so a card stays legible when overlapped."""

    name = "Cards3"
    colours = {CLUBS: "#10803a", DIAMONDS: "#1a5fd0", HEARTS: "#d4142c", SPADES: "#151515"}
    index_font = "sans-bold"
    back_colour = "#0f6b5c"
    face = ("#ffffff", "#f2f4f5")
    border = "#7f868c"

    def face_card(self, rank, suit, uid):
        col = self.colours[suit]
        body = card_outline(f"url(#{self.name}face)", self.border)
        if rank in ("J", "Q", "K"):
            body += self.portrait(rank, suit, uid)
        else:
            body += suits.pip(suit, 45, 89, 56, col)
        body += svg.text(rank, self.index_font, 8, 27, 37, fill=col, anchor="start",
                         fit_width=40, spacing=-30)
        body += suits.pip(suit, 71, 26, 26, col)
        return body

    def portrait(self, rank, suit, uid):
        """A half-length court figure in a framed panel below the index."""
        col = self.colours[suit]
        clip = f"{uid}clip"
        return (f'<clipPath id="{clip}"><rect x="8" y="55" width="74" height="63" rx="5"/></clipPath>'
                f'<rect x="8" y="55" width="74" height="63" rx="5" fill="#fbf5e6"/>'
                f'<g clip-path="url(#{clip})"><g transform="translate(11.4 55.5) scale(1.2)">'
                f'{figure(rank, FourColourDeck().court_palette(rank, suit))}</g></g>'
                f'<rect x="8" y="55" width="74" height="63" rx="5" fill="none" stroke="{col}" '
                f'stroke-width="1.6"/>')

    def back_defs(self):
        n, c = self.name, self.back_colour
        return (f'<pattern id="{n}chev" width="10" height="8" patternUnits="userSpaceOnUse">'
                f'<rect width="10" height="8" fill="{c}"/>'
                f'<path d="M0,6 L5,2 L10,6" fill="none" stroke="{svg.lighten(c, 0.18)}" '
                f'stroke-width="1.6"/></pattern>')

    def back(self, uid):
        n, c = self.name, self.back_colour
        return (card_outline("#ffffff", self.border)
                + f'<rect x="5" y="5" width="{W - 10}" height="{H - 10}" rx="4.5" fill="url(#{n}chev)"/>'
                + f'<circle cx="45" cy="63" r="21" fill="{svg.darken(c, 0.2)}" stroke="#ffffff" '
                  f'stroke-width="2.5"/>'
                + svg.text("Q7", "sans-bold", 45, 63, 14, fill="#ffffff"))


class ModernDeck(Deck):
    """A dark deck with ivory and coral suits and gold trim."""

    name = "Cards4"
    ivory, coral, gold = "#f1ece0", "#ff6b61", "#d3ad62"
    colours = {CLUBS: ivory, DIAMONDS: coral, HEARTS: coral, SPADES: ivory}
    face = ("#2d333d", "#1a1e25")
    border = "#0b0d10"
    index_font = "gothic-demi"
    back_colour = "#15171b"

    def face_card(self, rank, suit, uid):
        body = (card_outline(f"url(#{self.name}face)", self.border)
                + f'<rect x="3.5" y="3.5" width="{W - 7}" height="{H - 7}" rx="5" fill="none" '
                  f'stroke="{self.gold}" stroke-width="0.6" opacity="0.55"/>')
        if rank in PIPS:
            body += self.pips(rank, suit)
        elif rank == "A":
            col = self.colours[suit]
            body += (f'<circle cx="45" cy="63" r="25" fill="none" stroke="{self.gold}" stroke-width="1"/>'
                     f'<circle cx="45" cy="63" r="21.5" fill="none" stroke="{self.gold}" '
                     f'stroke-width="0.5" opacity="0.7"/>'
                     + suits.pip(suit, 45, 63, 30, col))
        else:
            body += self.monogram(rank, suit)
        return body + self.index(rank, suit)

    def monogram(self, rank, suit):
        col, g = self.colours[suit], self.gold
        x0, y0, x1, y1 = 19, 16, 71, 110
        rays = "".join(
            f'<line x1="45" y1="63" x2="{45 + dx}" y2="{y}" stroke="{g}" stroke-width="0.4" opacity="0.45"/>'
            for y in (y0, y1) for dx in range(-24, 25, 6))
        return (f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="#14171c"/>'
                + rays
                + f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="none" stroke="{g}" '
                  f'stroke-width="0.9"/>'
                + f'<rect x="{x0 + 2.5}" y="{y0 + 2.5}" width="{x1 - x0 - 5}" height="{y1 - y0 - 5}" '
                  f'fill="none" stroke="{g}" stroke-width="0.4"/>'
                + f'<path d="M45,38 L63,63 L45,88 L27,63 Z" fill="#1c2027" stroke="{g}" stroke-width="0.9"/>'
                + svg.text(rank, "palatino-bold", 45, 61, 26, fill=g)
                + suits.pip(suit, 45, 79, 9, col)
                + suits.pip(suit, 45, 28, 10, col) + suits.pip(suit, 45, 98, 10, col, rotate=True))

    def back_defs(self):
        n, g = self.name, self.gold
        return (f'<pattern id="{n}deco" width="12" height="12" patternUnits="userSpaceOnUse" '
                f'x="3" y="3">'
                f'<rect width="12" height="12" fill="{self.back_colour}"/>'
                f'<path d="M6,0 L12,6 L6,12 L0,6 Z" fill="none" stroke="{g}" stroke-width="0.5" opacity="0.55"/>'
                f'<path d="M6,3 L9,6 L6,9 L3,6 Z" fill="{g}" opacity="0.25"/></pattern>'
                f'<radialGradient id="{n}glow" cx="0.5" cy="0.5" r="0.5">'
                f'<stop offset="0" stop-color="#2c2a24"/><stop offset="1" stop-color="#15171b"/>'
                f'</radialGradient>')

    def back(self, uid):
        n, g = self.name, self.gold
        return (card_outline("#0e0f12", "#000000")
                + f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="4.5" fill="url(#{n}deco)" '
                  f'stroke="{g}" stroke-width="0.8"/>'
                + f'<path d="M45,33 L71,63 L45,93 L19,63 Z" fill="url(#{n}glow)" stroke="{g}" stroke-width="1.2"/>'
                + f'<path d="M45,39 L65.5,63 L45,87 L24.5,63 Z" fill="none" stroke="{g}" stroke-width="0.5"/>'
                + svg.text("7", "palatino-bold", 45, 63, 20, fill=g))


DECKS = [ClassicDeck(), FourColourDeck(), JumboDeck(), ModernDeck()]

LAYOUT = ("13 columns x 5 rows of 90x126 cells; card code c (1-52) at column (c-1) div 4 "
          "(ranks 2..A), row (c-1) mod 4 (clubs, diamonds, hearts, spades); back at column 0, row 4")


def build(out, manifest):
    for deck in DECKS:
        path = f"{out}/{deck.name}.png"
        svg.render(deck.sheet(), path)
        svg.optimise(path)
        manifest[deck.name] = {"file": f"{deck.name}.png", "type": "image/png",
                               "width": COLS * W, "height": ROWS * H, "cell": [W, H],
                               "layout": LAYOUT}
