"""Hand-written names for draft_whole.py: what the dictionary and TA2 do not give.

HAND maps a label (lower case, its first "left"/"right" removed when the label is
one of a left/right pair, else the whole label) to
    (base name, Terminologia Anatomica term of the object, encyclopaedia title,
     (en, de, es, pt, fr) of the group, or None when the dictionary has the group).
Labels of one group share its base name and its names; the first label listed
gives the group's names.
"""

HAND = {}


def h(labels, base, anat, wiki, names=None):
    for label in labels.split("|"):
        HAND[label.lower()] = (base, anat, wiki, names)


# ---------------------------------------------------------------- heart
h("Wall of right atrium", "atrium dextrum", "Paries atrii dextri", "Atrium (heart)")
h("Cavity of right atrium", "atrium dextrum", "Cavitas atrii dextri", "Atrium (heart)")
h("Wall of left atrium", "atrium sinistrum", "Paries atrii sinistri", "Atrium (heart)")
h("Cavity of left atrium", "atrium sinistrum", "Cavitas atrii sinistri", "Atrium (heart)")
h("Cavity of right ventricle", "ventriculus dexter", "Cavitas ventriculi dextri",
  "Ventricle (heart)")
h("Cavity of left ventricle", "ventriculus sinister", "Cavitas ventriculi sinistri",
  "Ventricle (heart)")
h("Wall of ventricle", "myocardium", "Myocardium ventriculorum", "Myocardium",
  ("Myocardium", "Myokard", "Miocardio", "Miocárdio", "Myocarde"))
h("Anterior cusp of aortic valve", "valva aortae", "Valvula semilunaris dextra", "Aortic valve")
h("Left posterior cusp of aortic valve", "valva aortae", "Valvula semilunaris sinistra",
  "Aortic valve")
h("Right posterior cusp of aortic valve", "valva aortae", "Valvula semilunaris posterior",
  "Aortic valve")
h("Left anterior cusp of pulmonary valve", "valva trunci pulmonalis",
  "Valvula semilunaris sinistra", "Pulmonary valve")
h("Right anterior cusp of pulmonary valve", "valva trunci pulmonalis",
  "Valvula semilunaris dextra", "Pulmonary valve")
h("Posterior cusp of pulmonary valve", "valva trunci pulmonalis",
  "Valvula semilunaris anterior", "Pulmonary valve")
h("Anterior leaflet of mitral valve", "valva mitralis", "Cuspis anterior valvae mitralis",
  "Mitral valve")
h("Posterior leaflet of mitral valve", "valva mitralis", "Cuspis posterior valvae mitralis",
  "Mitral valve")
h("Anterior leaflet of tricuspid valve", "valva tricuspidalis",
  "Cuspis anterior valvae tricuspidalis", "Tricuspid valve")
h("Posterior leaflet of tricuspid valve", "valva tricuspidalis",
  "Cuspis posterior valvae tricuspidalis", "Tricuspid valve")
h("Septal leaflet of tricuspid valve", "valva tricuspidalis",
  "Cuspis septalis valvae tricuspidalis", "Tricuspid valve")
PAP = ("Papillary muscles", "Papillarmuskeln", "Músculos papilares", "Músculos papilares",
       "Muscles papillaires")
h("Anterior papillary muscle of left ventricle", "musculi papillares",
  "Musculus papillaris anterior ventriculi sinistri", "Papillary muscle", PAP)
h("Anterolateral head of lateral papillary muscle of left ventricle", "musculi papillares",
  "Musculus papillaris posterior ventriculi sinistri", "Papillary muscle", PAP)
h("Anterior papillary muscle of right ventricle", "musculi papillares",
  "Musculus papillaris anterior ventriculi dextri", "Papillary muscle", PAP)
h("Posterior papillary muscle of right ventricle", "musculi papillares",
  "Musculus papillaris posterior ventriculi dextri", "Papillary muscle", PAP)
h("Septal papillary muscle of right ventricle", "musculi papillares",
  "Musculus papillaris septalis", "Papillary muscle", PAP)

# ---------------------------------------------------------------- teeth
for upper, jaw in (("upper", "maxillaris"), ("lower", "mandibularis")):
    h(f"{upper} central incisor tooth|left {upper} central incisor tooth|"
      f"right {upper} central incisor tooth", "incisivi", f"Dens incisivus medialis {jaw}",
      "Incisor")
    h(f"{upper} lateral incisor tooth", "incisivi", f"Dens incisivus lateralis {jaw}", "Incisor")
    h(f"{upper} canine tooth", "canini", f"Dens caninus {jaw}", "Canine tooth")
    h(f"first {upper} premolar tooth", "premolares", f"Dens premolaris primus {jaw}", "Premolar")
    h(f"second {upper} premolar tooth", "premolares", f"Dens premolaris secundus {jaw}",
      "Premolar")
    h(f"first {upper} molar tooth", "molares", f"Dens molaris primus {jaw}", "Molar (tooth)")
    h(f"second {upper} molar tooth", "molares", f"Dens molaris secundus {jaw}", "Molar (tooth)")
GING = ("Gum", "Zahnfleisch", "Encía", "Gengiva", "Gencive")
h("Maxillary gingiva", "gingiva", "Gingiva maxillaris", "Gums", GING)
h("Mandibular gingiva", "gingiva", "Gingiva mandibularis", "Gums", GING)

# ---------------------------------------------------------------- brain
h("Central canal of spinal cord", "medulla spinalis", "Canalis centralis", "Central canal")
h("Choroid plexus of cerebral hemisphere", "plexus choroideus",
  "Plexus choroideus ventriculi lateralis", "Choroid plexus")
h("Left lateral ventricle|Right lateral ventricle|lateral ventricle", "ventriculus lateralis",
  "Ventriculus lateralis", "Lateral ventricles")
