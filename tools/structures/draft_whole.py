#!/usr/bin/env python3
"""Drafts the whole-body rows of the structure tables from the whole-body mesh set.

    draft_whole.py WHOLE_MANIFEST.tsv OLD_MANIFEST.tsv TA2.csv DATA_FOLDER

Reads DATA_FOLDER/structures.tsv and DATA_FOLDER/dictionary.tsv, and rewrites:

  - structures.tsv: the rows above the line "# Whole body" stay exactly as they
    are (object order is saved in views); the generated rows follow that line;
  - meshes.tsv: which meshes of the whole-body set make each structure, and the
    meshes left out with the reason;
  - dictionary.tsv: the rows above "# Whole body" stay; a row for every new
    group follows.

How the meshes become structures (data/README.md says why):
  - a structure of the first set takes every whole-body mesh of its FMA id
    (MATCHES names the few whose FMA id changed); LEGACY_UNMATCHED have no mesh;
  - DROPPED meshes duplicate another one;
  - the side of a mesh is taken from its position (+X is the body's left), not
    from its label; a label whose meshes lie on both sides as mirror images is a
    left/right pair (several meshes of one side make one object);
  - labels with a left or right that is not a body side (heart chambers,
    left gastric artery) keep it in the name and are not paired.

Names: HAND gives the names of a label; otherwise the dictionary's English
column, then Terminologia Anatomica (TA2) by its English term; a label that is
part of a named structure ("Distal part of ileum") joins that structure's group
as a numbered member. The script stops on labels it cannot name.
"""
import csv
import re
import sys
import unicodedata
from collections import OrderedDict, defaultdict

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from whole_names import HAND, PART_PATTERNS, ALIASES, GERMAN, SYSTEM_FIX  # noqa: E402

MARK = "# Whole body"
SIDE_RE = re.compile(r"\b(left|right) ", re.IGNORECASE)
PREFIX = {"ARTE": "A. ", "VENE": "V. ", "NERV": "N. ", "BRAI": "E. ", "CARD": "C. ",
          "TEETH": "D. ", "EYES": "S. ", "EARS": "S. ", "DIGE": "S. ", "LIVE": "S. ",
          "KIDN": "S. ", "RESP": "S. ", "REPR": "S. ", "LYMP": "S. ", "SKIN": "I. ",
          "MUSC": "M. ", "LIGA": "L. ", "CART": "L. ", "SKEL": "O. "}
KIND_WORDS = {"ARTE": ("arteria", "arteriae", "rami", "ramus"), "VENE": ("vena", "venae"),
              "NERV": ("nervus", "nervi"), "MUSC": ("musculus", "musculi"),
              "EYES": ("musculus",)}
MATERIAL = {"ARTE": 5, "VENE": 5, "NERV": 0, "BRAI": 0, "CARD": 14, "TEETH": 6,
            "EYES": 15, "EARS": 15, "DIGE": 8, "LIVE": 10, "KIDN": 8, "RESP": 11,
            "REPR": 8, "LYMP": 10, "SKIN": 0, "MUSC": 13, "LIGA": 9, "CART": 0, "SKEL": 1}
# Systems whose new rows come first: what students look for most.
ORDER = ["CARD", "ARTE", "VENE", "BRAI", "NERV", "EYES", "EARS", "DIGE", "LIVE", "RESP",
         "KIDN", "REPR", "LYMP", "TEETH", "SKEL", "CART", "MUSC", "LIGA", "SKIN"]
REGIONS = [(1500, "head"), (1330, "neck"), (1050, "thorax"), (850, "abdomen"),
           (-1000, "limbs")]

# A structure of the first set whose FMA id the whole-body set does not carry.
MATCHES = {
    "FJ680": ["FJ1548", "FJ1548M"],   # set of medial lumbar intertransversarii
    "FJ871": ["FJ1547", "FJ1547M"],   # set of lateral lumbar intertransversarii
    "FJ868": ["FJ1551", "FJ1551M"],   # set of interspinales thoracis
}
# A structure of the first set whose FMA id matches more meshes than make it.
MATCH_ONLY = {"FJ312": ["FJ2545"], "FJ766": ["FJ2546"], "FJ770": ["FJ2542"],
              "FJ346": ["FJ2772"]}
