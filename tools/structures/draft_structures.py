#!/usr/bin/env python3
"""Drafts data/structures.tsv from the mesh manifest of the BodyParts3D set.

Every structure of the model is listed here by hand, in the order the rows are
written (system, then body region), with its Latin object name, encyclopaedia
title, Terminologia Anatomica term, system and material. The manifest only
supplies the file names and the English source names; a mesh that this table
does not describe, or a table entry without a mesh, stops the script.

    draft_structures.py MANIFEST.tsv OUTPUT.tsv

The written table is the authored data: review it after regenerating.
"""
import csv
import re
import sys

# Material indices of the shipped material table.
MAT_DEFAULT = 0
MAT_BONE = 1
MAT_LIGAMENT = 9
MAT_DISC = 12
MAT_MUSCLE = 13

ROMAN = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]
ORDINAL = ["", "first", "second", "third", "fourth", "fifth", "sixth", "seventh",
           "eighth", "ninth", "tenth", "eleventh", "twelfth"]

# One entry per structure: (English key, prefix, Latin base, serial text or
# None, wiki title, anatomical term, system, material).  The English key is the
# manifest name in lower case with "left "/"right " removed; sided meshes get
# the side digit (left 1, right 2) appended after the serial.
ENTRIES = []


def add(key, prefix, base, serial, wiki, anat, system, material):
    ENTRIES.append((key, prefix, base, serial, wiki, anat, system, material))


def bone(key, base, wiki, anat, serial=None):
    add(key, "O. ", base, serial, wiki, anat, "SKEL", MAT_BONE)


def muscle(key, base, wiki, anat, serial=None):
    add(key, "M. ", base, serial, wiki, anat, "MUSC", MAT_MUSCLE)


def ligament(key, base, wiki, anat):
    add(key, "L. ", base, None, wiki, anat, "LIGA", MAT_LIGAMENT)


# ---------------------------------------------------------------- SKEL
# Skull
bone("frontal bone", "os frontale", "Frontal bone", "Os frontale")
bone("parietal bone", "os parietale", "Parietal bone", "Os parietale")
bone("occipital bone", "os occipitale", "Occipital bone", "Os occipitale")
bone("temporal bone", "os temporale", "Temporal bone", "Os temporale")
bone("sphenoid bone", "os sphenoidale", "Sphenoid bone", "Os sphenoidale")
bone("ethmoid", "os ethmoidale", "Ethmoid bone", "Os ethmoidale")
bone("nasal bone", "os nasale", "Nasal bone", "Os nasale")
bone("lacrimal bone", "os lacrimale", "Lacrimal bone", "Os lacrimale")
bone("inferior nasal concha", "concha nasalis inferior", "Inferior nasal concha",
     "Concha nasalis inferior")
bone("vomer", "vomer", "Vomer", "Vomer")
bone("maxilla", "maxilla", "Maxilla", "Maxilla")
bone("palatine bone", "os palatinum", "Palatine bone", "Os palatinum")
bone("zygomatic bone", "os zygomaticum", "Zygomatic bone", "Os zygomaticum")
bone("mandible", "mandibula", "Mandible", "Mandibula")
bone("hyoid bone", "os hyoideum", "Hyoid bone", "Os hyoideum")

# Vertebral column: one group per region, the vertebrae numbered from above.
bone("atlas", "vertebrae cervicis", "Atlas (anatomy)", "Atlas", "1")
bone("axis", "vertebrae cervicis", "Axis (anatomy)", "Axis", "2")
for n in range(3, 7):
    bone(f"{ORDINAL[n]} cervical vertebra", "vertebrae cervicis", "Cervical vertebrae",
         f"Vertebra cervicalis {ROMAN[n]}", str(n))
bone("seventh cervical vertebra", "vertebrae cervicis", "Cervical vertebrae",
     "Vertebra prominens", "7")
for n in range(1, 13):
    bone(f"{ORDINAL[n]} thoracic vertebra", "vertebrae thoracis", "Thoracic vertebrae",
         f"Vertebra thoracica {ROMAN[n]}", f"{n:02d}")
for n in range(1, 6):
    bone(f"{ORDINAL[n]} lumbar vertebra", "vertebrae lumborum", "Lumbar vertebrae",
         f"Vertebra lumbalis {ROMAN[n]}", str(n))
bone("sacrum", "os sacrum", "Sacrum", "Os sacrum")