h("fornix of forebrain|Commissure of fornix of forebrain", "fornix", "Fornix", "Fornix (neuroanatomy)")
HAND["commissure of fornix of forebrain"] = ("fornix", "Commissura fornicis", "Fornix (neuroanatomy)", None)
h("stria medullaris of thalamus", "stria medullaris thalami", "Stria medullaris thalami",
  "Stria medullaris of thalamus", ("Stria medullaris of thalamus", "Stria medullaris thalami",
                                   "Estría medular del tálamo", "Estria medular do tálamo",
                                   "Strie médullaire du thalamus"))
h("Left stria terminalis|Stria terminalis|stria terminalis", "stria terminalis",
  "Stria terminalis", "Stria terminalis",
  ("Stria terminalis", "Stria terminalis", "Estría terminal", "Estria terminal",
   "Strie terminale"))
h("superior colliculus|Left superior colliculus|Right superior colliculus", "colliculus superior",
  "Colliculus superior", "Superior colliculus",
  ("Superior colliculus", "Colliculus superior", "Colículo superior", "Colículo superior",
   "Colliculus supérieur"))
h("Mammillary body", "corpora mammillaria", "Corpus mammillare", "Mammillary body")
h("Orbital gyrus", "gyri orbitales", "Gyri orbitales", "Orbital gyri",
  ("Orbital gyri", "Gyri orbitales", "Giros orbitarios", "Giros orbitais", "Gyrus orbitaires"))
h("Pineal body", "glandula pinealis", "Glandula pinealis", "Pineal gland")
h("Septum of telencephalon", "septum pellucidum", "Septum pellucidum", "Septum pellucidum")
h("White matter of cerebral hemisphere", "substantia alba hemispherii",
  "Substantia alba hemispherii cerebri", "White matter",
  ("White matter of cerebral hemisphere", "Weiße Substanz des Großhirns",
   "Sustancia blanca del hemisferio cerebral", "Substância branca do hemisfério cerebral",
   "Substance blanche de l'hémisphère cérébral"))
h("fusiform gyrus", "gyrus fusiformis", "Gyrus occipitotemporalis lateralis", "Fusiform gyrus",
  ("Fusiform gyrus", "Gyrus fusiformis", "Giro fusiforme", "Giro fusiforme", "Gyrus fusiforme"))
h("hippocampus proper", "hippocampus", "Hippocampus proprius", "Hippocampus proper")
h("Anterior part of superior temporal gyrus|Posterior part of superior temporal gyrus",
  "gyrus temporalis superior", "Gyrus temporalis superior", "Superior temporal gyrus",
  ("Superior temporal gyrus", "Gyrus temporalis superior", "Giro temporal superior",
   "Giro temporal superior", "Gyrus temporal supérieur"))
h("amygdala", "corpus amygdaloideum", "Corpus amygdaloideum", "Amygdala")

# ---------------------------------------------------------------- digestive organs
h("Appendix", "appendix vermiformis", "Appendix vermiformis", "Appendix (anatomy)",
  ("Vermiform appendix", "Wurmfortsatz", "Apéndice vermiforme", "Apêndice vermiforme",
   "Appendice vermiforme"))
h("Ileocecal junction", "ostium ileale", "Ostium ileale", "Ileocecal valve",
  ("Ileal orifice", "Ileozäkalklappe", "Orificio ileal", "Óstio ileal", "Orifice iléal"))
h("Lip", "labia oris", "Labia oris", "Lip",
  ("Lips", "Lippen", "Labios", "Lábios", "Lèvres"))
h("Mesentery of small intestine", "mesenterium", "Mesenterium", "Mesentery",
  ("Mesentery", "Gekröse", "Mesenterio", "Mesentério", "Mésentère"))
h("Mesoappendix", "mesoappendix", "Mesoappendix", "Mesoappendix",
  ("Mesoappendix", "Mesoappendix", "Mesoapéndice", "Mesoapêndice", "Méso-appendice"))
h("Transverse mesocolon", "mesocolon transversum", "Mesocolon transversum", "Mesocolon",
  ("Transverse mesocolon", "Mesocolon transversum", "Mesocolon transverso",
   "Mesocolo transverso", "Mésocôlon transverse"))
h("Pancreatic duct tree", "ductus pancreaticus", "Ductus pancreaticus", "Pancreatic duct",
  ("Pancreatic duct", "Ductus pancreaticus", "Conducto pancreático", "Ducto pancreático",
   "Conduit pancréatique"))
h("Pancreatic duct", "ductus pancreaticus", "Ductus pancreaticus", "Pancreatic duct",
  ("Pancreatic duct", "Ductus pancreaticus", "Conducto pancreático", "Ducto pancreático",
   "Conduit pancréatique"))
h("Parenchyma of pancreas", "pancreas", "Pancreas", "Pancreas")
TAENIA = ("Taeniae coli", "Tänien", "Tenias del colon", "Tênias do colo", "Bandelettes coliques")
h("Taenia libera", "taeniae coli", "Taenia libera", "Taenia coli", TAENIA)
h("Taenia mesocolica", "taeniae coli", "Taenia mesocolica", "Taenia coli", TAENIA)
h("Taenia omentalis", "taeniae coli", "Taenia omentalis", "Taenia coli", TAENIA)
for part in ("Proximal", "Middle", "Distal"):
    h(f"{part} part of jejunum", "jejunum", "Jejunum", "Jejunum",
      ("Jejunum", "Leerdarm", "Yeyuno", "Jejuno", "Jéjunum"))
    h(f"{part} part of ileum", "ileum", "Ileum", "Ileum",
      ("Ileum", "Krummdarm", "Íleon", "Íleo", "Iléon"))

# ---------------------------------------------------------------- liver
SEG = ("Liver segments", "Lebersegmente", "Segmentos hepáticos", "Segmentos hepáticos",
       "Segments hépatiques")
for n, term in ((2, "Segmentum posterius laterale sinistrum (II)"),
                (3, "Segmentum anterius laterale sinistrum (III)"),
                (4, "Segmentum mediale sinistrum (IV)"),
                (5, "Segmentum anterius mediale dextrum (V)"),
                (6, "Segmentum anterius laterale dextrum (VI)"),
                (7, "Segmentum posterius laterale dextrum (VII)"),
                (8, "Segmentum posterius mediale dextrum (VIII)")):
    roman = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"][n]
    h(f"Hepatovenous segment {roman}", "segmenta hepatis", term.split(" (")[0] + " " + roman,
      "Liver segment", SEG)
