#!/usr/bin/env python3
"""Writes a synthetic English->Romanian extract in the Wiktionary format: N
distinct English headwords, 1.75 Romanian translations each on average (with
diacritics, genders and a few domains), for timing velta-mkdict at scale."""
import random
import sys

count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
rng = random.Random(15)
onsets = ["b", "c", "d", "f", "g", "l", "m", "n", "p", "r", "s", "t", "v", "z", "br", "cr", "st", "tr"]
vowels = ["a", "e", "i", "o", "u", "ea", "ie"]
ro_onsets = onsets + ["ș", "ț", "ch", "gh"]
ro_vowels = vowels + ["ă", "â", "î", "oa"]
parts = ["n", "v", "adj", "adv", "prop", "phrase", "interj"]
genders = ["", " {m}", " {f}", " {n}"]
domains = ["", "", "", "", "(geometry: of a figure) ", "(music) ", "(figuratively) "]


def word(rng, syllables, onsets, vowels):
    return "".join(rng.choice(onsets) + rng.choice(vowels) for _ in range(syllables))


seen = set()
romanian_pool = [word(rng, rng.randint(2, 4), ro_onsets, ro_vowels) for _ in range(count)]
out = sys.stdout
while len(seen) < count:
    headword = word(rng, rng.randint(2, 5), onsets, vowels)
    if headword in seen:
        continue
    seen.add(headword)
    senses = 1 if rng.random() < 0.4 else 2 if rng.random() < 0.75 else 3
    translations = ", ".join(rng.choice(romanian_pool) + rng.choice(genders) for _ in range(senses))
    out.write(f"{headword} {{{rng.choice(parts)}}} {rng.choice(domains)}:: {translations}\n")