# Thorax: true ribs 1-7, false ribs 8-12 (11 and 12 floating).
for n in range(1, 13):
    base = "costae verae" if n <= 7 else "costae spuriae"
    bone(f"{ORDINAL[n]} rib", base, "Rib", f"Costa {ROMAN[n]}", str(n))
bone("manubrium", "sternum", "Manubrium", "Manubrium sterni", "1")
bone("body of sternum", "sternum", "Body of sternum", "Corpus sterni", "2")

# Upper limb
bone("clavicle", "clavicula", "Clavicle", "Clavicula")
bone("scapula", "scapula", "Scapula", "Scapula")
bone("humerus", "humerus", "Humerus", "Humerus")
bone("radius", "radius", "Radius (bone)", "Radius")
bone("ulna", "ulna", "Ulna", "Ulna")
bone("scaphoid", "os scaphoideum", "Scaphoid bone", "Os scaphoideum")
bone("lunate", "os lunatum", "Lunate bone", "Os lunatum")
bone("triquetral", "os triquetrum", "Triquetral bone", "Os triquetrum")
bone("pisiform", "os pisiforme", "Pisiform bone", "Os pisiforme")
bone("trapezium", "os trapezium", "Trapezium (bone)", "Os trapezium")
bone("trapezoid", "os trapezoideum", "Trapezoid bone", "Os trapezoideum")
bone("capitate", "os capitatum", "Capitate bone", "Os capitatum")
bone("hamate", "os hamatum", "Hamate bone", "Os hamatum")
for n in range(1, 6):
    bone(f"{ORDINAL[n]} metacarpal bone", "ossa metacarpi", "Metacarpal bones",
         f"Os metacarpi {ROMAN[n]}", str(n))
FINGERS = ["", "thumb", "index finger", "middle finger", "ring finger", "little finger"]
for row, latin, rows in (("proximal", "proximales", range(1, 6)),
                         ("middle", "mediae", range(2, 6)),
                         ("distal", "distales", range(1, 6))):
    single = {"proximales": "proximalis", "mediae": "media", "distales": "distalis"}[latin]
    for n in rows:
        bone(f"{row} phalanx of {FINGERS[n]}", f"phalanges {latin} manus", "Phalanx bone",
             f"Phalanx {single} digiti {ROMAN[n]} manus", str(n))

# Lower limb
bone("hip bone", "os coxae", "Hip bone", "Os coxae")
bone("femur", "femur", "Femur", "Femur")
bone("patella", "patella", "Patella", "Patella")
bone("tibia", "tibia", "Tibia", "Tibia")
bone("fibula", "fibula", "Fibula", "Fibula")
bone("talus", "talus", "Talus bone", "Talus")
bone("calcaneus", "calcaneus", "Calcaneus", "Calcaneus")
bone("navicular bone of foot", "os naviculare", "Navicular bone", "Os naviculare")
bone("cuboid bone", "os cuboideum", "Cuboid bone", "Os cuboideum")
for n, (en, la) in enumerate((("medial", "mediale"), ("intermediate", "intermedium"),
                              ("lateral", "laterale")), start=1):
    bone(f"{en} cuneiform bone", "ossa cuneiformia", "Cuneiform bones",
         f"Os cuneiforme {la}", str(n))
for n in range(1, 6):
    bone(f"{ORDINAL[n]} metatarsal bone", "ossa metatarsi", "Metatarsal bones",
         f"Os metatarsi {ROMAN[n]}", str(n))
TOES = ["", "big toe", "second toe", "third toe", "fourth toe", "little toe"]
for row, latin, rows in (("proximal", "proximales", range(1, 6)),
                         ("middle", "mediae", range(2, 6)),
                         ("distal", "distales", range(1, 6))):
    single = {"proximales": "proximalis", "mediae": "media", "distales": "distalis"}[latin]
    for n in rows:
        bone(f"{row} phalanx of {TOES[n]}", f"phalanges {latin} pedis", "Phalanx bone",
             f"Phalanx {single} digiti {ROMAN[n]} pedis", str(n))
bone("sesamoid bone of foot", "ossa sesamoidea pedis", "Sesamoid bone",
     "Ossa sesamoidea pedis")

# ---------------------------------------------------------------- CART
for n in range(1, 8):
    add(f"{ORDINAL[n]} costal cartilage", "O. ", "cartilago costalis", str(n),
        "Costal cartilage", f"Cartilago costalis costae {ROMAN[n]}", "CART", MAT_DEFAULT)
