#pragma once
// The fields of each area, for the device map (DeviceMap.cpp builds the areas
// around them). Internal to the device map.

#include "device/DeviceMap.h"

#include <vector>

namespace zarvo::device {

void PhoneFields(std::vector<FieldEntry>& out);
void TerminalFields(std::vector<FieldEntry>& out, std::size_t terminal);
void StationFieldSpecs(std::vector<FieldEntry>& out, std::size_t station);
void SimFieldSpecs(std::vector<FieldEntry>& out);
void LineFieldSpecs(std::vector<FieldEntry>& out);
void CodesFieldSpecs(std::vector<FieldEntry>& out);
void CallbackFieldSpecs(std::vector<FieldEntry>& out);

} // namespace zarvo::device