LEGACY_UNMATCHED = {
    "FJ366": "the whole-body set has no inguinal ligament",
    "FJ785": "the whole-body set has no inguinal ligament",
    "FJ532": "the whole-body set has no disc below the twelfth thoracic vertebra",
    "FJ727": "the whole-body set has no dorsal interossei of the foot",
    "FJ823": "the whole-body set has no dorsal interossei of the foot",
}
DROPPED = {
    "FJ2013": "byte-identical copy of FJ1846 (celiac artery)",
    "FJ2386": "byte-identical copy of FJ1916 (hepatic artery branch)",
    "FJ2394": "byte-identical copy of FJ1924 (hepatic artery branch)",
    "FJ2769": "byte-identical copy of FJ2440 (cricoid cartilage)",
    "FJ3201": "byte-identical copy of FJ2772 (hyoid bone)",
    "FJ1449M": "mirrored copy of FJ2542 (left coccygeus), which is kept",
    "FJ1453M": "mirrored copy of FJ2544 (left iliococcygeus), which is kept",
    "FJ1457M": "mirrored copy of FJ2545 (left pubococcygeus), which is kept",
    "FJ1458M": "mirrored copy of FJ2546 (left puborectalis), which is kept",
    "FJ1450M": "mirrored copy of FJ2543 (left external anal sphincter), which is kept",
    "FJ1465M": "mirrored copy of FJ2552 (left tendinous arch of levator ani), which is kept",
    "FJ1858": "coarser copy of FJ2823: its vertices lie on FJ2823's surface (median 0.8 mm)",
    "FJ2409": "coarser copy of FJ2822: its vertices lie on FJ2822's surface (median 1.0 mm)",
    "FJ1846": "copy of FJ3421 (celiac trunk) within 0.02 mm",
    "FJ2025": "copy of FJ3534 (marginal artery of colon) within 0.02 mm",
    "FJ3082": "copy of FJ1853 (hepatic portal vein) within 0.3 mm",
    "FJ2629": "copy of FJ1895 (pancreas) within 1 mm",
    "FJ1928": "coarser copy of FJ3644 (superior mesenteric artery) within 2.5 mm",
    "FJ2011": "coarser copy of FJ3644 (superior mesenteric artery) within 2.5 mm",
}
# Labels corrected by the geometry (the mesh lies where the other name belongs).
RELABEL = {
    "FJ2823": "Hepatovenous segment VII",  # posterior superior part: segment VII
}
# Left and right structures of one label that are different vessels or chambers, not
# the two sides of one structure.
NOT_PAIRED = re.compile(r"gastric|colic|gastro-?epiploic|brachiocephalic|marginal|coronary|"
                        r"hepatic|portal|atri|ventric", re.IGNORECASE)
MIRROR_TOLERANCE = 25.0  # mm between a left box centre and the mirrored right one


def ascii_lower(text):
    text = text.replace("æ", "ae").replace("œ", "oe").replace("Æ", "Ae").replace("Œ", "Oe")
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return text.lower()


def clean_term(text):
    return re.sub(r"\s*\([^)]*\)", "", text).strip()


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def read_ta2(path):
    terms = {}
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            parts = line.strip().strip('"').split(";")
            if len(parts) < 7 or not parts[0]:
                continue
            terms.setdefault(clean_term(parts[0]).lower(), [clean_term(p) for p in parts[:6]])
    return terms


def box(row):
    lo = [float(v) for v in row["bbox_min_mm"].split(",")]
    hi = [float(v) for v in row["bbox_max_mm"].split(",")]
    return lo, hi


def union(boxes):
    lo = [min(b[0][i] for b in boxes) for i in range(3)]
    hi = [max(b[1][i] for b in boxes) for i in range(3)]
    return lo, hi


def centre(b):
    return [(b[0][i] + b[1][i]) / 2 for i in range(3)]


def position_side(b):
    """left (+X) or right (-X) when the box keeps off the midline, else None."""
    if b[0][0] > -1.0 and centre(b)[0] > 2.0:
        return "left"
    if b[1][0] < 1.0 and centre(b)[0] < -2.0:
        return "right"
    return None


def mesh_side(label, b):
    """The body side of a mesh: its label's side unless the position contradicts it."""
    m = SIDE_RE.search(label)
    x = centre(b)[0]
    if m and (abs(x) < 0.5 or (x > 0) == (m.group(1).lower() == "left")):
        return m.group(1).lower()
    if m:
        return "left" if x > 0 else "right"  # the label names the other side
    return position_side(b)