# Intervertebral discs, numbered by the vertebra above the disc.
add("intervertebral disk of axis", "L. ", "discus_intervertebralis_cervicis", "2",
    "Intervertebral disc", "Discus intervertebralis C II - C III", "CART", MAT_DISC)
for n in range(3, 8):
    below = f"C {ROMAN[n + 1]}" if n < 7 else "T I"
    add(f"intervertebral disk of {ORDINAL[n]} cervical vertebra", "L. ",
        "discus_intervertebralis_cervicis", str(n), "Intervertebral disc",
        f"Discus intervertebralis C {ROMAN[n]} - {below}", "CART", MAT_DISC)
for n in range(1, 13):
    below = f"T {ROMAN[n + 1]}" if n < 12 else "L I"
    add(f"intervertebral disk of {ORDINAL[n]} thoracic vertebra", "L. ",
        "discus_intervertebralis_thoracis", f"{n:02d}", "Intervertebral disc",
        f"Discus intervertebralis T {ROMAN[n]} - {below}", "CART", MAT_DISC)
for n in range(1, 6):
    below = f"L {ROMAN[n + 1]}" if n < 5 else "S I"
    add(f"intervertebral disk of {ORDINAL[n]} lumbar vertebra", "L. ",
        "discus_intervertebralis_lumborum", str(n), "Intervertebral disc",
        f"Discus intervertebralis L {ROMAN[n]} - {below}", "CART", MAT_DISC)

# ---------------------------------------------------------------- MUSC
# Neck
muscle("sternocleidomastoid", "sternocleidomastoideus", "Sternocleidomastoid muscle",
       "Musculus sternocleidomastoideus")
muscle("sternohyoid", "sternohyoideus", "Sternohyoid muscle", "Musculus sternohyoideus")
muscle("sternothyroid", "sternothyroideus", "Sternothyroid muscle",
       "Musculus sternothyroideus")
muscle("omohyoid", "omohyoideus", "Omohyoid muscle", "Musculus omohyoideus")
muscle("scalenus anterior", "scalenus anterior", "Scalene muscles",
       "Musculus scalenus anterior")
muscle("scalenus medius", "scalenus medius", "Scalene muscles", "Musculus scalenus medius")
muscle("scalenus posterior", "scalenus posterior", "Scalene muscles",
       "Musculus scalenus posterior")
muscle("rectus capitis lateralis", "rectus capitis lateralis",
       "Rectus capitis lateralis muscle", "Musculus rectus capitis lateralis")
# Back: suboccipital, splenius, erector spinae, transversospinal and short muscles
muscle("rectus capitis posterior minor", "rectus capitis posterior minor",
       "Rectus capitis posterior minor muscle", "Musculus rectus capitis posterior minor")
muscle("obliquus capitis superior", "obliquus capitis superior",
       "Obliquus capitis superior muscle", "Musculus obliquus capitis superior")
muscle("splenius capitis", "splenius capitis", "Splenius capitis muscle",
       "Musculus splenius capitis")
muscle("splenius cervicis", "splenius cervicis", "Splenius cervicis muscle",
       "Musculus splenius cervicis")
muscle("iliocostalis cervicis", "iliocostalis cervicis", "Iliocostalis",
       "Musculus iliocostalis cervicis")
muscle("iliocostalis lumborum", "iliocostalis lumborum", "Iliocostalis",
       "Musculus iliocostalis lumborum")
muscle("longissimus capitis", "longissimus capitis", "Longissimus",
       "Musculus longissimus capitis")
muscle("longissimus cervicis", "longissimus cervicis", "Longissimus",
       "Musculus longissimus cervicis")
muscle("longissimus thoracis", "longissimus thoracis", "Longissimus",
       "Musculus longissimus thoracis")
muscle("spinalis thoracis", "spinalis thoracis", "Spinalis", "Musculus spinalis thoracis")
muscle("semispinalis capitis", "semispinalis capitis", "Semispinalis muscles",
       "Musculus semispinalis capitis")
muscle("semispinalis cervicis", "semispinalis cervicis", "Semispinalis muscles",
       "Musculus semispinalis cervicis")
muscle("semispinalis thoracis", "semispinalis thoracis", "Semispinalis muscles",
       "Musculus semispinalis thoracis")