h("Caudate lobe of liver", "lobus caudatus", "Lobus caudatus", "Caudate lobe of liver",
  ("Caudate lobe", "Lobus caudatus", "Lóbulo caudado", "Lobo caudado", "Lobe caudé"))
BIL = ("Intrahepatic bile ducts", "Intrahepatische Gallengänge", "Conductos biliares intrahepáticos",
       "Ductos biliares intra-hepáticos", "Voies biliaires intrahépatiques")
for label, term in (
        ("Anterior inferior tributary of right hepatic biliary tree", "Ductus biliferi segmenti V"),
        ("Anterior superior tributary of right hepatic biliary tree", "Ductus biliferi segmenti VIII"),
        ("Posterior inferior tributary of right hepatic biliary tree", "Ductus biliferi segmenti VI"),
        ("Posterior superior tributary of right hepatic biliary tree", "Ductus biliferi segmenti VII"),
        ("Lateral inferior tributary of left hepatic biliary tree", "Ductus biliferi segmenti III"),
        ("Lateral superior tributary of left hepatic biliary tree", "Ductus biliferi segmenti II"),
        ("Medial inferior tributary of left hepatic biliary tree", "Ductus biliferi segmenti IVb"),
        ("Medial superior tributary of left hepatic biliary tree", "Ductus biliferi segmenti IVa"),
        ("Caudate lobe tributary of left hepatic biliary tree", "Ductus lobi caudati"),
        ("Left duct of caudate lobe of liver", "Ductus sinister lobi caudati")):
    h(label, "ductus biliferi interlobulares", term, "Bile duct", BIL)

# ---------------------------------------------------------------- eyes
h("Check ligament of medial rectus", "lacertus musculi recti", "Lacertus musculi recti medialis",
  "Extraocular muscles",
  ("Check ligament", "Lacertus musculi recti", "Ligamento de contención",
   "Ligamento de contenção", "Ligament d'arrêt"))
h("Check ligament of lateral rectus", "lacertus musculi recti",
  "Lacertus musculi recti lateralis", "Extraocular muscles")
h("Suspensory ligament of lens", "zonula ciliaris", "Zonula ciliaris", "Zonule of Zinn",
  ("Ciliary zonule", "Zonulafasern", "Zónula ciliar", "Zônula ciliar", "Zonule ciliaire"))
h("Tarsal plate of upper eyelid", "tarsus", "Tarsus superior", "Tarsus (eyelids)",
  ("Tarsal plate", "Lidplatte", "Tarso", "Tarso", "Tarse"))
h("Tarsal plate of lower eyelid", "tarsus", "Tarsus inferior", "Tarsus (eyelids)")
h("Tendon of right levator palpebrae superioris", "levator palpebrae superioris",
  "Lamina superficialis musculi levatoris palpebrae superioris",
  "Levator palpebrae superioris muscle")
h("lacrimal lake", "lacus lacrimalis", "Lacus lacrimalis", "Lacrimal lake",
  ("Lacrimal lake", "Tränensee", "Lago lagrimal", "Lago lacrimal", "Lac lacrymal"))
for label, base, anat, en, de, es, pt, fr in (
        ("superior rectus", "rectus superior bulbi", "Musculus rectus superior",
         "Superior rectus muscle", "Musculus rectus superior", "Músculo recto superior",
         "Músculo reto superior", "Muscle droit supérieur"),
        ("inferior rectus", "rectus inferior bulbi", "Musculus rectus inferior",
         "Inferior rectus muscle", "Musculus rectus inferior", "Músculo recto inferior",
         "Músculo reto inferior", "Muscle droit inférieur"),
        ("medial rectus", "rectus medialis bulbi", "Musculus rectus medialis",
         "Medial rectus muscle", "Musculus rectus medialis", "Músculo recto medial",
         "Músculo reto medial", "Muscle droit médial"),
        ("lateral rectus", "rectus lateralis bulbi", "Musculus rectus lateralis",
         "Lateral rectus muscle", "Musculus rectus lateralis", "Músculo recto lateral",
         "Músculo reto lateral", "Muscle droit latéral"),
        ("superior oblique", "obliquus superior bulbi", "Musculus obliquus superior",
         "Superior oblique muscle", "Musculus obliquus superior", "Músculo oblicuo superior",
         "Músculo oblíquo superior", "Muscle oblique supérieur"),
        ("inferior oblique", "obliquus inferior bulbi", "Musculus obliquus inferior",
         "Inferior oblique muscle", "Musculus obliquus inferior", "Músculo oblicuo inferior",
         "Músculo oblíquo inferior", "Muscle oblique inférieur")):
    h(label, base, anat, en, (en, de, es, pt, fr))
h("Trochlea of superior oblique", "trochlea musculi obliqui superioris",
  "Trochlea musculi obliqui superioris", "Trochlea of superior oblique",
  ("Trochlea of superior oblique", "Trochlea des Musculus obliquus superior",
   "Tróclea del músculo oblicuo superior", "Tróclea do músculo oblíquo superior",
   "Trochlée du muscle oblique supérieur"))

# ---------------------------------------------------------------- urinary, genital
h("adrenal gland|Left adrenal gland|Right adrenal gland", "glandula suprarenalis",
  "Glandula suprarenalis", "Adrenal gland")
h("deferent duct", "ductus deferens", "Ductus deferens", "Vas deferens",
  ("Ductus deferens", "Samenleiter", "Conducto deferente", "Ducto deferente", "Canal déférent"))
h("seminal vesicle", "glandula vesiculosa", "Glandula seminalis", "Seminal vesicle",
  ("Seminal gland", "Bläschendrüse", "Glándula seminal", "Glândula seminal",
   "Glande séminale"))

