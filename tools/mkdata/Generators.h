// Each part of the default data set, one generator per kind of file.
#pragma once

#include "mkdata/DataWriter.h"

namespace mkdata {

void WriteDefaultConfig(DataWriter& out);
void WriteTitlePicture(DataWriter& out);
void WriteGlyphSheets(DataWriter& out);
void WriteCharacterGraphics(DataWriter& out);
void WriteWeaponGraphics(DataWriter& out);
void WriteSystemPictures(DataWriter& out);

}  // namespace mkdata