muscle("cervical rotator", "rotatores cervicis", "Rotatores muscles", "Musculi rotatores cervicis")
muscle("thoracic rotator", "rotatores thoracis", "Rotatores muscles", "Musculi rotatores thoracis")
muscle("lumbar rotator", "rotatores lumborum", "Rotatores muscles", "Musculi rotatores lumborum")
muscle("set of interspinales cervicis", "interspinales cervicis", "Interspinales muscles",
       "Musculi interspinales cervicis")
muscle("set of interspinales thoracis", "interspinales thoracis", "Interspinales muscles",
       "Musculi interspinales thoracis")
muscle("set of interspinales lumborum", "interspinales lumborum", "Interspinales muscles",
       "Musculi interspinales lumborum")
muscle("set of anterior cervical intertransversarii", "intertransversarii anteriores cervicis",
       "Intertransversarii", "Musculi intertransversarii anteriores cervicis")
muscle("set of posterior cervical intertransversarii",
       "intertransversarii posteriores cervicis", "Intertransversarii",
       "Musculi intertransversarii posteriores cervicis")
muscle("set of lateral lumbar intertransversarius muscles",
       "intertransversarii laterales lumborum", "Intertransversarii",
       "Musculi intertransversarii laterales lumborum")
muscle("set of medial lumbar intertransversarius muscles",
       "intertransversarii mediales lumborum", "Intertransversarii",
       "Musculi intertransversarii mediales lumborum")
muscle("set of levatores costarum breves", "levatores costarum breves", "Levatores costarum muscles",
       "Musculi levatores costarum breves")
muscle("set of levatores costarum longi", "levatores costarum longi", "Levatores costarum muscles",
       "Musculi levatores costarum longi")
muscle("serratus posterior superior", "serratus posterior superior",
       "Serratus posterior superior muscle", "Musculus serratus posterior superior")
muscle("serratus posterior inferior", "serratus posterior inferior",
       "Serratus posterior inferior muscle", "Musculus serratus posterior inferior")
# Muscles of the shoulder girdle on the back
for n, (en, la) in enumerate((("descending", "descendens"), ("transverse", "transversa"),
                              ("ascending", "ascendens")), start=1):
    muscle(f"{en} part of trapezius", "trapezius", "Trapezius",
           f"Pars {la} musculi trapezii", str(n))
muscle("levator scapulae", "levator scapulae", "Levator scapulae muscle",
       "Musculus levator scapulae")
muscle("rhomboid major", "rhomboideus major", "Rhomboid major muscle",
       "Musculus rhomboideus major")
muscle("rhomboid minor", "rhomboideus minor", "Rhomboid minor muscle",
       "Musculus rhomboideus minor")
# Thorax and abdomen
for n, (en, la) in enumerate((("clavicular", "clavicularis"), ("sternocostal", "sternocostalis"),
                              ("abdominal", "abdominalis")), start=1):
    muscle(f"{en} part of pectoralis major", "pectoralis major", "Pectoralis major",
           f"Pars {la} musculi pectoralis majoris", str(n))
muscle("pectoralis minor", "pectoralis minor", "Pectoralis minor", "Musculus pectoralis minor")
muscle("subclavius", "subclavius", "Subclavius muscle", "Musculus subclavius")
muscle("serratus anterior", "serratus anterior", "Serratus anterior muscle",
       "Musculus serratus anterior")
muscle("transversus thoracis", "transversus thoracis", "Transversus thoracis muscle",
       "Musculus transversus thoracis")
muscle("diaphragm", "diaphragma", "Thoracic diaphragm", "Diaphragma")
muscle("external oblique", "obliquus externus abdominis", "Abdominal external oblique muscle",
       "Musculus obliquus externus abdominis")
# Pelvic floor
muscle("coccygeus", "coccygeus", "Coccygeus muscle", "Musculus coccygeus")
muscle("pubococcygeus", "pubococcygeus", "Pubococcygeus muscle", "Musculus pubococcygeus")
muscle("puborectalis", "puborectalis", "Puborectalis muscle", "Musculus puborectalis")
# Shoulder
for n, (en, la) in enumerate((("clavicular", "clavicularis"), ("acromial", "acromialis"),
                              ("spinal", "spinalis")), start=1):
    muscle(f"{en} part of deltoid", "deltoideus", "Deltoid muscle",
           f"Pars {la} musculi deltoidei", str(n))
