#pragma once
// The drop-down lists of the inputs/outputs page: which entries of the IOTexts
// list each holds, in code order. The card keeps a choice as its entry text, the
// device as its code.

#include <QString>

namespace zarvo::device {

struct IoChoice {
    int first;
    int count;
};
inline constexpr IoChoice kIoTypeChoice{0, 2};
inline constexpr IoChoice kOutActivationChoice{2, 3};
inline constexpr IoChoice kConfirmChoice{5, 3};
inline constexpr IoChoice kNoticeChoice{5, 4};
inline constexpr IoChoice kInTypeChoice{9, 3};
inline constexpr IoChoice kOutLevelChoice{12, 2};
inline constexpr IoChoice kInLevelChoice{14, 2};

// The entry text the card and templates keep for a code (the same in every
// language); empty for a code outside the list.
QString ChoiceText(IoChoice choice, int code);
// The entry as the program shows it in its language.
QString ChoiceShown(IoChoice choice, int code);
// The code of a kept entry text; -1 when the list has no such entry.
int ChoiceCode(IoChoice choice, const QString& text);

} // namespace zarvo::device