# ---------------------------------------------------------------- airways
BR = ("Segmental bronchi", "Segmentbronchien", "Bronquios segmentarios", "Brônquios segmentares",
      "Bronches segmentaires")
for label, term in (
        ("apical segmental bronchial tree", "Bronchus segmentalis apicalis"),
        ("posterior segmental bronchial tree", "Bronchus segmentalis posterior"),
        ("anterior segmental bronchial tree", "Bronchus segmentalis anterior"),
        ("Lateral segmental bronchial tree", "Bronchus segmentalis lateralis"),
        ("Medial segmental bronchial tree", "Bronchus segmentalis medialis"),
        ("Superior lingular bronchial tree", "Bronchus lingularis superior"),
        ("Inferior lingular bronchial tree", "Bronchus lingularis inferior"),
        ("superior segmental bronchial tree", "Bronchus segmentalis superior"),
        ("medial basal segmental bronchial tree", "Bronchus segmentalis basalis medialis"),
        ("anterior basal segmental bronchial tree", "Bronchus segmentalis basalis anterior"),
        ("lateral basal segmental bronchial tree", "Bronchus segmentalis basalis lateralis"),
        ("posterior basal segmental bronchial tree", "Bronchus segmentalis basalis posterior")):
    h(label, "bronchi segmentales", term, "Bronchus", BR)
h("Right main bronchus proper", "bronchus principalis dexter", "Bronchus principalis dexter",
  "Bronchus")

# ---------------------------------------------------------------- cartilage, ligaments
h("Intervertebral disk", "discus intervertebralis", "Discus intervertebralis",
  "Intervertebral disc",
  ("Intervertebral disc", "Bandscheibe", "Disco intervertebral", "Disco intervertebral",
   "Disque intervertébral"))
h("lateral nasal cartilage|Left lateral nasal cartilage|Right lateral nasal cartilage",
  "cartilago nasi lateralis", "Processus lateralis cartilaginis septi nasi",
  "Lateral nasal cartilage",
  ("Lateral nasal cartilage", "Seitenknorpel der Nase", "Cartílago nasal lateral",
   "Cartilagem nasal lateral", "Cartilage nasal latéral"))
h("Septal nasal cartilage", "cartilago septi nasi", "Cartilago septi nasi", "Septal nasal cartilage",
  ("Septal nasal cartilage", "Nasenscheidewandknorpel", "Cartílago del tabique nasal",
   "Cartilagem do septo nasal", "Cartilage septal"))
h("corniculate cartilage|Left corniculate cartilage|Right corniculate cartilage",
  "cartilago corniculata", "Cartilago corniculata", "Corniculate cartilage",
  ("Corniculate cartilage", "Santorini-Knorpel", "Cartílago corniculado",
   "Cartilagem corniculada", "Cartilage corniculé"))
h("vocal ligament|Left vocal ligament|Right vocal ligament", "ligamentum vocale",
  "Ligamentum vocale", "Vocal ligament",
  ("Vocal ligament", "Stimmband", "Ligamento vocal", "Ligamento vocal", "Ligament vocal"))
h("Right intermediate tendon", "tendo intermedius musculi digastrici",
  "Tendo intermedius musculi digastrici", "Digastric muscle",
  ("Intermediate tendon of digastric", "Zwischensehne des Musculus digastricus",
   "Tendón intermedio del digástrico", "Tendão intermédio do digástrico",
   "Tendon intermédiaire du digastrique"))

# ---------------------------------------------------------------- nerves
h("Communicating branch of nasociliary nerve with ciliary ganglion|"
  "Communicating branch of left nasociliary nerve with left ciliary ganglion|"
  "Communicating branch of right nasociliary nerve with right ciliary ganglion",
  "ramus communicans cum ganglio ciliari", "Ramus communicans cum ganglio ciliari",
  "Nasociliary nerve",
  ("Communicating branch with ciliary ganglion", "Ramus communicans cum ganglio ciliari",
   "Ramo comunicante con el ganglio ciliar", "Ramo comunicante com o gânglio ciliar",
   "Rameau communicant avec le ganglion ciliaire"))
h("Short ciliary nerve", "ciliares breves", "Nervi ciliares breves", "Short ciliary nerves",
  ("Short ciliary nerves", "Nervi ciliares breves", "Nervios ciliares cortos",
   "Nervos ciliares curtos", "Nerfs ciliaires courts"))
h("long ciliary nerve", "ciliares longi", "Nervi ciliares longi", "Long ciliary nerves",
  ("Long ciliary nerves", "Nervi ciliares longi", "Nervios ciliares largos",
   "Nervos ciliares longos", "Nerfs ciliaires longs"))
h("optic nerve", "opticus", "Nervus opticus", "Optic nerve")
h("trochlear nerve", "trochlearis", "Nervus trochlearis", "Trochlear nerve")

# ---------------------------------------------------------------- skin
h("Hair of head", "capilli", "Capilli", "Hair",
  ("Hair of head", "Kopfhaar", "Cabello", "Cabelo", "Cheveux"))
h("Pubic hair", "pubes", "Pubes", "Pubic hair",
  ("Pubic hair", "Schamhaar", "Vello púbico", "Pelos pubianos", "Poils pubiens"))
h("Skin", "cutis", "Cutis", "Human skin", ("Skin", "Haut", "Piel", "Pele", "Peau"))

