#!/usr/bin/env python3
"""Checks data/structures.tsv and prints the groups the catalog will form.

    check_structures.py STRUCTURES.tsv [MANIFEST.tsv [MESHES.tsv]] [--quiet]

Groups are computed exactly as the model catalog does: objects are taken in
table order, each object still without a group leads a new one and takes every
later object whose name matches its own by the digit-skipping walk (so a name
that begins another name can swallow it). The five skin placeholders in front
of the table have no authored name and are left out here.

Checks, each failure printed and counted (exit status 1 when any):
  - header and column count, system codes, material 0..15, paired 0/1,
    unique file names, every manifest mesh listed exactly once (through the
    mesh table when one is given: a structure's meshes, or a mesh left out);
  - every group's members are equal to the leader once digits are ignored
    (no group formed only by the prefix rule), and a group lies in one system;
  - no two groups of one system share a base name;
  - base names are lower-case ASCII; names carry the system's usual prefix;
  - paired objects come in pairs (left 1 / right 2) inside one group;
  - anatomical names do not end in a digit (the structure tree turns a final
    "1" or "2" into a side mark).
"""
import csv
import sys

HEADER = ["file", "object_name", "wiki_en", "anatomical_name", "original_name", "system",
          "material", "paired"]
SYSTEMS = ["SKIN", "SKEL", "TEETH", "CART", "MUSC", "LIGA", "ARTE", "VENE", "NERV", "BRAI",
           "LYMP", "CARD", "MAMM", "DIGE", "KIDN", "LIVE", "RESP", "REPR", "EYES", "EARS"]
ORGAN = ("S. ",)
PREFIXES = {"SKEL": ("O. ",), "CART": ("O. ", "L. "), "MUSC": ("M. ",), "LIGA": ("L. ",),
            "ARTE": ("A. ",), "VENE": ("V. ",), "NERV": ("N. ",), "BRAI": ("E. ",),
            "CARD": ("C. ",), "TEETH": ("D. ",), "SKIN": ("I. ",), "EYES": ("S. ", "M. "),
            "EARS": ORGAN, "DIGE": ORGAN, "LIVE": ORGAN, "KIDN": ORGAN, "RESP": ORGAN,
            "REPR": ORGAN, "LYMP": ORGAN, "MAMM": ORGAN}


def names_match(a, b):
    """The catalog's walk: does leader name a take later name b?"""
    if not a:
        return True
    p = q = 0
    while True:
        if q >= len(b):
            return True
        while p < len(a) and a[p].isdigit():
            p += 1
        while q < len(b) and b[q].isdigit():
            q += 1
        a_end, b_end = p >= len(a), q >= len(b)
        if a_end and b_end:
            return True
        if a_end or b_end:
            return False
        if a[p] != b[q]:
            return False
        p += 1
        q += 1
        if p >= len(a):
            return True


def group_list(names):
    groups = [-1] * len(names)
    next_group = 0
    for i, a in enumerate(names):
        if groups[i] != -1:
            continue
        groups[i] = next_group
        if a:
            for j in range(i + 1, len(names)):
                if names_match(a, names[j]):
                    groups[j] = next_group
        next_group += 1
    return groups


def base_name(s):
    """Base name of an object name: kind and abbreviation prefix off, trailing
    digits, blanks and underscores off, underscores read as blanks."""
    if len(s) > 1 and s[1] in "_ ":
        s = s[2:]
    if len(s) > 2 and s[1] == ".":
        s = s[3:]
    end = len(s)
    while end > 1 and (s[end - 1].isdigit() or s[end - 1].isspace() or s[end - 1] == "_"):
        end -= 1
    return s[:end].replace("_", " ")


def strip_digits(s):
    return "".join(c for c in s if not c.isdigit())


