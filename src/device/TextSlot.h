#pragma once
// Texts in device slots: the characters as single bytes of code page 1253, the
// rest of the slot zero.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace zarvo::device {

// Writes text's bytes from the start of the slot, at most slot.size() of them
// (a text longer than its slot never spills into the next). False, with the
// slot untouched, when a character has no place in code page 1253.
bool PutText(std::span<std::uint8_t> slot, const QString& text);

// The slot's text: its bytes up to the first zero byte (or the whole slot),
// each one character, cut to fieldSize characters.
QString GetText(std::span<const std::uint8_t> slot, std::size_t fieldSize);

// The part of a possibly short image that a slot covers; bytes it lacks read as zero.
std::span<const std::uint8_t> SlotOf(std::span<const std::uint8_t> image, std::size_t offset,
                                     std::size_t size);

} // namespace zarvo::device
