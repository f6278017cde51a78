/*
 * Maps a choice's zero-based code to its text and back, where a choice covers count consecutive
 * entries of IOTexts starting at first.
 */
#include "pages/programming/core/IoChoices.h"

#include "base/strings/Strings.h"

namespace zarvo::programming {

QString ChoiceText(IoChoice choice, int code) {
    if (code < 0 || code >= choice.count) {
        return {};
    }
    return str::IOTexts.at(choice.first + code);
}

// Searches the choice's entries in order; -1 when none matches.
int ChoiceCode(IoChoice choice, const QString& text) {
    for (int code = 0; code < choice.count; ++code) {
        if (str::IOTexts.at(choice.first + code) == text) {
            return code;
        }
    }
    return -1;
}

} // namespace zarvo::programming
