#!/usr/bin/env python3
"""Picks the words the lookup comparison asks every tool for: headwords spread over the
whole list, and in every ten of them one a user types that is no headword: an inflected
form of a headword (from hunspell-ro, expanded by unmunch) or a headword misspelt (two
letters swapped, one left out or one doubled). The same words every run (fixed seed); any
first N lines hold the same share.

    word-set.py HEADWORDS FORMS COUNT > WORDS

HEADWORDS: one headword a line. FORMS: "form<TAB>base" lines (may be empty).
"""

import random
import sys

# hunspell-ro writes the cedilla letters in places; the extract has the comma below.
COMMA_BELOW = str.maketrans("şţŞŢ", "șțȘȚ")
# Characters a peer reads as a pattern or an option, and quotes the dictd request holds.
AWKWARD = set('*?/|"\\')


def plain(word):
    return word and not (set(word) & AWKWARD) and not word.startswith("-")


def misspelt(word, rng):
    letters = [i for i in range(1, len(word) - 1) if word[i].isalpha()]
    if len(word) < 4 or not letters:
        return None
    i = rng.choice(letters)
    kind = rng.randrange(3)
    if kind == 0 and word[i + 1].isalpha() and word[i] != word[i + 1]:
        return word[:i] + word[i + 1] + word[i] + word[i + 2:]
    if kind == 1:
        return word[:i] + word[i + 1:]
    return word[:i] + word[i] + word[i:]


def main():
    headword_path, forms_path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = random.Random(28)
    with open(headword_path, encoding="utf-8") as f:
        headwords = list(dict.fromkeys(w for w in f.read().split("\n") if plain(w)))
    known = set(headwords)
    lowered = {w.lower() for w in headwords}
    forms = []
    with open(forms_path, encoding="utf-8") as f:
        for line in f:
            form, _, base = line.rstrip("\n").translate(COMMA_BELOW).partition("\t")
            if plain(form) and base in known and form.lower() not in lowered and " " not in form:
                forms.append(form)
    forms = list(dict.fromkeys(forms))
    rng.shuffle(forms)
    pool = rng.sample(headwords, min(len(headwords), count))
    words, altered = [], 0
    for i, headword in enumerate(pool):
        if len(words) >= count:
            break
        if i % 10 != 9:
            words.append(headword)
            continue
        typed = None
        if altered % 2 == 0 and forms:
            typed = forms.pop()
        else:
            for _ in range(20):
                candidate = misspelt(headword, rng)
                if candidate and candidate.lower() not in lowered:
                    typed = candidate
                    break
        altered += 1
        words.append(typed or headword)
    sys.stdout.write("".join(w + "\n" for w in words))


if __name__ == "__main__":
    main()
