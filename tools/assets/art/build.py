"""Draws every picture and synthesises every sound of the browser client.

    build.py --images DIR --sounds DIR [--readme FILE] [--preview DIR]

Writes the PNG/GIF files and DIR/manifest.json for the images, the OGG/MP3
files and DIR/manifest.json for the sounds, the file tables of the README,
and, with --preview, contact sheets for looking the pictures over."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import brand  # noqa: E402
import cards  # noqa: E402
import chips  # noqa: E402
import sounds  # noqa: E402
import table  # noqa: E402
import ui  # noqa: E402

BUILT_IN = ["Block", "ChatStats", "Checked", "Chop", "Close", "CloseHover", "Grad16H", "Grad32H",
            "Grad16", "Grad20", "Grad25", "Grad30", "Grad35", "Grad40", "Max", "MaxHover", "Min",
            "MinHover", "QLLogo", "Rabbit", "RadioChecked", "Resize", "RunTwice", "Seat", "SeatEmpty",
            "TableIcons", "TotalPlate", "Unchecked"]
NAMED = ["Logo", "MobileIcon", "Loader", "Cards1", "Cards2", "Cards3", "Cards4", "Chips", "Avatars"]
IMAGE_ORDER = BUILT_IN + NAMED + ["QLTable"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--images", required=True)
    ap.add_argument("--sounds", required=True)
    ap.add_argument("--readme")
    ap.add_argument("--preview")
    args = ap.parse_args()
    os.makedirs(args.images, exist_ok=True)
    os.makedirs(args.sounds, exist_ok=True)

    found = {}
    for part in (ui, table, brand, chips, cards, avatars):
        part.build(args.images, found)
        print(f"drawn: {part.__name__}")
    missing = set(IMAGE_ORDER) - set(found)
    extra = set(found) - set(IMAGE_ORDER)
    if missing or extra:
        sys.exit(f"image set wrong: missing {sorted(missing)}, unexpected {sorted(extra)}")
    manifest = {}
    for name in IMAGE_ORDER:
        entry = found[name]
        entry["bytes"] = os.path.getsize(os.path.join(args.images, entry["file"]))
        manifest[name] = entry
    write_json(os.path.join(args.images, "manifest.json"), manifest)

    sound_manifest = {}
    sounds.build(args.sounds, sound_manifest)
    for entry in sound_manifest.values():
        entry["bytes"] = [os.path.getsize(os.path.join(args.sounds, f)) for f in entry["files"]]
    write_json(os.path.join(args.sounds, "manifest.json"), sound_manifest)
    print("synthesised: sounds")

    if args.readme:
        import readme
        readme.write(args.readme, manifest, sound_manifest)

    if args.preview:
        import preview
        preview.build(args.images, args.preview)
        print(f"contact sheets in {args.preview}")


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
