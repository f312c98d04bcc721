"""The four suit symbols, drawn in a 100 x 100 box (centre 50,50).

Order follows the card codes: 0 clubs, 1 diamonds, 2 hearts, 3 spades.
"""

CLUBS, DIAMONDS, HEARTS, SPADES = range(4)
LETTERS = "cdhs"

# Each suit is a path in a 100 x 100 box; the ink fills most of the box height.
_PATHS = {
    HEARTS: ("M50,95 C44,86 30,74 18,62 C7,51 1,42 1,30 "
             "C1,15 12,4 26,4 C37,4 45,10 50,21 "
             "C55,10 63,4 74,4 C88,4 99,15 99,30 "
             "C99,42 93,51 82,62 C70,74 56,86 50,95 Z"),
    DIAMONDS: ("M50,1 C58,17 70,34 86,50 C70,66 58,83 50,99 "
               "C42,83 30,66 14,50 C30,34 42,17 50,1 Z"),
    SPADES: ("M50,2 C56,14 68,26 82,38 C93,48 99,56 99,67 "
             "C99,80 89,88 77,88 C67,88 59,83 54,75 "
             "C55,85 59,92 68,98 L32,98 C41,92 45,85 46,75 "
             "C41,83 33,88 23,88 C11,88 1,80 1,67 "
             "C1,56 7,48 18,38 C32,26 44,14 50,2 Z"),
    CLUBS: ("M50,3 C63,3 73,13 73,26 C73,34 69,41 63,45 "
            "C66,43 70,42 75,42 C88,42 99,53 99,66 C99,79 88,89 75,89 "
            "C66,89 59,84 54,76 C55,86 59,92 68,98 L32,98 "
            "C41,92 45,86 46,76 C41,84 34,89 25,89 C12,89 1,79 1,66 "
            "C1,53 12,42 25,42 C30,42 34,43 37,45 "
            "C31,41 27,34 27,26 C27,13 37,3 50,3 Z"),
}


def path(suit):
    return _PATHS[suit]


def pip(suit, cx, cy, size, fill, rotate=False, extra=""):
    """A suit symbol of height `size` centred at (cx, cy); rotated 180 degrees
    when `rotate` (the lower half of a card)."""
    s = size / 100.0
    rot = f" rotate(180 {cx:.3f} {cy:.3f})" if rotate else ""
    return (f'<path transform="{rot} translate({cx - 50 * s:.3f} {cy - 50 * s:.3f}) '
            f'scale({s:.5f})" d="{_PATHS[suit]}" fill="{fill}" {extra}/>')