# Label -> the English term the dictionary or TA2 uses.
ALIASES = {
    "arch of aorta": "aortic arch",
    "brachiocephalic artery": "brachiocephalic trunk",
    "descending thoracic aorta": "thoracic aorta",
    "hepatic artery proper": "proper hepatic artery",
    "marginal artery of colon": "marginal artery",
    "marginal colic artery": "marginal artery",
    "superior intercostal artery": "supreme intercostal artery",
    "trunk of left coronary artery": "left coronary artery",
    "trunk of right coronary artery": "right coronary artery",
    "left portal vein": "hepatic portal vein",
    "right portal vein": "hepatic portal vein",
    "pre-hepatic portal vein": "hepatic portal vein",
    "portal vein": "hepatic portal vein",
    "middle hepatic vein": "intermediate hepatic vein",
    "left superior pulmonary venous tree": "left superior pulmonary vein",
    "left inferior pulmonary venous tree": "left inferior pulmonary vein",
    "right superior pulmonary venous tree": "right superior pulmonary vein",
    "right inferior pulmonary venous tree": "right inferior pulmonary vein",
    "plantar venous arch of foot": "plantar venous arch",
    "superficial palmar arterial arch": "superficial palmar arch",
    "first common palmar digital artery": "common palmar digital arteries",
    "second common palmar digital artery": "common palmar digital arteries",
    "third common palmar digital artery": "common palmar digital arteries",
    "fourth common palmar digital artery": "common palmar digital arteries",
    "set of plantar digital arteries proper": "proper plantar digital arteries",
    "arteria princeps pollicis": "princeps pollicis artery",
    "arteria radialis indicis": "radialis indicis artery",
    "lateral superior genicular artery": "superior lateral genicular artery",
    "medial superior genicular artery": "superior medial genicular artery",
    "anterior cecal artery": "anterior caecal artery",
    "posterior cecal artery": "posterior caecal artery",
    "left gastro-epiploic artery": "left gastro-omental artery",
    "right gastro-epiploic artery": "right gastro-omental artery",
    "left gastroepiploic vein": "left gastro-omental vein",
    "right gastroepiploic vein": "right gastro-omental vein",
    "right internal thoracic vein": "internal thoracic veins",
    "superior epigastric vein": "superior epigastric veins",
    "left superior epigastric vein": "superior epigastric veins",
    "right superior epigastric vein": "superior epigastric veins",
    "fibular vein": "fibular veins",
    "left fibular vein": "fibular veins",
    "right fibular vein": "fibular veins",
    "medial brachial vein": "brachial veins",
    "superior intercostal vein": "right superior intercostal vein",
    "digastric": "digastric muscle",
    "left digastric": "digastric muscle",
    "right digastric": "digastric muscle",
    "lateral branch of pontine artery": "lateral pontine branches of basilar artery",
    "medial branch of pontine artery": "medial pontine branches of basilar artery",
    "set of perforating arteries": "perforating femoral arteries",
    "distal perforating artery": "perforating femoral arteries",
    "superficial medial plantar artery": "superficial branch of medial plantar artery",
    "right upper lobar artery": "superior lobar artery of right lung",
    "lateral proper palmar digital artery of little finger": "proper palmar digital arteries",
    "lateral proper palmar digital artery of middle finger": "proper palmar digital arteries",
    "lateral proper palmar digital artery of ring finger": "proper palmar digital arteries",
    "medial proper palmar digital artery of index finger": "proper palmar digital arteries",
    "medial proper palmar digital artery of right middle finger":
        "proper palmar digital arteries",
    "medial proper palmar digital artery of right ring finger": "proper palmar digital arteries",
    "artery of postcentral sulcus": "postcentral arterial branch",
    "caudal pancreatic artery": "artery of tail of pancreas",
    "left apical segmental artery": "apical segmental artery of left lung",
    "anterior part of right apical segmental artery": "apical segmental artery of right lung",
    "apical part of right apical segmental artery": "apical segmental artery of right lung",
    "common palmar digital vein": "palmar digital veins",
    "proper palmar digital vein of index finger": "palmar digital veins",
    "proper palmar digital vein of little finger": "palmar digital veins",
    "proper palmar digital vein of middle finger": "palmar digital veins",
    "proper palmar digital vein of ring finger": "palmar digital veins",
    "set of dorsal digital veins": "dorsal digital veins of foot",
    "esophagus": "oesophagus",
    "pituitary gland": "hypophysis",
    "prostate": "prostate",
    "testis": "testis",
    "external ear": "auricle",
    "eyebrow": "eyebrow",
}

# A label that is a part of a named structure: the named structure's group takes it.
PART_PATTERNS = [
    r"^(proximal|middle|distal|anterior|posterior|superior|inferior|apical) part of "
    r"(left |right )?(?P<whole>.+)$",
    r"^(?:.+ )?(branch|branches|tributary|trunk|division|segment|part) of (left |right )?"
    r"(?P<whole>.+)$",
    r"^set of (?P<whole>.+)$",
]

# Base name -> German name, where German anatomy does not use the Latin term.
GERMAN = {}

# Label -> system, where the manifest's keyword guess is wrong.
SYSTEM_FIX = {}

