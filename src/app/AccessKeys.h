#pragma once

#include <QStringList>

class QMenu;
class QMenuBar;

namespace zarvo {

// The access key of a text: the character after its single '&', upper case,
// or a null character when it has none ("&&" is a plain ampersand).
QChar AccessKeyOf(const QString& text);

// Gives each text without an access key one that no other text of the list has.
// Keys already there are kept. A key is a letter or digit without an accent, so
// that it can be typed with one key; the start of a word the other texts do not
// share is preferred, then any other such character. A text with no free
// character stays as it is.
QStringList WithAccessKeys(const QStringList& texts);

// Applies WithAccessKeys to the titles of the menu bar and to the items of each
// of its menus, and to one menu's items, submenus included.
void GiveAccessKeys(QMenuBar* bar);
void GiveAccessKeys(QMenu* menu);

} // namespace zarvo