muscle("supraspinatus", "supraspinatus", "Supraspinatus muscle", "Musculus supraspinatus")
muscle("infraspinatus", "infraspinatus", "Infraspinatus muscle", "Musculus infraspinatus")
muscle("teres minor", "teres minor", "Teres minor muscle", "Musculus teres minor")
muscle("teres major", "teres major", "Teres major muscle", "Musculus teres major")
muscle("subscapularis", "subscapularis", "Subscapularis muscle", "Musculus subscapularis")
# Arm
for n, (en, la) in enumerate((("long", "longum"), ("short", "breve")), start=1):
    muscle(f"{en} head of biceps brachii", "biceps brachii", "Biceps",
           f"Caput {la} musculi bicipitis brachii", str(n))
muscle("coracobrachialis", "coracobrachialis", "Coracobrachialis muscle",
       "Musculus coracobrachialis")
muscle("brachialis", "brachialis", "Brachialis muscle", "Musculus brachialis")
for n, (en, la) in enumerate((("long", "longum"), ("lateral", "laterale"),
                              ("medial", "mediale")), start=1):
    muscle(f"{en} head of triceps brachii", "triceps brachii", "Triceps",
           f"Caput {la} musculi tricipitis brachii", str(n))
muscle("anconeus", "anconeus", "Anconeus muscle", "Musculus anconeus")
# Forearm, front
for n, (en, la) in enumerate((("humeral", "humerale"), ("ulnar", "ulnare")), start=1):
    muscle(f"{en} head of pronator teres", "pronator teres", "Pronator teres muscle",
           f"Caput {la} musculi pronatoris teretis", str(n))
muscle("flexor carpi radialis", "flexor carpi radialis", "Flexor carpi radialis muscle",
       "Musculus flexor carpi radialis")
muscle("palmaris longus", "palmaris longus", "Palmaris longus muscle",
       "Musculus palmaris longus")
for n, (en, la) in enumerate((("humeral", "humerale"), ("ulnar", "ulnare")), start=1):
    muscle(f"{en} head of flexor carpi ulnaris", "flexor carpi ulnaris",
           "Flexor carpi ulnaris muscle", f"Caput {la} musculi flexoris carpi ulnaris", str(n))
muscle("flexor digitorum profundus", "flexor digitorum profundus",
       "Flexor digitorum profundus muscle", "Musculus flexor digitorum profundus")
muscle("flexor pollicis longus", "flexor pollicis longus", "Flexor pollicis longus muscle",
       "Musculus flexor pollicis longus")
muscle("pronator quadratus", "pronator quadratus", "Pronator quadratus muscle",
       "Musculus pronator quadratus")
# Forearm, back
muscle("extensor carpi radialis longus", "extensor carpi radialis longus",
       "Extensor carpi radialis longus muscle", "Musculus extensor carpi radialis longus")
muscle("extensor carpi radialis brevis", "extensor carpi radialis brevis",
       "Extensor carpi radialis brevis muscle", "Musculus extensor carpi radialis brevis")
muscle("supinator", "supinator", "Supinator muscle", "Musculus supinator")
muscle("extensor digiti minimi", "extensor digiti minimi", "Extensor digiti minimi muscle",
       "Musculus extensor digiti minimi")
muscle("abductor pollicis longus", "abductor pollicis longus",
       "Abductor pollicis longus muscle", "Musculus abductor pollicis longus")
muscle("extensor pollicis brevis", "extensor pollicis brevis",
       "Extensor pollicis brevis muscle", "Musculus extensor pollicis brevis")
muscle("extensor pollicis longus", "extensor pollicis longus",
       "Extensor pollicis longus muscle", "Musculus extensor pollicis longus")
muscle("extensor indicis", "extensor indicis", "Extensor indicis muscle",
       "Musculus extensor indicis")
# Hand
muscle("abductor pollicis brevis", "abductor pollicis brevis",
       "Abductor pollicis brevis muscle", "Musculus abductor pollicis brevis")
muscle("superficial head of flexor pollicis brevis", "flexor pollicis brevis",
       "Flexor pollicis brevis muscle", "Caput superficiale musculi flexoris pollicis brevis",
       "1")
muscle("opponens pollicis", "opponens pollicis", "Opponens pollicis muscle",
       "Musculus opponens pollicis")
muscle("oblique head of adductor pollicis", "adductor pollicis", "Adductor pollicis muscle",
       "Caput obliquum musculi adductoris pollicis", "1")
muscle("opponens digiti minimi of hand", "opponens digiti minimi manus",
       "Opponens digiti minimi muscle", "Musculus opponens digiti minimi manus")
