/*
 * Holds the bilingual texts of the programming history window. The window lists a client's saved
 * entries, shows field by field how the chosen entry differs from the card, and can restore the
 * entry to the card.
 */
#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

// The programming history window.
inline const Text HistoryTitle{u"Ιστορικό προγραμματισμού", u"Programming History"};
inline const Text mnuHistory{u"Ιστορικό προγραμματισμού...", u"Programming History..."};
inline const Text lblHistoryEntries{u"Καταχωρήσεις του πελάτη", u"Entries of the client"};
inline const Text lblHistoryDifferences{u"Διαφορές της καταχώρησης από την καρτέλα",
                                        u"Differences between the entry and the card"};
inline const Text HistoryNoDifferences{u"Η καταχώρηση συμφωνεί με την καρτέλα.",
                                       u"The entry matches the card."};
inline const Text HistoryNoEntry{u"Επιλέξτε μια καταχώρηση.", u"Select an entry."};
inline const Text colHistoryTaken{u"Ημερομηνία και ώρα", u"Date and time"};
inline const Text colHistoryDirection{u"Πότε", u"When"};
inline const Text colHistoryVersion{u"Έκδοση συσκευής", u"Device version"};
// Columns of the difference list, one row per differing field, placed by page and group, with the
// card's and the entry's values side by side.
inline const Text colDifferencePage{u"Σελίδα", u"Page"};
inline const Text colDifferenceGroup{u"Ομάδα", u"Group"};
inline const Text colDifferenceField{u"Πεδίο", u"Field"};
inline const Text colDifferenceCard{u"Τιμή καρτέλας", u"Card value"};
inline const Text colDifferenceEntry{u"Τιμή καταχώρησης", u"Entry value"};
inline const Text btnHistoryRestore{u"Επαναφορά", u"Restore"};
inline const Text btnHistoryClose{u"Κλείσιμο", u"Close"};

// Labels of the moment an entry was taken. All but HistoryAfterGetAll come before a transfer or a
// restore, and that one is marked as the device's.
inline const Text HistoryBeforeGet{u"Πριν από λήψη σελίδας", u"Before getting a page"};
inline const Text HistoryBeforeGetAll{u"Πριν από λήψη όλων", u"Before Get All"};
inline const Text HistoryBeforeSend{u"Πριν από αποστολή σελίδας", u"Before sending a page"};
inline const Text HistoryBeforeSendAll{u"Πριν από αποστολή όλων", u"Before Send All"};
inline const Text HistoryAfterGetAll{u"Μετά από λήψη όλων (συσκευή)", u"After Get All (device)"};
inline const Text HistoryBeforeRestore{u"Πριν από επαναφορά", u"Before restoring"};

inline const Text HistoryErrorCaption{u"Σφάλμα", u"Error"};
inline const Text HistoryEntryUnreadable{u"Η καταχώρηση του ιστορικού δεν μπορεί να διαβαστεί.",
                                         u"The history entry cannot be read."};
// Shown when Restore cannot write the entry into the card, just as HistoryEntryUnreadable is shown
// when the entry itself cannot be read.
inline const Text HistoryRestoreFailed{
    u"Η καταχώρηση δεν μπόρεσε να γραφτεί στην καρτέλα του πελάτη.",
    u"The entry could not be written to the client's card."};

} // namespace zarvo::str
