#!/usr/bin/env python3
"""Turns the English->Romanian Wiktionary extract round into a Romanian->English
word list for the peer dictionary tools: one entry per Romanian translation, its
definition the English headwords with their part of speech, in the order read. With
--direction en-ro, one entry per English headword, its definition the translations.

    wiktionary-ro-en.py --format tab|c5 [--direction ro-en|en-ro] EXTRACT > OUTPUT

tab: "headword<TAB>definition", lines of the definition joined by a literal \\n
     (the tab-file converter's input).
c5:  each entry after a line of underscores, the headword on the next line and
     the definition below it (dictfmt -c5).

Irregular lines are skipped, as the project's own builder skips them; the count
goes to standard error.
"""

import argparse
import re
import sys

SEPARATOR = " :: "
LINE = re.compile(r"^(?P<english>[^{]+?)\s*\{(?P<pos>[^}]+)\}")
VERB_PARTICLES = ("a se ", "a-și ", "a-şi ", "ași ", "aşi ", "a ")
OPENING = "([{"
CLOSING = {")": "(", "]": "[", "}": "{"}


def split_top_level(text, separators):
    """Splits at the separators outside parentheses, brackets and braces."""
    pieces, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in OPENING:
            depth += 1
        elif c in CLOSING and depth > 0:
            depth -= 1
        elif c in separators and depth == 0:
            pieces.append(text[start:i])
            start = i + 1
    pieces.append(text[start:])
    return pieces


def clean(piece):
    """The translation without its notes and {gender} tags, or None if unbalanced."""
    kept, open_ = [], []
    for c in piece:
        if c in OPENING:
            open_.append(c)
        elif c in CLOSING:
            if not open_ or open_[-1] != CLOSING[c]:
                return None
            open_.pop()
            kept.append(" ")
        elif not open_:
            kept.append(c)
    if open_:
        return None
    return " ".join("".join(kept).split()).lstrip(": ")


def romanian_headword(translation, pos):
    # Verbs are listed bare, as the project's dictionary lists them.
    if pos == "v":
        for particle in VERB_PARTICLES:
            if translation.lower().startswith(particle) and len(translation) > len(particle):
                return translation[len(particle):]
    return translation


def read_entries(path):
    entries = {}  # Romanian headword -> English "headword (pos)" lines, first seen first
    english_entries = {}  # English headword -> "(pos) translation, ..." lines
    skipped = 0
    with open(path, encoding="utf-8") as extract:
        for line in extract:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            left, sep, right = line.partition(SEPARATOR)
            match = LINE.match(left)
            if not sep or not match:
                skipped += 1
                continue
            english = " ".join(match["english"].split())
            pos = match["pos"].strip()
            sense = f"{english} ({pos})"
            # A proverb (or a headword with a comma) is one sentence with commas
            # of its own: its alternatives are split by ';' only.
            sentence = pos == "proverb" or "," in english
            kept = []
            for piece in split_top_level(right, ";" if sentence else ",;"):
                translation = clean(piece)
                if not translation or "|" in translation or not any(c.isalnum() for c in translation):
                    skipped += 1
                    continue
                kept.append(translation)
                senses = entries.setdefault(romanian_headword(translation, pos), [])
                if sense not in senses:
                    senses.append(sense)
            if kept:
                english_entries.setdefault(english, []).append(f"({pos}) " + ", ".join(kept))
    return entries, english_entries, skipped


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--format", choices=("tab", "c5"), required=True)
    parser.add_argument("--direction", choices=("ro-en", "en-ro"), default="ro-en")
    parser.add_argument("extract")
    args = parser.parse_args()

    romanian, english, skipped = read_entries(args.extract)
    entries = romanian if args.direction == "ro-en" else english
    out = sys.stdout
    for headword in sorted(entries):
        senses = entries[headword]
        if args.format == "tab":
            out.write(headword + "\t" + "\\n".join(senses) + "\n")
        else:
            out.write("_____\n\n" + headword + "\n" + "\n".join(senses) + "\n")
    print(f"wiktionary-ro-en: {len(entries)} {args.direction} headwords, {skipped} pieces skipped",
          file=sys.stderr)


if __name__ == "__main__":
    main()
