#pragma once
// The fields of each area, for the device map (DeviceMap.cpp builds the areas
// around them). Internal to the device map.

#include "device/DeviceMap.h"

#include <vector>

namespace zarvo::device {

// A caption of the tables, numbered when `number` is not 0; one letter, as
// nearly every row of both files' tables writes it.
inline Caption C(const str::Text& text, int number = 0) {
    return {&text, number};
}

void PhoneFields(std::vector<FieldEntry>& out);
void TerminalFields(std::vector<FieldEntry>& out, std::size_t terminal);
void StationFieldEntries(std::vector<FieldEntry>& out, std::size_t station);
void SimFieldEntries(std::vector<FieldEntry>& out);
void LineFieldEntries(std::vector<FieldEntry>& out);
void CodesFieldEntries(std::vector<FieldEntry>& out);
void CallbackFieldEntries(std::vector<FieldEntry>& out);

} // namespace zarvo::device