# ---------------------------------------------------------------- muscles
for label, base, anat, wiki, names in (
        ("External intercostal muscle", "intercostales externi", "Musculi intercostales externi",
         "External intercostal muscles",
         ("External intercostal muscles", "Musculi intercostales externi",
          "Músculos intercostales externos", "Músculos intercostais externos",
          "Muscles intercostaux externes")),
        ("Internal intercostal muscle", "intercostales interni", "Musculi intercostales interni",
         "Internal intercostal muscles",
         ("Internal intercostal muscles", "Musculi intercostales interni",
          "Músculos intercostales internos", "Músculos intercostais internos",
          "Muscles intercostaux internes")),
        ("Innermost intercostal muscle", "intercostales intimi", "Musculi intercostales intimi",
         "Innermost intercostal muscle",
         ("Innermost intercostal muscles", "Musculi intercostales intimi",
          "Músculos intercostales íntimos", "Músculos intercostais íntimos",
          "Muscles intercostaux intimes")),
        ("Flexor digiti minimi brevis of foot", "flexor digiti minimi brevis pedis",
         "Musculus flexor digiti minimi brevis pedis", "Flexor digiti minimi brevis muscle of foot",
         ("Flexor digiti minimi brevis of foot", "Musculus flexor digiti minimi brevis pedis",
          "Músculo flexor corto del dedo pequeño del pie",
          "Músculo flexor curto do dedo mínimo do pé",
          "Muscle court fléchisseur du petit orteil")),
        ("Flexor digiti minimi brevis of hand", "flexor digiti minimi brevis manus",
         "Musculus flexor digiti minimi brevis manus",
         "Flexor digiti minimi brevis muscle of hand",
         ("Flexor digiti minimi brevis of hand", "Musculus flexor digiti minimi brevis manus",
          "Músculo flexor corto del meñique", "Músculo flexor curto do dedo mínimo da mão",
          "Muscle court fléchisseur du petit doigt")),
        ("Spinalis", "spinalis", "Musculus spinalis", "Spinalis",
         ("Spinalis muscle", "Musculus spinalis", "Músculo espinoso", "Músculo espinal",
          "Muscle épineux")),
        ("Uvular muscle", "uvulae", "Musculus uvulae", "Musculus uvulae",
         ("Muscle of uvula", "Musculus uvulae", "Músculo de la úvula", "Músculo da úvula",
          "Muscle de la luette")),
        ("aryepiglotticus", "aryepiglotticus", "Pars aryepiglottica musculi arytenoidei obliqui",
         "Aryepiglottic muscle",
         ("Aryepiglottic muscle", "Musculus aryepiglotticus", "Músculo ariepiglótico",
          "Músculo ariepiglótico", "Muscle ary-épiglottique")),
        ("obliquus capitis inferior", "obliquus capitis inferior",
         "Musculus obliquus capitis inferior", "Obliquus capitis inferior muscle",
         ("Obliquus capitis inferior", "Musculus obliquus capitis inferior",
          "Músculo oblicuo inferior de la cabeza", "Músculo oblíquo inferior da cabeça",
          "Muscle oblique inférieur de la tête")),
        ("rectus capitis anterior", "rectus capitis anterior", "Musculus rectus capitis anterior",
         "Rectus capitis anterior muscle",
         ("Rectus capitis anterior", "Musculus rectus capitis anterior",
          "Músculo recto anterior de la cabeza", "Músculo reto anterior da cabeça",
          "Muscle droit antérieur de la tête")),
        ("rectus capitis posterior major", "rectus capitis posterior major",
         "Musculus rectus capitis posterior major", "Rectus capitis posterior major muscle",
         ("Rectus capitis posterior major", "Musculus rectus capitis posterior major",
          "Músculo recto posterior mayor de la cabeza", "Músculo reto posterior maior da cabeça",
          "Muscle grand droit postérieur de la tête"))):
    h(label, base, anat, wiki, names)
LUMB = ("Lumbricals of foot", "Musculi lumbricales pedis", "Músculos lumbricales del pie",
        "Músculos lumbricais do pé", "Muscles lombricaux du pied")
INTP = ("Plantar interossei", "Musculi interossei plantares", "Músculos interóseos plantares",
        "Músculos interósseos plantares", "Muscles interosseux plantaires")
for n, (en, la) in enumerate((("First", "primus"), ("Second", "secundus"), ("Third", "tertius"),
                              ("Fourth", "quartus")), start=1):
    h(f"{en} lumbrical of foot", "lumbricales pedis", f"Musculus lumbricalis {la} pedis",
      "Lumbricals of the foot", LUMB)
    if n < 4:
        h(f"{en} plantar interosseous of foot", "interossei plantares",
          f"Musculus interosseus plantaris {la}", "Plantar interossei muscles", INTP)

# ---------------------------------------------------------------- vessels
# One group where TA2's names of the parts would begin one another.
PDI = ("Inferior pancreaticoduodenal arteries", "Arteriae pancreaticoduodenales inferiores",
       "Arterias pancreaticoduodenales inferiores", "Artérias pancreaticoduodenais inferiores",
       "Artères pancréaticoduodénales inférieures")
PDS = ("Superior pancreaticoduodenal arteries", "Arteriae pancreaticoduodenales superiores",
       "Arterias pancreaticoduodenales superiores", "Artérias pancreaticoduodenais superiores",
       "Artères pancréaticoduodénales supérieures")
h("Inferior pancreaticoduodenal artery", "pancreaticoduodenales inferiores",
  "Arteria pancreaticoduodenalis inferior", "Inferior pancreaticoduodenal artery", PDI)
h("Anterior inferior pancreaticoduodenal artery", "pancreaticoduodenales inferiores",
  "Ramus anterior arteriae pancreaticoduodenalis inferioris",
  "Inferior pancreaticoduodenal artery", PDI)
h("Posterior inferior pancreaticoduodenal artery", "pancreaticoduodenales inferiores",
  "Ramus posterior arteriae pancreaticoduodenalis inferioris",
  "Inferior pancreaticoduodenal artery", PDI)
h("Anterior superior pancreaticoduodenal artery", "pancreaticoduodenales superiores",
  "Arteria pancreaticoduodenalis superior anterior", "Superior pancreaticoduodenal artery", PDS)
h("Posterior superior pancreaticoduodenal artery", "pancreaticoduodenales superiores",
  "Arteria pancreaticoduodenalis superior posterior", "Superior pancreaticoduodenal artery", PDS)
HAZ = ("Hemi-azygos vein", "Vena hemiazygos", "Vena hemiácigos", "Veia hemiázigo",
       "Veine hémi-azygos")
h("Hemiazygos vein", "hemiazygos", "Vena hemiazygos", "Hemiazygos vein", HAZ)
h("Accessory hemiazygos vein", "hemiazygos", "Vena hemiazygos accessoria", "Hemiazygos vein", HAZ)