muscle("set of lumbricals of hand", "lumbricales manus", "Lumbricals of the hand",
       "Musculi lumbricales manus")
muscle("set of palmar interossei of hand", "interossei palmares", "Palmar interossei muscles",
       "Musculi interossei palmares")
muscle("set of dorsal interossei of hand", "interossei dorsales manus",
       "Dorsal interossei of the hand", "Musculi interossei dorsales manus")
# Hip
muscle("iliacus", "iliacus", "Iliacus muscle", "Musculus iliacus")
muscle("psoas major", "psoas major", "Psoas major muscle", "Musculus psoas major")
muscle("gluteus maximus", "gluteus maximus", "Gluteus maximus", "Musculus gluteus maximus")
muscle("gluteus medius", "gluteus medius", "Gluteus medius", "Musculus gluteus medius")
muscle("gluteus minimus", "gluteus minimus", "Gluteus minimus", "Musculus gluteus minimus")
muscle("tensor fasciae latae", "tensor fasciae latae", "Tensor fasciae latae muscle",
       "Musculus tensor fasciae latae")
muscle("piriformis", "piriformis", "Piriformis muscle", "Musculus piriformis")
muscle("gemellus superior", "gemellus superior", "Superior gemellus muscle",
       "Musculus gemellus superior")
muscle("obturator internus", "obturator internus", "Internal obturator muscle",
       "Musculus obturator internus")
muscle("gemellus inferior", "gemellus inferior", "Inferior gemellus muscle",
       "Musculus gemellus inferior")
# Thigh
muscle("rectus femoris", "rectus femoris", "Rectus femoris muscle", "Musculus rectus femoris")
muscle("vastus lateralis", "vastus lateralis", "Vastus lateralis muscle",
       "Musculus vastus lateralis")
muscle("vastus medialis", "vastus medialis", "Vastus medialis", "Musculus vastus medialis")
muscle("vastus intermedius", "vastus intermedius", "Vastus intermedius muscle",
       "Musculus vastus intermedius")
muscle("pectineus", "pectineus", "Pectineus muscle", "Musculus pectineus")
muscle("adductor brevis", "adductor brevis", "Adductor brevis muscle",
       "Musculus adductor brevis")
muscle("adductor magnus", "adductor magnus", "Adductor magnus muscle",
       "Musculus adductor magnus")
muscle("adductor minimus", "adductor minimus", "Adductor minimus muscle",
       "Musculus adductor minimus")
muscle("gracilis", "gracilis", "Gracilis muscle", "Musculus gracilis")
for n, (en, la) in enumerate((("long", "longum"), ("short", "breve")), start=1):
    muscle(f"{en} head of biceps femoris", "biceps femoris", "Biceps femoris muscle",
           f"Caput {la} musculi bicipitis femoris", str(n))
muscle("semitendinosus", "semitendinosus", "Semitendinosus muscle",
       "Musculus semitendinosus")
muscle("semimembranosus", "semimembranosus", "Semimembranosus muscle",
       "Musculus semimembranosus")
# Leg
muscle("tibialis anterior", "tibialis anterior", "Tibialis anterior muscle",
       "Musculus tibialis anterior")
muscle("extensor digitorum longus", "extensor digitorum longus",
       "Extensor digitorum longus muscle", "Musculus extensor digitorum longus")
muscle("extensor hallucis longus", "extensor hallucis longus",
       "Extensor hallucis longus muscle", "Musculus extensor hallucis longus")
muscle("fibularis tertius", "fibularis tertius", "Fibularis tertius",
       "Musculus fibularis tertius")
for n, (en, la) in enumerate((("medial", "mediale"), ("lateral", "laterale")), start=1):
    muscle(f"{en} head of gastrocnemius", "gastrocnemius", "Gastrocnemius muscle",
           f"Caput {la} musculi gastrocnemii", str(n))
muscle("soleus", "soleus", "Soleus muscle", "Musculus soleus")
muscle("plantaris", "plantaris", "Plantaris muscle", "Musculus plantaris")
muscle("popliteus", "popliteus", "Popliteus muscle", "Musculus popliteus")
muscle("tibialis posterior", "tibialis posterior", "Tibialis posterior muscle",
       "Musculus tibialis posterior")
muscle("flexor hallucis longus", "flexor hallucis longus", "Flexor hallucis longus muscle",
       "Musculus flexor hallucis longus")
