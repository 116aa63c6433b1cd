#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane
{

class NModel;

// Translates the Latin base name of a structure of the given system (a mask with one bit
// set) into a language (index 0 English, 1 German, 2 Spanish, 3 Portuguese, 4 French,
// 5 Italian): the row of the anatomical dictionary for (mask, name) gives the name in
// that language's column. With no row, an empty column entry, Italian (which has no
// column) or an index outside 0 .. 4, the result is the name itself. Either way the first
// character is made upper case and every "_" becomes a blank, so "ulnaris" of the nerves
// reads "Nervus ulnaris" in German and "Ulnaris" in Italian. Never fails; the result is
// empty only when name is.
std::u16string TranslateName(std::u16string_view name, uint32_t systemMask, int language);

// The same in the current interface language (CurrentLanguage); while no language has
// been chosen the result is the Latin name.
std::u16string TranslateName(std::u16string_view name, uint32_t systemMask);

// The Latin base name of an object from its stored "Object Name", the key that
// TranslateName is called with:
// 1. a blank or "_" as second character drops the first two characters ("M_" of
//    "M_anconeus_L");
// 2. then, when more than two characters are left and the second is ".", the first three
//    go ("O. " of "O. humerus 1");
// 3. trailing decimal digits, white space and "_" go, but the first character stays
//    ("humerus_02" -> "humerus", "12" -> "1");
// 4. every "_" becomes a blank.
std::u16string ObjectBaseName(std::u16string_view storedName);

// The system's Latin prefix ("M. " for muscles, "L. " ligaments, "A. " arteries, "V. "
// veins, "N. " nerves, nothing for the other systems) followed by ObjectBaseName:
// "N. ulnaris 2" of the nerves -> "N. ulnaris". A mask above the 20 systems (such as a
// mesh's unset 0xFFFFFFFF) gives the base name alone.
std::u16string ObjectLatinName(std::u16string_view storedName, uint32_t systemMask);

// The same for an object of the catalog, from its "Object Name" and its system; empty
// for an index outside the object table.
std::u16string ObjectBaseName(const NModel& model, int32_t objectIndex);
std::u16string ObjectLatinName(const NModel& model, int32_t objectIndex);

} // namespace corvane
