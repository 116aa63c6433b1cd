#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane
{

class NModel;

// The name a look-up service searches for, for loaded object `loadedObject` of a scene
// whose loaded objects have the catalog indexes `loadedIndexes` (in scene order):
// - the encyclopaedia, the image and the video search (services −1, 0, 1): the
//   structure's English encyclopaedia title, "???" when the object has no name record;
// - the MeSH search (service 2): the translated name of the structure's group, that is
//   of the base name of the first loaded object of the group, with the structure's
//   system.
// Empty for a loaded object outside the scene.
std::u16string LookupName(const NModel& model,
                          std::span<const int32_t> loadedIndexes,
                          int32_t loadedObject,
                          int service);

} // namespace corvane
