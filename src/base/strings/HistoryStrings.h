#pragma once

#include "base/strings/Text.h"

namespace zarvo::str {

// The programming history window.
inline const Text HistoryTitle{u"Ιστορικό προγραμματισμού", u""};
inline const Text mnuHistory{u"Ιστορικό προγραμματισμού...", u""};
inline const Text lblHistoryEntries{u"Καταχωρήσεις του πελάτη", u""};
inline const Text lblHistoryDifferences{u"Διαφορές της καταχώρησης από την καρτέλα", u""};
inline const Text HistoryNoDifferences{u"Η καταχώρηση συμφωνεί με την καρτέλα.", u""};
inline const Text HistoryNoEntry{u"Επιλέξτε μια καταχώρηση.", u""};
inline const Text colHistoryTaken{u"Ημερομηνία και ώρα", u""};
inline const Text colHistoryDirection{u"Πότε", u""};
inline const Text colHistoryVersion{u"Έκδοση συσκευής", u""};
inline const Text colDifferencePage{u"Σελίδα", u""};
inline const Text colDifferenceGroup{u"Ομάδα", u""};
inline const Text colDifferenceField{u"Πεδίο", u""};
inline const Text colDifferenceCard{u"Τιμή καρτέλας", u""};
inline const Text colDifferenceEntry{u"Τιμή καταχώρησης", u""};
inline const Text btnHistoryRestore{u"Επαναφορά", u""};
inline const Text btnHistoryClose{u"Κλείσιμο", u""};

inline const Text HistoryBeforeGet{u"Πριν από λήψη σελίδας", u""};
inline const Text HistoryBeforeGetAll{u"Πριν από λήψη όλων", u""};
inline const Text HistoryBeforeSend{u"Πριν από αποστολή σελίδας", u""};
inline const Text HistoryBeforeSendAll{u"Πριν από αποστολή όλων", u""};
inline const Text HistoryAfterGetAll{u"Μετά από λήψη όλων (συσκευή)", u""};
inline const Text HistoryBeforeRestore{u"Πριν από επαναφορά", u""};

inline const Text HistoryErrorCaption{u"Σφάλμα", u""};
inline const Text HistoryEntryUnreadable{u"Η καταχώρηση του ιστορικού δεν μπορεί να διαβαστεί.",
                                         u""};
inline const Text HistoryRestoreFailed{
    u"Η καταχώρηση δεν μπόρεσε να γραφτεί στην καρτέλα του πελάτη.", u""};

} // namespace zarvo::str
