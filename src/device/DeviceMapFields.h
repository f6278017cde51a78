#pragma once
// The fields of each area, for the device map (DeviceMap.cpp builds the areas
// around them). Internal to the device map.

#include "device/DeviceMap.h"

#include <vector>

namespace zarvo::device {

void PhoneFields(std::vector<FieldSpec>& out);
void TerminalFields(std::vector<FieldSpec>& out, std::size_t terminal);
void StationFieldSpecs(std::vector<FieldSpec>& out, std::size_t station);
void SimFieldSpecs(std::vector<FieldSpec>& out);
void LineFieldSpecs(std::vector<FieldSpec>& out);
void CodesFieldSpecs(std::vector<FieldSpec>& out);
void CallbackFieldSpecs(std::vector<FieldSpec>& out);

} // namespace zarvo::device