# Coronary arteries: the branches join the group of their artery.
for label, group, term, wiki in (
        ("Circumflex branch of left coronary artery", "coronaria sinistra",
         "Ramus circumflexus arteriae coronariae sinistrae", "Left coronary artery"),
        ("Trunk of anterior interventricular branch of left coronary artery", "coronaria sinistra",
         "Ramus interventricularis anterior", "Left coronary artery"),
        ("Diagonal branch of anterior descending branch of left coronary artery",
         "coronaria sinistra", "Ramus lateralis rami interventricularis anterioris",
         "Left coronary artery"),
        ("Conus branch of anterior interventricular branch of left coronary artery",
         "coronaria sinistra", "Ramus coni arteriosi arteriae coronariae sinistrae",
         "Left coronary artery"),
        ("First right anterior branch of anterior interventricular branch of left coronary artery",
         "coronaria sinistra", "Ramus interventricularis anterior", "Left coronary artery"),
        ("Second right anterior branch of anterior interventricular branch of left coronary artery",
         "coronaria sinistra", "Ramus interventricularis anterior", "Left coronary artery"),
        ("Third right anterior branch of anterior interventricular branch of left coronary artery",
         "coronaria sinistra", "Ramus interventricularis anterior", "Left coronary artery"),
        ("Conus branch of right coronary artery", "coronaria dextra",
         "Ramus coni arteriosi arteriae coronariae dextrae", "Right coronary artery"),
        ("First anterior ventricular branch of right coronary artery", "coronaria dextra",
         "Arteria coronaria dextra", "Right coronary artery"),
        ("First posterior ventricular branch of right coronary artery", "coronaria dextra",
         "Ramus posterolateralis dexter", "Right coronary artery"),
        ("Marginal branch of right coronary artery", "coronaria dextra",
         "Ramus marginalis dexter", "Right coronary artery"),
        ("Posterior interventricular branch of right coronary artery", "coronaria dextra",
         "Ramus interventricularis posterior", "Right coronary artery"),
        ("First septal branch of right posterior interventricular artery", "coronaria dextra",
         "Rami interventriculares septales", "Right coronary artery"),
        ("Second septal branch of right posterior interventricular artery", "coronaria dextra",
         "Rami interventriculares septales", "Right coronary artery")):
    h(label, group, term, wiki)

CV = ("Cardiac veins", "Herzvenen", "Venas cardíacas", "Veias cardíacas", "Veines cardiaques")
h("Left marginal vein", "cordis", "Vena marginalis sinistra", "Coronary veins", CV)
h("Right marginal vein", "cordis", "Vena marginalis dextra", "Coronary veins", CV)
h("Posterior vein of left ventricle", "cordis", "Vena ventriculi sinistri posterior",
  "Coronary veins", CV)

# Segmental arteries of the liver: one group, as TA2 names them by segment.
HSA = ("Segmental arteries of liver", "Segmentarterien der Leber",
       "Arterias segmentarias del hígado", "Artérias segmentares do fígado",
       "Artères segmentaires du foie")
for label, term in (
        ("Lateral superior segmental hepatic artery", "Arteria segmenti posterioris lateralis sinistri"),
        ("Lateral inferior segmental hepatic artery", "Arteria segmenti anterioris lateralis sinistri"),
        ("Medial superior segmental hepatic artery", "Arteria segmenti medialis sinistri"),
        ("Medial inferior segmental hepatic artery", "Arteria segmenti medialis sinistri"),
        ("Anterior superior segmental hepatic artery", "Arteria segmenti anterioris medialis dextri"),
        ("Anterior inferior segmental hepatic artery", "Arteria segmenti anterioris medialis dextri"),
        ("Posterior superior segmental hepatic artery", "Arteria segmenti posterioris lateralis dextri"),
        ("Posterior inferior segmental hepatic artery", "Arteria segmenti anterioris lateralis dextri"),
        ("Caudate lobe branch of left hepatic artery", "Arteria lobi caudati sinistra"),
        ("Caudate lobe branch of right hepatic artery", "Arteria lobi caudati dextra"),
        ("Left lobe branch of left hepatic artery", "Arteria hepatica sinistra"),
        ("Right lobe branch of right hepatic artery", "Arteria hepatica dextra"),
        ("Trunk of left hepatic artery", "Arteria hepatica sinistra"),
        ("Trunk of right hepatic artery", "Arteria hepatica dextra")):
    h(label, "segmentales hepatis", term, "Hepatic artery proper", HSA)

# Segmental veins of the lungs: one group.
PSV = ("Segmental veins of lung", "Segmentvenen der Lunge", "Venas segmentarias del pulmón",
       "Veias segmentares do pulmão", "Veines segmentaires du poumon")
for label, term in (
        ("apical segmental vein", "Vena segmenti apicalis"),
        ("Left apical segmental vein", "Vena segmenti apicalis"),
        ("Anterior part of right apical segmental vein", "Vena segmenti apicalis"),
        ("Apical part of right apical segmental vein", "Vena segmenti apicalis"),
        ("Trunk of right apical segmental vein", "Vena segmenti apicalis"),
        ("anterior segmental vein", "Vena segmenti anterioris"),
        ("Inferior part of right anterior segmental vein", "Vena segmenti anterioris"),
        ("Superior part of right anterior segmental vein", "Vena segmenti anterioris"),
        ("posterior segmental vein", "Vena segmenti posterioris"),
        ("Left posterior segmental vein", "Vena segmenti posterioris"),
        ("Right posterior segmental vein", "Vena segmenti posterioris"),
        ("Anterior part of lateral segmental vein", "Vena segmenti lateralis"),
        ("Posterior part of lateral segmental vein", "Vena segmenti lateralis"),
        ("Inferior part of medial segmental vein", "Vena segmenti medialis"),
        ("Superior part of medial segmental vein", "Vena segmenti medialis"),
        ("Right superior segmental vein", "Vena segmenti superioris"),
        ("superior segmental vein", "Vena segmenti superioris"),
        ("anterior basal segmental vein", "Vena segmenti basalis anterioris"),
        ("Left anterior basal segmental vein", "Vena segmenti basalis anterioris"),
        ("Right anterior basal segmental vein", "Vena segmenti basalis anterioris"),
        ("lateral basal segmental vein", "Vena segmenti basalis lateralis"),
        ("Left lateral basal segmental vein", "Vena segmenti basalis lateralis"),
        ("Right lateral basal segmental vein", "Vena segmenti basalis lateralis"),
        ("Right medial basal segmental vein", "Vena segmenti basalis medialis"),
        ("medial basal segmental vein", "Vena segmenti basalis medialis"),
        ("posterior basal segmental vein", "Vena segmenti basalis posterioris")):
    h(label, "segmentales pulmonis", term, "Pulmonary vein", PSV)

