#pragma once
// The Latin words the Greek texts keep as they are: names of technologies, the
// program's own name, units, and the words the device's installers know in
// English. A Latin word outside this list in the Greek program is untranslated
// English.

#include <QSet>
#include <QString>

namespace zarvo::test {

inline const QSet<QString> kLatinWords = {
    // Filled from the table; see LatinWordsOf.
};

} // namespace zarvo::test