def main(argv):
    quiet = "--quiet" in argv
    args = [a for a in argv[1:] if a != "--quiet"]
    if not args:
        sys.exit(__doc__)
    errors = []

    with open(args[0], encoding="utf-8", newline="") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("#")]
    if not lines or lines[0].split("\t") != HEADER:
        sys.exit("bad header")
    rows = []
    for n, line in enumerate(lines[1:], start=2):
        cells = line.split("\t")
        if len(cells) != len(HEADER):
            errors.append(f"line {n}: {len(cells)} columns")
            continue
        rows.append(dict(zip(HEADER, cells)))

    files = [r["file"] for r in rows]
    if len(set(files)) != len(files):
        errors.append("duplicate file names")
    if len(args) > 2:
        with open(args[1], encoding="utf-8", newline="") as f:
            manifest = {r["file"]: r for r in csv.DictReader(f, delimiter="\t")}
        with open(args[2], encoding="utf-8", newline="") as f:
            mesh_rows = list(csv.DictReader((l for l in f if not l.startswith("#")),
                                            delimiter="\t"))
        meshes_of = {r["structure"]: r["meshes"].split() for r in mesh_rows if r["structure"]}
        used = [m for r in mesh_rows if not r["structure"] for m in r["meshes"].split()]
        for r in mesh_rows:
            if (not r["structure"] or not r["meshes"].split()) and not r["note"]:
                errors.append(f"mesh table: {r['structure'] or r['meshes']}: no note")
            if r["structure"] and r["structure"] not in files:
                errors.append(f"mesh table: {r['structure']} is no structure")
        for f_ in files:
            used.extend(meshes_of.get(f_, [f_]))
        twice = sorted({m for m in used if used.count(m) > 1})
        if twice:
            errors.append(f"meshes used twice: {twice}")
        if set(used) != set(manifest):
            errors.append(f"meshes not in manifest: {sorted(set(used) - set(manifest))}; "
                          f"manifest meshes not used: {sorted(set(manifest) - set(used))}")
    elif len(args) > 1:
        with open(args[1], encoding="utf-8", newline="") as f:
            manifest = {r["file"]: r for r in csv.DictReader(f, delimiter="\t")}
        if set(manifest) != set(files):
            errors.append(f"files not in manifest: {sorted(set(files) - set(manifest))}; "
                          f"manifest files not listed: {sorted(set(manifest) - set(files))}")
        for r in rows:
            m = manifest.get(r["file"])
            if m and m["english_name"] != r["original_name"]:
                errors.append(f"{r['file']}: original name differs from the manifest")

    for r in rows:
        tag = r["object_name"]
        if r["system"] not in SYSTEMS:
            errors.append(f"{tag}: unknown system {r['system']}")
            continue
        if not r["material"].isdigit() or not 0 <= int(r["material"]) <= 15:
            errors.append(f"{tag}: material {r['material']}")
        if r["paired"] not in ("0", "1"):
            errors.append(f"{tag}: paired {r['paired']}")
        if not r["object_name"].startswith(PREFIXES[r["system"]]):
            errors.append(f"{tag}: prefix does not fit system {r['system']}")
        b = base_name(r["object_name"])
        if not b.isascii() or b != b.lower() or not b[0].isalpha():
            errors.append(f"{tag}: base name {b!r} is not lower-case ASCII")
        if not r["wiki_en"]:
            errors.append(f"{tag}: no encyclopaedia title")
        if r["anatomical_name"][-1:].isdigit():
            errors.append(f"{tag}: anatomical name ends in a digit")
        if not all(c.isprintable() for c in "".join(r.values())):
            errors.append(f"{tag}: control character")

    names = [r["object_name"] for r in rows]
    groups = group_list(names)
    members = {}
    for i, g in enumerate(groups):
        members.setdefault(g, []).append(i)

    seen = {}
    per_system = {}
    for g, idx in sorted(members.items()):
        leader = rows[idx[0]]
        system = leader["system"]
        key = base_name(leader["object_name"])
        for i in idx:
            if strip_digits(names[i]) != strip_digits(leader["object_name"]):
                errors.append(f"group {key!r}: {names[i]!r} joined only by the prefix rule")
            if rows[i]["system"] != system:
                errors.append(f"group {key!r}: {names[i]!r} of another system")
        if (system, key) in seen:
            errors.append(f"two groups of {system} share the base name {key!r}")
        seen[(system, key)] = g
        per_system[system] = per_system.get(system, 0) + 1

        paired = [i for i in idx if rows[i]["paired"] == "1"]
        left = [i for i in paired if names[i].endswith("1")]
        right = [i for i in paired if names[i].endswith("2")]
        if len(left) != len(right) or len(left) + len(right) != len(paired):
            errors.append(f"group {key!r}: paired objects not in left/right pairs")
        else:
            lefts = sorted(names[i][:-1] for i in left)
            rights = sorted(names[i][:-1] for i in right)
            if lefts != rights:
                errors.append(f"group {key!r}: left and right names do not correspond")

        if not quiet:
            print(f"{system}  {key}  ({len(idx)})")
            for i in idx:
                r = rows[i]
                print(f"      {i + 5:4d}  {r['object_name']:<45} {r['anatomical_name']:<50} "
                      f"{r['wiki_en']}")

    print(f"{len(rows)} rows, {len(members)} groups: " +
          ", ".join(f"{s} {per_system[s]}" for s in SYSTEMS if s in per_system))
    for e in errors:
        print("ERROR:", e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