def mirrored(a, b):
    ca, cb = centre(a), centre(b)
    return (abs(ca[0] + cb[0]) ** 2 + (ca[1] - cb[1]) ** 2 + (ca[2] - cb[2]) ** 2) ** 0.5 \
        <= MIRROR_TOLERANCE


def fj_key(row):
    return row["fj_id"] + ("M" if row["mirrored"] == "1" else "")


def split_lines(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    head = []
    for line in lines:
        if line.startswith(MARK):
            break
        head.append(line)
    return head


class Namer:
    def __init__(self, ta2, dictionary):
        self.ta2 = ta2
        self.dict_by_en = defaultdict(dict)
        self.dict_keys = defaultdict(dict)
        for row in dictionary:
            self.dict_by_en[row["system"]].setdefault(row["en"].lower(), row)
            self.dict_keys[row["system"]][row["latin"].lower().replace("_", " ")] = row

    def ta2_term(self, label, where=None):
        low = label.lower()
        plain = SIDE_RE.sub("", low + " ").strip()
        for suffix in organ_suffixes(where):
            for v in (low + suffix, plain + suffix, plain.replace("artery", "arteries") + suffix):
                if v in self.ta2:
                    return self.ta2[v]
        for v in (plain, low, ALIASES.get(low), ALIASES.get(plain), low + " muscle", low.replace("set of ", ""),
                  re.sub(r"s$", "", low), low.replace("artery", "arteries"),
                  low.replace("vein", "veins"), low.replace("oesophag", "esophag"),
                  low.replace("esophag", "oesophag"), low.replace("-", " ")):
            if v and v in self.ta2:
                return self.ta2[v]
        return None

    def concept(self, system, label, where=None):
        """(base, anatomical, wiki, names en/de/es/pt/fr or None) of a label, or None."""
        low = label.lower()
        plain = SIDE_RE.sub("", low + " ").strip()
        if low in HAND:
            return HAND[low]
        if plain in HAND:
            return HAND[plain]
        row = self.dict_by_en[system].get(low) or self.dict_by_en[system].get(
            ALIASES.get(low, "")) or self.dict_by_en[system].get(plain)
        term = self.ta2_term(label, where)
        if row:
            latin = term[1] if term else row["latin"][:1].upper() + row["latin"][1:]
            return (row["latin"].replace("_", " ").lower(), latin, row["en"], None)
        if term:
            return (base_of(system, term[1]), term[1], term[0], None)
        return None


def english_concept(label):
    """Interim names for a label that neither the dictionary nor TA2 names."""
    stripped = SIDE_RE.sub("", label, count=1)
    base = re.sub(r"[^a-z ]", " ", ascii_lower(stripped))
    base = " ".join(base.split())
    title = stripped[:1].upper() + stripped[1:]
    return (base, title, title, (title, title, title, title, title))


def organ_suffixes(where):
    """The organ a segmental vessel or bronchus of this box belongs to, as TA2 says it."""
    if where is None:
        return []
    x, y, _ = centre(where)
    side = "left" if x > 0 else "right"
    out = []
    if 1150 < y < 1420:
        out.append(f" of {side} lung")
    if 1100 < y < 1300 and x < 40:
        out.append(" of liver")
    if 950 < y < 1150 and abs(x) > 25:
        out.append(" of kidney")
    return out


SIDE_WORDS = {"dexter", "dextra", "dextrum", "dextri", "dextrae", "sinister", "sinistra",
              "sinistrum", "sinistri", "sinistrae"}


def base_of(system, latin):
    words = ascii_lower(latin).replace(".", "").split()
    if words and words[0] in KIND_WORDS.get(system, ()) and len(words) > 1:
        words = words[1:]
    return " ".join(words)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    whole = read_tsv(argv[1])
    old = read_tsv(argv[2])
    ta2 = read_ta2(argv[3])
    data = argv[4].rstrip("/") + "/"
    by_key = {fj_key(r): r for r in whole}
    by_fma = defaultdict(list)
    for r in whole:
        by_fma[r["fma_id"]].append(fj_key(r))
    for k in DROPPED:
        if k not in by_key:
            sys.exit(f"DROPPED names an unknown mesh {k}")

    # The first set's structures, in their order.
    used = set(DROPPED)
    mesh_rows = []
    old_by_file = {r["file"]: r for r in old}
    head = split_lines(data + "structures.tsv")
    legacy = [l.split("\t")[0] for l in head[1:] if l and not l.startswith("#")]
    for file in legacy:
        r = old_by_file[file]
        if r["fj_id"] in LEGACY_UNMATCHED:
            mesh_rows.append((file, [], LEGACY_UNMATCHED[r["fj_id"]]))
            continue
        keys = MATCHES.get(r["fj_id"]) or MATCH_ONLY.get(r["fj_id"]) or by_fma.get(r["fma_id"])
        if not keys:
            sys.exit(f"{file}: no mesh in the whole-body set")
        keys = [k for k in keys if k not in DROPPED]
        for k in keys:
            if k in used:
                sys.exit(f"{k} used twice")
            used.add(k)
        mesh_rows.append((file, [by_key[k]["file"] for k in keys], ""))

    # The new meshes: label, system, side from the position.
    units = defaultdict(lambda: defaultdict(list))  # (system, label) -> side -> keys
    for r in whole:
        k = fj_key(r)
        if k in used:
            continue
        label = RELABEL.get(r["fj_id"], r["english_label"])
        system = SYSTEM_FIX.get(label.lower(), r["system_guess"])
        stripped = SIDE_RE.sub("", label, count=1)
        units[(system, stripped)][mesh_side(label, box(r))].append(k)

    namer = Namer(ta2, read_tsv_dictionary(split_lines(data + "dictionary.tsv")))
    objects = []  # dicts: system, label, keys, side, paired, box
    for (system, stripped), sides in units.items():
        keys_all = [k for ks in sides.values() for k in ks]
        labels = {RELABEL.get(by_key[k]["fj_id"], by_key[k]["english_label"]) for k in keys_all}
        has_side_word = any(SIDE_RE.search(l) for l in labels)
        left, right = sides.get("left", []), sides.get("right", [])
        b = lambda ks: union([box(by_key[k]) for k in ks])
        pairable = left and right and not sides.get(None) and mirrored(b(left), b(right))
        if pairable and system != "CARD" and not NOT_PAIRED.search(stripped):
            for side, ks in (("left", left), ("right", right)):
                objects.append(dict(system=system, label=stripped, keys=sorted(ks), side=side,
                                    paired=True, box=b(ks)))
            continue
        # Not a pair: one object per distinct label (a side word stays in it).
        by_label = defaultdict(list)
        for k in keys_all:
            by_label[RELABEL.get(by_key[k]["fj_id"], by_key[k]["english_label"])].append(k)
        for label, ks in by_label.items():
            if has_side_word and not SIDE_RE.search(label):
                pass
            objects.append(dict(system=system, label=label, keys=sorted(ks), side=None,
                                paired=False, box=b(ks)))

    # Names.
    unnamed = []
    for o in objects:
        c = namer.concept(o["system"], o["label"], o["box"])
        part = None
        if c is None:
            for pattern in PART_PATTERNS:
                m = re.match(pattern, o["label"], re.IGNORECASE)
                if m:
                    c = namer.concept(o["system"], m.group("whole"), o["box"])
                    part = o["label"]
                    if c:
                        break
        if c is None:
            unnamed.append((o["system"], o["label"], len(o["keys"])))
            c = english_concept(o["label"])
        if o["paired"]:
            c = (" ".join(w for w in c[0].split() if w not in SIDE_WORDS),) + tuple(c[1:])
        o["concept"] = c
        o["part"] = part
    for u in sorted(set(unnamed)):
        print("UNNAMED", *u, sep="\t")
    write_all(objects, by_key, namer, mesh_rows, head, data)


def read_tsv_dictionary(head):
    rows = []
    lines = [l for l in head if l.strip() and not l.startswith("#")]
    header = lines[0].split("\t")
    for l in lines[1:]:
        rows.append(dict(zip(header, l.split("\t"))))
    return rows


def region_rank(o):
    y = centre(o["box"])[1]
    for rank, (top, _) in enumerate(REGIONS):
        if y >= top:
            return rank
    return len(REGIONS)


def write_all(objects, by_key, namer, mesh_rows, head, data):
    # Groups: one per (system, base); members ordered by region, then height.
    groups = OrderedDict()
    for o in sorted(objects, key=lambda o: (ORDER.index(o["system"]), region_rank(o),
                                             -centre(o["box"])[1], o["label"], o["side"] or "")):
        base = o["concept"][0]
        groups.setdefault((o["system"], base), []).append(o)
    rows = []
    dict_rows = []
    for (system, base), members in groups.items():
        base_name, anat, wiki, names = members[0]["concept"]
        names = next((m["concept"][3] for m in members if m["concept"][3]), None)
        # Members: unpaired ones get serials when there are several; a pair shares one.
        serial_of = {}
        n = 0
        for o in members:
            tag = (o["label"], o["part"])
            if tag not in serial_of:
                n += 1
                serial_of[tag] = n
        many = n > 1
        any_paired = any(o["paired"] for o in members)
        pair_names = set()
        for o in members:
            digits = []
            if many:
                digits.append(str(serial_of[(o["label"], o["part"])]))
            if o["paired"]:
                digits.append("1" if o["side"] == "left" else "2")
            elif any_paired:
                digits.append("0")  # on neither side, in a group of left/right pairs
            name = PREFIX[system] + " ".join([base] + digits)
            if name in pair_names:
                sys.exit(f"two objects named {name}")
            pair_names.add(name)
            first = by_key[o["keys"][0]]
            original = RELABEL.get(first["fj_id"], first["english_label"])
            member_anat = o["concept"][1]
            if o["part"]:
                term = namer.ta2_term(o["part"], o["box"])
                member_anat = term[1] if term else member_anat
            rows.append([first["file"], name, o["concept"][2], member_anat, original, system,
                         str(MATERIAL[system]), "1" if o["paired"] else "0"])
            if len(o["keys"]) > 1:
                mesh_rows.append((first["file"], [by_key[k]["file"] for k in o["keys"]], ""))
        if base.lower() not in namer.dict_keys[system]:
            dict_rows.append(dictionary_row(system, base, anat, wiki, names, namer))
    for k, why in DROPPED.items():
        mesh_rows.append(("", [by_key[k]["file"]], why))

    with open(data + "structures.tsv", "w", encoding="utf-8") as f:
        f.write("\n".join(head) + "\n")
        f.write(MARK + ": the structures of the whole-body set that the first set did not have,\n"
                "# drafted by tools/structures/draft_whole.py, by system and body region.\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    with open(data + "meshes.tsv", "w", encoding="utf-8") as f:
        f.write("# Which meshes of the whole-body source set make each structure of\n"
                "# structures.tsv (see README.md). A structure without a row here is made of\n"
                "# its own file. An empty structure column marks a mesh left out.\n")
        f.write("structure\tmeshes\tnote\n")
        for s, meshes, note in mesh_rows:
            f.write(f"{s}\t{' '.join(meshes)}\t{note}\n")
    head = split_lines(data + "dictionary.tsv")
    with open(data + "dictionary.tsv", "w", encoding="utf-8") as f:
        f.write("\n".join(head) + "\n")
        f.write(MARK + ": the groups of the whole-body structures (structures.tsv).\n")
        for r in dict_rows:
            f.write("\t".join(r) + "\n")
    print(f"{len(rows)} new structures, {len(groups)} groups, {len(dict_rows)} dictionary rows")


def dictionary_row(system, base, anat, wiki, names, namer):
    if names:
        return [system, base] + list(names)
    term = namer.ta2_term(wiki) or namer.ta2.get(wiki.lower())
    if term is None:
        sys.exit(f"{system} {base}: no TA2 names for {wiki!r}; add them to HAND")
    en, latin, fr, es, pt = term[0], term[1], term[2], term[3], term[4]
    de = GERMAN.get(base) or german_of(system, latin)
    return [system, base, en[:1].upper() + en[1:], de, es, pt, fr]


def german_of(system, latin):
    """German anatomy names vessels, nerves and muscles by their Latin term."""
    latin = latin[:1].upper() + latin[1:]
    words = latin.split()
    kind = {"ARTE": "Arteria", "VENE": "Vena", "NERV": "Nervus", "MUSC": "Musculus"}.get(system)
    if kind and words and words[0].lower() not in ("arteria", "arteriae", "vena", "venae",
                                                     "nervus", "nervi", "musculus", "musculi",
                                                     "rami", "ramus", "truncus", "plexus",
                                                     "arcus", "aorta", "rete"):
        return f"{kind} {latin[:1].lower() + latin[1:]}"
    return latin


if __name__ == "__main__":
    main(sys.argv)