for label, base, term, wiki, names in (
        ("Celiac trunk", "truncus coeliacus", "Truncus coeliacus", "Celiac artery",
         ("Coeliac trunk", "Truncus coeliacus", "Tronco celíaco", "Tronco celíaco",
          "Tronc cœliaque")),
        ("Esophageal artery", "rami oesophageales", "Rami oesophageales aortae thoracicae",
         "Esophageal arteries",
         ("Oesophageal branches", "Rami oesophageales", "Ramas esofágicas", "Ramos esofágicos",
          "Rameaux œsophagiens")),
        ("Bronchial artery", "rami bronchiales", "Rami bronchiales aortae thoracicae",
         "Bronchial artery",
         ("Bronchial branches", "Rami bronchiales", "Ramas bronquiales", "Ramos brônquicos",
          "Rameaux bronchiques")),
        ("Superior phrenic vein", "phrenicae superiores", "Venae phrenicae superiores",
         "Superior phrenic veins",
         ("Superior phrenic veins", "Venae phrenicae superiores", "Venas frénicas superiores",
          "Veias frênicas superiores", "Veines phréniques supérieures")),
        ("subcostal vein", "subcostalis", "Vena subcostalis", "Subcostal vein",
         ("Subcostal vein", "Vena subcostalis", "Vena subcostal", "Veia subcostal",
          "Veine subcostale")),
        ("testicular vein", "testicularis", "Vena testicularis", "Testicular vein",
         ("Testicular vein", "Vena testicularis", "Vena testicular", "Veia testicular",
          "Veine testiculaire")),
        ("Left superficial dorsal vein of penis|Right superficial dorsal vein of penis",
         "dorsales superficiales penis", "Venae dorsales superficiales penis",
         "Dorsal veins of the penis", None),
        ("Left oblique arytenoid|Right oblique arytenoid", "arytenoideus obliquus",
         "Musculus arytenoideus obliquus", "Oblique arytenoid muscle", None),
        ("deep palmar venous arch", "arcus venosus palmaris profundus",
         "Arcus venosus palmaris profundus", "Deep palmar venous arch",
         ("Deep palmar venous arch", "Arcus venosus palmaris profundus",
          "Arco venoso palmar profundo", "Arco venoso palmar profundo",
          "Arcade veineuse palmaire profonde")),
        ("superficial palmar venous arch", "arcus venosus palmaris superficialis",
         "Arcus venosus palmaris superficialis", "Superficial palmar venous arch",
         ("Superficial palmar venous arch", "Arcus venosus palmaris superficialis",
          "Arco venoso palmar superficial", "Arco venoso palmar superficial",
          "Arcade veineuse palmaire superficielle"))):
    h(label, base, term, wiki, names)

# Cortical and central branches of the cerebral arteries: TA2 leaves them out; their
# terms are those of the first edition of Terminologia Anatomica. They join the group
# of their artery.
for label, group, term, wiki in (
        ("prefrontal artery", "cerebri media", "Arteria prefrontalis", "Middle cerebral artery"),
        ("lateral frontobasal artery", "cerebri media", "Arteria frontobasalis lateralis",
         "Middle cerebral artery"),
        ("Artery of precentral sulcus", "cerebri media", "Arteria sulci precentralis",
         "Middle cerebral artery"),
        ("Artery of central sulcus", "cerebri media", "Arteria sulci centralis",
         "Middle cerebral artery"),
        ("anterior parietal artery", "cerebri media", "Arteria parietalis anterior",
         "Middle cerebral artery"),
        ("posterior parietal artery", "cerebri media", "Arteria parietalis posterior",
         "Middle cerebral artery"),
        ("Branch of middle cerebral artery to angular gyrus", "cerebri media",
         "Ramus gyri angularis", "Middle cerebral artery"),
        ("Branch of left middle cerebral artery to left angular gyrus", "cerebri media",
         "Ramus gyri angularis", "Middle cerebral artery"),
        ("Branch of right middle cerebral artery to right angular gyrus", "cerebri media",
         "Ramus gyri angularis", "Middle cerebral artery"),
        ("anterior temporal artery", "cerebri media", "Ramus temporalis anterior",
         "Middle cerebral artery"),
        ("polar temporal artery", "cerebri media", "Ramus temporopolaris", "Middle cerebral artery"),
        ("medial frontobasal artery", "cerebri anterior", "Arteria frontobasalis medialis",
         "Anterior cerebral artery"),
        ("splenial artery", "cerebri posterior", "Ramus corporis callosi dorsalis",
         "Posterior cerebral artery"),
        ("posterior medial choroidal artery", "cerebri posterior",
         "Rami choroidei posteriores mediales", "Posterior cerebral artery"),
        ("thalamogeniculate artery", "cerebri posterior", "Arteriae thalamogeniculatae",
         "Posterior cerebral artery"),
        ("thalamoperforating artery", "cerebri posterior", "Arteriae thalamoperforatae",
         "Posterior cerebral artery"),
        ("Branch of left anterior choroidal artery to posterior limb of left internal capsule",
         "choroidea anterior", "Rami capsulae internae", "Anterior choroidal artery"),
        ("Branch of right anterior choroidal artery to posterior limb of right internal capsule",
         "choroidea anterior", "Rami capsulae internae", "Anterior choroidal artery")):
    h(label, group, term, wiki)

h("superficial cervical artery", "cervicalis superficialis",
  "Ramus superficialis arteriae transversae colli", "Transverse cervical artery",
  ("Superficial cervical artery", "Arteria cervicalis superficialis",
   "Arteria cervical superficial", "Artéria cervical superficial",
   "Artère cervicale superficielle"))
# The set's dorsal digital arteries of the hand and of the foot carry one label.
h("Set of dorsal digital arteries", "digitales dorsales", "Arteriae digitales dorsales",
  "Dorsal digital arteries",
  ("Dorsal digital arteries", "Arteriae digitales dorsales", "Arterias digitales dorsales",
   "Artérias digitais dorsais", "Artères digitales dorsales"))
