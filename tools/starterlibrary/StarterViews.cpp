/*
 * Turns view descriptions made of system bit masks and Latin group-name fragments into view states
 * for a loaded catalog. RegionViews and SystemViews produce the ViewSpec lists, and only
 * SystemViews needs the model, to learn which systems have geometry. BuildView resolves one spec:
 * it scans every object with geometry, marks matching objects shown and selected and context
 * objects shown only, and grows a focus box from the selected objects' bounding boxes. Once that
 * box is known, addLabel anchors each requested label on the camera-facing surface of its
 * structure, and spreadLabels then moves the labels on each side of the view apart vertically.
 */
#include "StarterViews.h"

#include "model/NGroups.h"
#include "model/NModel.h"
#include "views/NFocusBox.h"
#include "views/NLabel.h"
#include "views/NTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace corvane::starter
{
namespace
{

// kJoints ORs two system bits so that one mask selects both; skeletal views below combine it with
// kBones.
constexpr uint32_t kBones = kSystemSkel;
constexpr uint32_t kJoints = kSystemCart | kSystemLiga;
constexpr uint32_t kMuscles = kSystemMusc;

// The group name of an object in lower case ASCII: "O. ossa metacarpi 2" -> "ossa metacarpi".
std::string groupName(const NModel& model, int32_t index)
{
    const std::u16string base = GroupBaseNameOf(model.Names(index)[kNameObject]);
    std::string name;
    for (const char16_t c : base)
    {
        // Only code units below 0x80 go through tolower. Every other unit becomes '?', so an ASCII
        // fragment can never match across a non-ASCII letter.
        name += c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
    }
    return name;
}

// A plain substring test, so "vastus" matches every vastus muscle. An empty fragment list gives
// false, which is why BuildView checks an empty groups list separately.
bool matchesAny(const std::string& name, const std::vector<const char*>& fragments)
{
    return std::any_of(fragments.begin(),
                       fragments.end(),
                       [&](const char* fragment)
                       { return name.find(fragment) != std::string::npos; });
}

// Objects that fail this test are ignored everywhere: deleted records, records with no vertex
// data, skin content, and objects set in the exclusion mask. SystemViews and BuildView both rely
// on it.
bool hasGeometry(const NModel& model, int32_t index)
{
    const NObjectRecord* record = model.ObjectRecord(index);
    return record != nullptr && !record->IsDeleted() && record->vertexBytes != 0 &&
           record->contentId != kSystemSkin && model.ExclusionMask().Get(index) == 0;
}

std::array<float, 4> rotationFor(Facing facing)
{
    // A unit quaternion for a turn of angle θ has sin(θ/2) in its axis part and cos(θ/2) in w. For
    // a quarter turn θ/2 is 45°, so both equal √0.5 ≈ 0.7071. The components are ordered x, y, z,
    // w.
    const float h = static_cast<float>(std::sqrt(0.5));
    // The standard orientations of the main view's direction commands: front, right side
    // (a quarter turn about the vertical axis), back, above (a quarter turn about x).
    switch (facing)
    {
        case Facing::kRight:
            return { 0.0f, h, 0.0f, h };
        case Facing::kBack:
            // A half turn about y: sin 90° = 1 on the axis and cos 90° = 0 in w.
            return { 0.0f, 1.0f, 0.0f, 0.0f };
        case Facing::kAbove:
            return { h, 0.0f, 0.0f, h };
        case Facing::kFront:
        default:
            return { 0.0f, 0.0f, 0.0f, 1.0f };
    }
}

// This is the conjugate, which is the inverse only for unit quaternions such as the ones
// rotationFor returns. Negating the axis part undoes the camera turn.
std::array<float, 4> inverse(const std::array<float, 4>& q)
{
    return { -q[0], -q[1], -q[2], q[3] };
}

// Returns a + s·b, which moves point a a distance s along direction b.
std::array<double, 3> add(const std::array<double, 3>& a, const std::array<double, 3>& b, double s)
{
    return { a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s };
}

// The vertex of the object nearest the viewer (largest eye z), nullopt without a mesh.
std::optional<std::array<double, 3>> surfacePointFacing(NModel& model,
                                                        int32_t index,
                                                        const std::array<float, 4>& rotation)
{
    const NMesh* mesh = model.GetMesh(index);
    if (mesh == nullptr || mesh->positions.empty())
    {
        return std::nullopt;
    }
    // Starting at minus infinity lets the first vertex always win. Because the comparison is
    // strict, a tie keeps the earlier vertex.
    double best = -std::numeric_limits<double>::infinity();
    std::array<double, 3> point{};
    for (const NVec3& p : mesh->positions)
    {
        const std::array<double, 3> v{ p.x, p.y, p.z };
        const double z = RotateByQuaternion(rotation, v)[2];
        if (z > best)
        {
            best = z;
            // The unrotated model coordinates are kept, because label anchors live in model space
            // and only the choice of vertex depends on the camera.
            point = v;
        }
    }
    return point;
}

NStringArray labelText(const NModel& model, int32_t index)
{
    const NObjectNames& names = model.Names(index);
    std::u16string latin = names[kNameAnatomical];
    if (latin.empty())
    {
        latin = GroupBaseNameOf(names[kNameObject]);
    }
    NStringArray lines{ latin };
    // The English name becomes a second line only when it exists and differs from the first line,
    // so a label has one or two lines.
    if (!names[kNameWikiEn].empty() && names[kNameWikiEn] != latin)
    {
        lines.push_back(names[kNameWikiEn]);
    }
    return lines;
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The labels of each side of the view, from the top down, at least a box's height apart,
// so no box covers another; the leader lines keep their anchors.
void spreadLabels(NViewState& view, const NFocusBox& box)
{
    // The inverse camera rotation carries the screen's horizontal and vertical axes into model
    // space, so dot products with them give screen positions in model units.
    const std::array<float, 4> back = inverse(view.camera.transform.rotation);
    const std::array<double, 3> right = RotateByQuaternion(back, { 1.0, 0.0, 0.0 });
    const std::array<double, 3> up = RotateByQuaternion(back, { 0.0, 1.0, 0.0 });
    const std::array<double, 3> centre{ (box.min[0] + box.max[0]) / 2.0,
                                        (box.min[1] + box.max[1]) / 2.0,
                                        (box.min[2] + box.max[2]) / 2.0 };
    // This is the minimum vertical spacing between labels: 0.16 of the box's largest extent. A box
    // 100 units tall gives a gap of 16.
    const double gap =
      0.16 *
      std::max({ box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2] });
    // Side −1 collects labels left of the box centre. A label exactly on the centre line gives dot
    // = 0 and goes to side +1. addLabel moves each label point outward on its own side, so the
    // sides here match the ones chosen there.
    for (const double side : { -1.0, 1.0 })
    {
        std::vector<NLabel*> column;
        for (NLabel& label : view.labels)
        {
            const std::array<double, 3> p{ label.labelPoint[0] - centre[0],
                                           label.labelPoint[1] - centre[1],
                                           label.labelPoint[2] - centre[2] };
            if ((dot(p, right) < 0) == (side < 0))
            {
                column.push_back(&label);
            }
        }
        // Labels are sorted with the highest first, so each label is only ever compared with the
        // one placed just above it.
        std::sort(column.begin(),
                  column.end(),
                  [&](const NLabel* a, const NLabel* b)
                  { return dot(a->labelPoint, up) > dot(b->labelPoint, up); });
        // Because this starts at infinity, the top label of a column never moves.
        double lowest = std::numeric_limits<double>::infinity();
        for (NLabel* label : column)
        {
            const double height = dot(label->labelPoint, up);
            // Labels only move down. With a gap of 16 and the first label at height 50, a label at
            // 40 is shifted by 34 − 40 = −6 to height 34. A following label at 10 is already below
            // 34 − 16 = 18 and stays where it is.
            if (height > lowest - gap)
            {
                label->labelPoint = add(label->labelPoint, up, (lowest - gap) - height);
                // A circle label's leader ends at the moved text point, so the circle geometry is
                // recomputed. Pointer labels keep their anchor and only their text point moves.
                if (label->kind == NLabel::kCircle)
                {
                    label->lineEnd = label->labelPoint;
                    label->ComputeCircle();
                }
            }
            // The next label is measured against this label's final height, not its original one.
            lowest = dot(label->labelPoint, up);
        }
    }
}

void addLabel(NModel& model, NViewState& view, const LabelSpec& labelSpec, const NFocusBox& box)
{
    // The first shown object of the group carries the label.
    int32_t index = -1;
    // Any nonzero state counts here, so a shown context object can carry the label if it comes
    // before the selected ones. The group is tested with a plain substring search on that object's
    // group name.
    for (int32_t i = 0; i < view.states.Count() && index < 0; ++i)
    {
        if (view.states.Get(i) != 0 &&
            groupName(model, i).find(labelSpec.group) != std::string::npos)
        {
            index = i;
        }
    }
    const std::array<float, 4>& rotation = view.camera.transform.rotation;
    // If no object matches, or the matched object has no mesh, the label is dropped without error.
    const auto anchor = index >= 0 ? surfacePointFacing(model, index, rotation) : std::nullopt;
    if (!anchor)
    {
        return;
    }
    const std::array<float, 4> back = inverse(rotation);
    const std::array<double, 3> right = RotateByQuaternion(back, { 1.0, 0.0, 0.0 });
    const std::array<double, 3> centre{ (box.min[0] + box.max[0]) / 2.0,
                                        (box.min[1] + box.max[1]) / 2.0,
                                        (box.min[2] + box.max[2]) / 2.0 };
    const double extent =
      std::max({ box.max[0] - box.min[0], box.max[1] - box.min[1], box.max[2] - box.min[2] });
    // The text stands beside the structure, on the side of the view it lies on, and the
    // labels of one view step up and down so their boxes do not cover each other.
    const std::array<double, 3> offset{ (*anchor)[0] - centre[0],
                                        (*anchor)[1] - centre[1],
                                        (*anchor)[2] - centre[2] };
    // The sign of the anchor offset along the screen's right axis picks the side; an offset of
    // exactly zero goes right.
    const double side =
      (offset[0] * right[0] + offset[1] * right[1] + offset[2] * right[2]) < 0 ? -1.0 : 1.0;

    NLabel label(labelSpec.kind == LabelKind::kCircle ? NLabel::kCircle : NLabel::kModel);
    label.objectIndex = static_cast<int16_t>(index);
    // This is the screen's negative z axis, expressed in model coordinates.
    label.normal = RotateByQuaternion(back, { 0.0, 0.0, -1.0 });
    label.anchor = *anchor;
    // The text sits 0.35 of the focus box's largest extent beside the anchor. An extent of 200
    // puts it 70 units to the left or right.
    label.labelPoint = add(*anchor, right, side * 0.35 * extent);
    label.loaded = 1;
    label.SetText(labelText(model, index));
    if (labelSpec.kind == LabelKind::kCircle)
    {
        // In BuildView, states are set only for objects that passed hasGeometry, so this index has
        // a record.
        const NObjectRecord* record = model.ObjectRecord(index);
        const double size = std::max({ record->boxMax[0] - record->boxMin[0],
                                       record->boxMax[1] - record->boxMin[1],
                                       record->boxMax[2] - record->boxMin[2] });
        // The rim is placed 0.3 of the object's own largest extent along the right axis, whatever
        // side the text is on.
        label.rimPoint = add(*anchor, right, 0.3 * size);
        label.lineEnd = label.labelPoint;
        label.ComputeCircle();
    }
    view.labels.Append(label);
}

// Builds a spec with a single comment and no context or labels. Callers fill those fields in
// afterwards when a view needs them.
ViewSpec region(std::string folder,
                std::string name,
                std::u16string comment,
                uint32_t systems,
                std::vector<const char*> groups,
                Facing facing = Facing::kFront)
{
    ViewSpec spec;
    spec.folder = std::move(folder);
    spec.name = std::move(name);
    spec.comments = { std::move(comment) };
    spec.systems = systems;
    spec.groups = std::move(groups);
    spec.facing = facing;
    return spec;
}

// The group fragments of each region, from the Latin names of the catalog.
const std::vector<const char*> kSkull{ "os frontale",  "os parietale",   "os occipitale",
                                       "os temporale", "os sphenoidale", "os ethmoidale",
                                       "maxilla",      "mandibula",      "os zygomaticum",
                                       "os nasale",    "os lacrimale",   "os palatinum",
                                       "vomer",        "concha nasalis" };
// Fragments may be word stems: "coccyg" matches any group name containing it.
const std::vector<const char*> kSpine{ "vertebra",
                                       "os sacrum",
                                       "coccyg",
                                       "discus intervertebralis" };
const std::vector<const char*> kThorax{ "costae",
                                        "sternum",
                                        "cartilago costalis",
                                        "vertebrae thoracis",
                                        "discus intervertebralis thoracis" };
// The leading space in " manus" makes it match only as a separate word after another word.
const std::vector<const char*> kHand{ "os scaphoideum", "os lunatum",     "os triquetrum",
                                      "os pisiforme",   "os trapez",      "os capitatum",
                                      "os hamatum",     "ossa metacarpi", " manus" };
const std::vector<const char*> kArm{ "clavicula", "scapula", "humerus", "radius", "ulna" };
// This list overlaps kSpine. Because matching only asks whether any fragment matches, duplicates
// across joined lists are harmless.
const std::vector<const char*> kPelvis{ "os coxae", "os sacrum", "coccyg" };
// Like " manus", " pedis" needs a preceding word.
const std::vector<const char*> kFoot{ "talus",        "calcaneus",        "os naviculare",
                                      "os cuboideum", "ossa cuneiformia", "ossa metatarsi",
                                      " pedis" };
const std::vector<const char*> kLeg{ "femur", "patella", "tibia", "fibula" };

// The first list is taken by value and extended, so neither argument is changed. This lets the
// constant lists be combined freely.
std::vector<const char*> joined(std::vector<const char*> a, const std::vector<const char*>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<const char*> kHeadNeckMuscles{
    "sternocleidomastoideus", "hyoideus", "thyroideus", "scalenus", "capitis", "splenius",
    "levator scapulae",       "cervicis"
};
const std::vector<const char*> kBackMuscles{
    "trapezius",          "rhomboideus",        "latissimus",         "iliocostalis",
    "longissimus",        "spinalis",           "rotatores",          "interspinales",
    "intertransversarii", "serratus posterior", "levatores costarum", "multifidus"
};
const std::vector<const char*> kTrunkMuscles{ "pectoralis",        "serratus anterior",
                                              "subclavius",        "diaphragma",
                                              "obliquus externus", "transversus",
                                              "rectus abdominis",  "intercostal" };
const std::vector<const char*> kArmMuscles{ "deltoideus",  "supraspinatus", "infraspinatus",
                                            "teres major", "teres minor",   "subscapularis",
                                            "brachii",     "brachialis",    "anconeus" };
// The "manus" and "pedis" suffixes here and in kLegMuscles keep the hand and foot muscles that
// share a stem apart.
const std::vector<const char*> kForearmMuscles{ "carpi",
                                                "digitorum profundus",
                                                "pollicis",
                                                "digiti minimi manus",
                                                "extensor digiti minimi",
                                                "indicis",
                                                "palmaris",
                                                "pronator",
                                                "supinator",
                                                "lumbricales manus",
                                                "interossei dorsales manus",
                                                "interossei palmares" };
const std::vector<const char*> kThighMuscles{
    "gluteus",          "piriformis",     "gemellus",       "obturatorius",    "tensor fasciae",
    "iliacus",          "psoas",          "pectineus",      "adductor brevis", "adductor magnus",
    "adductor minimus", "gracilis",       "rectus femoris", "vastus",          "biceps femoris",
    "semitendinosus",   "semimembranosus"
};
const std::vector<const char*> kLegMuscles{ "gastrocnemius",
                                            "soleus",
                                            "plantaris",
                                            "popliteus",
                                            "tibialis",
                                            "fibularis",
                                            "extensor digitorum longus",
                                            "hallucis",
                                            "flexor digitorum brevis",
                                            "quadratus plantae",
                                            "interossei dorsales pedis",
                                            "digiti minimi pedis" };
const std::vector<const char*> kPelvicFloorMuscles{ "coccygeus", "pubococcygeus", "puborectalis" };

} // namespace

std::vector<ViewSpec> RegionViews()
{
    // Skeletal views use both the bone mask and the joint mask, so joint structures appear
    // together with the bones.
    const uint32_t skeleton = kBones | kJoints;
    // Order matters here. The eight skeletal views occupy indices 0 to 7 and the eight muscle
    // views indices 8 to 15, which the context loop below depends on.
    std::vector<ViewSpec> views{
        region("Skeleton", "Skull", u"The bones of the skull and the face.", skeleton, kSkull),
        region("Skeleton",
               "Vertebral column",
               u"The vertebral column from the side: vertebrae, intervertebral discs and sacrum.",
               skeleton,
               kSpine,
               Facing::kRight),
        region("Skeleton",
               "Thorax",
               u"The thoracic cage: ribs, costal cartilages and sternum.",
               skeleton,
               kThorax),
        region("Skeleton",
               "Upper limb",
               u"The bones of the shoulder girdle, the arm and the hand.",
               skeleton,
               joined(kArm, kHand)),
        region("Skeleton",
               "Hand",
               u"The carpal bones, metacarpals and phalanges of the hand.",
               skeleton,
               kHand),
        region("Skeleton", "Pelvis", u"The hip bones and the sacrum.", skeleton, kPelvis),
        region("Skeleton",
               "Lower limb",
               u"The bones of the thigh, the leg and the foot.",
               skeleton,
               joined(kLeg, kFoot)),
        region("Skeleton",
               "Foot",
               u"The tarsal bones, metatarsals and phalanges seen from above.",
               skeleton,
               kFoot,
               Facing::kAbove),
        region("Muscles",
               "Head and neck",
               u"The muscles of the neck and the back of the head.",
               kMuscles,
               kHeadNeckMuscles),
        region("Muscles",
               "Back",
               u"The muscles of the back, from behind.",
               kMuscles,
               kBackMuscles,
               Facing::kBack),
        region("Muscles",
               "Thorax and abdomen",
               u"The muscles of the chest wall and the abdomen.",
               kMuscles,
               kTrunkMuscles),
        region("Muscles",
               "Shoulder and arm",
               u"The muscles of the shoulder and the upper arm.",
               kMuscles,
               kArmMuscles),
        region("Muscles",
               "Forearm and hand",
               u"The muscles of the forearm and the hand.",
               kMuscles,
               kForearmMuscles),
        region("Muscles",
               "Hip and thigh",
               u"The muscles of the hip and the thigh.",
               kMuscles,
               kThighMuscles),
        region("Muscles",
               "Leg and foot",
               u"The muscles of the leg and the foot.",
               kMuscles,
               kLegMuscles),
        region("Muscles",
               "Pelvic floor",
               u"The muscles of the pelvic floor.",
               kMuscles,
               kPelvicFloorMuscles),
    };
    // The muscle views show the bones of their region around the muscles.
    const std::vector<std::vector<const char*>> muscleContext{
        joined(kSkull, { "vertebrae cervicis" }),
        kSpine,
        kThorax,
        joined(kArm, { "costae" }),
        joined({ "humerus", "radius", "ulna" }, kHand),
        joined(kPelvis, { "femur" }),
        joined(kLeg, kFoot),
        kPelvis,
    };
    // muscleContext[i] belongs to views[8 + i]. For example, i = 0 gives "Head and neck" the skull
    // plus the cervical vertebrae. Inserting or reordering a view before or among the muscle views
    // would shift every pairing.
    for (size_t i = 0; i < muscleContext.size(); ++i)
    {
        ViewSpec& spec = views[8 + i];
        // Context objects are drawn only from the bone system, so the muscle views show bones, not
        // cartilage or ligaments, around them.
        spec.contextSystems = kBones;
        spec.context = muscleContext[i];
    }

    ViewSpec skull = region("Dissections",
                            "Bones of the face",
                            u"The bones of the face named in Latin and English.",
                            skeleton,
                            kSkull);
    // Each label names a group fragment and optionally a kind. Only the mandible label is drawn as
    // a circle; the others use the default pointer.
    skull.labels = { { "os frontale" },
                     { "os nasale" },
                     { "os zygomaticum" },
                     { "maxilla" },
                     { "mandibula", LabelKind::kCircle } };
    // The cuff view selects four named muscles and shows three bones around them unselected, seen
    // from behind.
    ViewSpec cuff = region("Dissections",
                           "Rotator cuff",
                           u"The rotator cuff from behind: the muscles that hold the head of the "
                           u"humerus in the shoulder joint.",
                           kMuscles,
                           { "supraspinatus", "infraspinatus", "teres minor", "teres major" },
                           Facing::kBack);
    cuff.contextSystems = kBones;
    cuff.context = { "scapula", "humerus", "clavicula" };
    cuff.labels = {
        { "supraspinatus" }, { "infraspinatus" }, { "teres minor" }, { "teres major" }
    };
    ViewSpec thigh = region("Dissections",
                            "Front of the thigh",
                            u"The quadriceps and the muscles in front of the hip.",
                            kMuscles,
                            { "rectus femoris",
                              "vastus",
                              "tensor fasciae",
                              "gracilis",
                              "pectineus",
                              "iliacus",
                              "psoas",
                              "adductor" });
    thigh.contextSystems = kBones;
    thigh.context = { "os coxae", "femur", "patella", "tibia", "fibula" };
    // A label fragment can be narrower than the selecting group. Here "vastus" selects all vastus
    // muscles, but only the lateral and medial ones are labelled.
    thigh.labels = { { "rectus femoris" },
                     { "vastus lateralis" },
                     { "vastus medialis" },
                     { "tensor fasciae" },
                     { "patella", LabelKind::kCircle } };
    ViewSpec forearm = region("Dissections",
                              "Flexors of the forearm",
                              u"The superficial and deep flexors of the forearm.",
                              kMuscles,
                              { "pronator teres",
                                "flexor carpi",
                                "palmaris",
                                "flexor digitorum profundus",
                                "flexor pollicis longus" });
    forearm.contextSystems = kBones;
    forearm.context = joined({ "humerus", "radius", "ulna" }, kHand);
    forearm.labels = { { "pronator teres" },
                       { "flexor carpi radialis" },
                       { "palmaris longus" },
                       { "flexor carpi ulnaris" } };
    ViewSpec spine = region("Dissections",
                            "Regions of the spine",
                            u"The cervical, thoracic and lumbar vertebrae and the sacrum from the "
                            u"side, with the lumbar discs circled.",
                            skeleton,
                            kSpine,
                            Facing::kRight);
    // Each label goes to the first shown object whose group name contains its fragment, so one
    // label marks one vertebra of each region.
    spine.labels = { { "vertebrae cervicis" },
                     { "vertebrae thoracis" },
                     { "vertebrae lumborum" },
                     { "os sacrum" },
                     { "discus intervertebralis lumborum", LabelKind::kCircle } };
    ViewSpec thorax = region("Dissections",
                             "Thoracic cage",
                             u"True and false ribs, costal cartilages and the sternum.",
                             skeleton,
                             kThorax);
    thorax.labels = { { "sternum" },
                      { "costae verae" },
                      { "costae spuriae" },
                      { "cartilago costalis", LabelKind::kCircle } };
    // The dissection views follow the region views, at indices 16 to 21. The local specs are left
    // moved-from.
    for (ViewSpec* spec : { &skull, &cuff, &thigh, &forearm, &spine, &thorax })
    {
        views.push_back(std::move(*spec));
    }
    return views;
}

std::vector<ViewSpec> SystemViews(const NModel& model)
{
    // The content ids of all objects with geometry are ORed into one bit set, and bit k is tested
    // below. Skin objects never contribute, because hasGeometry rejects them.
    uint32_t present = 0;
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        if (hasGeometry(model, i))
        {
            present |= model.ObjectRecord(i)->contentId;
        }
    }
    std::vector<ViewSpec> views;
    // Views come out in bit order, one per present system bit below kSystemCount.
    for (int k = 0; k < kSystemCount; ++k)
    {
        const uint32_t mask = 1u << k;
        if ((present & mask) == 0)
        {
            continue;
        }
        const std::u16string english = SystemInfo(k).englishName;
        ViewSpec spec;
        spec.folder = "Systems";
        spec.name.assign(english.begin(), english.end());
        spec.comments = { u"The " + english + u" system alone, from the front." };
        // A single system bit with an empty groups list makes BuildView select every object of
        // that system.
        spec.systems = mask;
        views.push_back(std::move(spec));
    }
    return views;
}

NViewState BuildView(NModel& model, const ViewSpec& spec)
{
    // States are sized to the catalog's object count, so every index of the scan below is valid.
    NViewState view{ NStateArray(model.ObjectCount()) };
    view.camera.Reset();
    // The camera is reset first, so only the rotation and the focus box set here differ from the
    // defaults.
    view.camera.transform.rotation = rotationFor(spec.facing);
    view.comments = spec.comments;
    NFocusBox box = NFocusBox::Empty();
    bool any = false;
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        if (!hasGeometry(model, i))
        {
            continue;
        }
        const NObjectRecord& record = *model.ObjectRecord(i);
        const std::string name = groupName(model, i);
        // Selected objects take priority. The else branch never sees them, and it needs a
        // non-empty context list, since matchesAny returns false for an empty one.
        if ((record.contentId & spec.systems) != 0 &&
            (spec.groups.empty() || matchesAny(name, spec.groups)))
        {
            view.states.Set(i, kStateShown | kStateSelected);
            // Only selected objects enlarge the focus box; context objects do not affect framing
            // or label distances.
            box.Unite(NFocusBox{ record.boxMin, record.boxMax });
            any = true;
        }
        else if ((record.contentId & spec.contextSystems) != 0 && matchesAny(name, spec.context))
        {
            view.states.Set(i, kStateShown);
        }
    }
    // If nothing is selected, a default view with empty states is returned, and labels are never
    // placed.
    if (!any)
    {
        return NViewState{};
    }
    // Labels are added only after the box is complete, because their offsets depend on its centre
    // and extent. They are spread only after all of them exist, because spreadLabels spaces them
    // against each other.
    view.camera.focusBox = box;
    for (const LabelSpec& label : spec.labels)
    {
        addLabel(model, view, label, box);
    }
    spreadLabels(view, box);
    return view;
}

} // namespace corvane::starter