# Foot
muscle("extensor hallucis brevis", "extensor hallucis brevis",
       "Extensor hallucis brevis muscle", "Musculus extensor hallucis brevis")
muscle("abductor hallucis", "abductor hallucis", "Abductor hallucis muscle",
       "Musculus abductor hallucis")
muscle("flexor digitorum brevis", "flexor digitorum brevis", "Flexor digitorum brevis muscle",
       "Musculus flexor digitorum brevis")
muscle("flexor accessorius", "quadratus plantae", "Quadratus plantae muscle",
       "Musculus quadratus plantae")
for n, (en, la) in enumerate((("medial", "mediale"), ("lateral", "laterale")), start=1):
    muscle(f"{en} head of flexor hallucis brevis", "flexor hallucis brevis",
           "Flexor hallucis brevis muscle", f"Caput {la} musculi flexoris hallucis brevis", str(n))
for n, (en, la) in enumerate((("oblique", "obliquum"), ("transverse", "transversum")), start=1):
    muscle(f"{en} head of adductor hallucis", "adductor hallucis", "Adductor hallucis muscle",
           f"Caput {la} musculi adductoris hallucis", str(n))
muscle("opponens digiti minimi of foot", "opponens digiti minimi pedis",
       "Flexor digiti minimi brevis muscle of foot", "Musculus opponens digiti minimi pedis")
muscle("set of dorsal interossei of foot", "interossei dorsales pedis",
       "Dorsal interossei of the foot", "Musculi interossei dorsales pedis")

# ---------------------------------------------------------------- LIGA
ligament("linea alba", "linea alba", "Linea alba (abdomen)", "Linea alba")
ligament("inguinal ligament", "ligamentum inguinale", "Inguinal ligament",
         "Ligamentum inguinale")
ligament("flexor retinaculum of wrist", "retinaculum musculorum flexorum manus",
         "Flexor retinaculum of the hand", "Retinaculum musculorum flexorum manus")
ligament("interosseous membrane of leg", "membrana interossea cruris",
         "Interosseous membrane of leg", "Membrana interossea cruris")
ligament("calcaneal tendon", "tendo calcaneus", "Achilles tendon", "Tendo calcaneus")

HEADER = ["file", "object_name", "wiki_en", "anatomical_name", "original_name", "system",
          "material", "paired"]
SIDE_RE = re.compile(r"\b(left|right) ", re.IGNORECASE)


def side_of(name):
    m = SIDE_RE.search(name)
    return None if m is None else m.group(1).lower()


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: draft_structures.py MANIFEST.tsv OUTPUT.tsv")
    with open(argv[1], encoding="utf-8", newline="") as f:
        manifest = list(csv.DictReader(f, delimiter="\t"))

    by_key = {}
    for row in manifest:
        key = SIDE_RE.sub("", row["english_name"]).lower()
        by_key.setdefault(key, []).append(row)

    keys = [e[0] for e in ENTRIES]
    if len(set(keys)) != len(keys):
        sys.exit("duplicate entry keys")
    missing = sorted(set(by_key) - set(keys))
    unused = sorted(set(keys) - set(by_key))
    if missing or unused:
        sys.exit(f"meshes without an entry: {missing}\nentries without a mesh: {unused}")

    out = []
    for key, prefix, base, serial, wiki, anat, system, material in ENTRIES:
        rows = sorted(by_key[key], key=lambda r: {"left": 0, "right": 1, None: 2}[
            side_of(r["english_name"])])
        sides = [side_of(r["english_name"]) for r in rows]
        paired = sides == ["left", "right"]
        if not paired and sides != [None]:
            sys.exit(f"{key}: unexpected sides {sides}")
        for row, side in zip(rows, sides):
            digits = [d for d in (serial, {"left": "1", "right": "2"}.get(side)) if d]
            if "_" in base:
                name = prefix + "_".join([base] + digits)
            else:
                name = prefix + " ".join([base] + digits)
            out.append([row["file"], name, wiki, anat, row["english_name"], system,
                        str(material), "1" if paired else "0"])

    with open(argv[2], "w", encoding="utf-8", newline="") as f:
        f.write("\t".join(HEADER) + "\n")
        for r in out:
            if any("\t" in c or "\n" in c for c in r):
                sys.exit(f"tab or newline in {r}")
            f.write("\t".join(r) + "\n")
    print(f"{len(out)} rows written")


if __name__ == "__main__":
    main(sys.argv)
