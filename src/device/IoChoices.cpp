/*
 * Maps the inputs/outputs page's choice codes to and from entries of the IOTexts list; a code is
 * its offset from the choice's first entry. ChoiceText and ChoiceShown look entries up by code,
 * and ChoiceCode searches the entries in order.
 */
#include "device/IoChoices.h"

#include "base/strings/Strings.h"

namespace zarvo::device {

namespace {

// For example, kNoticeChoice with code 3 is entry 8. Codes outside 0 to count-1 find no entry.
const str::Text* Entry(IoChoice choice, int code) {
    if (code < 0 || code >= choice.count) {
        return nullptr;
    }
    return &str::IOTexts.TextAt(choice.first + code);
}

} // namespace

QString ChoiceText(IoChoice choice, int code) {
    const str::Text* entry = Entry(choice, code);
    return entry ? entry->Greek() : QString();
}

QString ChoiceShown(IoChoice choice, int code) {
    const str::Text* entry = Entry(choice, code);
    return entry ? entry->Shown() : QString();
}

int ChoiceCode(IoChoice choice, const QString& text) {
    for (int code = 0; code < choice.count; ++code) {
        // Returns the first match, so compares the stored text form and not the shown one.
        if (str::IOTexts.TextAt(choice.first + code).Greek() == text) {
            return code;
        }
    }
    return -1;
}

} // namespace zarvo::device
