#pragma once
// What a Send all or Get all says while it runs and when it ends, the confirmations
// of Save and of the exports, and the discarding of a card's unsaved changes.

#include <QString>
#include <QStringList>

namespace zarvo::str {

// Send all and Get all: the step under way ("Βήμα 4 από 11: Ρυθμίσεις GPRS – 2ος Σταθμός").
inline const QString BatchStep = QStringLiteral("Βήμα %1 από %2: %3");
inline const QString BatchSendName = QStringLiteral("Αποστολή όλων");
inline const QString BatchGetName = QStringLiteral("Λήψη όλων");
// The end line in the status bar: %1 the action, %2 done, %3 all.
inline const QString BatchCompleted = QStringLiteral("%1: ολοκληρώθηκε, %2 από %3");
inline const QString BatchStopped = QStringLiteral("%1: διακόπηκε, %2 από %3");
inline const QString BatchDiscarded =
    QStringLiteral("%1: διακόπηκε, οι αλλαγές που δεν είχαν αποθηκευτεί απορρίφθηκαν");

// Get all on a card file opened read-only: nothing could take the device's values.
inline const QString GetAllReadOnly = QStringLiteral(
    "Το αρχείο πελατών άνοιξε μόνο για ανάγνωση, οπότε οι τιμές της συσκευής δεν μπορούν να "
    "γραφτούν στην καρτέλα και η λήψη όλων δεν ξεκίνησε. Ελέγξτε ότι το αρχείο και ο φάκελός του "
    "επιτρέπουν την εγγραφή και ότι υπάρχει ελεύθερος χώρος, και ξεκινήστε ξανά το πρόγραμμα.");

// The box at the end of a run that stopped early.
// %1 the step that failed, %2 all steps, %3 the area.
inline const QString BatchSendStoppedAt =
    QStringLiteral("Η αποστολή όλων σταμάτησε στο βήμα %1 από %2 (%3).");
inline const QString BatchGetStoppedAt =
    QStringLiteral("Η λήψη όλων σταμάτησε στο βήμα %1 από %2 (%3).");
// %1 the areas, one a line.
inline const QString BatchWritten = QStringLiteral("Γράφτηκαν στη συσκευή:\n%1");
inline const QString BatchNotWritten = QStringLiteral("Δεν γράφτηκαν:\n%1");
inline const QString BatchNothingWritten = QStringLiteral("Τίποτα δεν γράφτηκε στη συσκευή.");
inline const QString BatchRead = QStringLiteral("Λήφθηκαν:\n%1");
inline const QString BatchNotRead = QStringLiteral("Δεν λήφθηκαν:\n%1");
inline const QString BatchNothingRead =
    QStringLiteral("Τίποτα δεν λήφθηκε: η καρτέλα του πελάτη δεν άλλαξε.");
inline const QString BatchPartInCard =
    QStringLiteral("Η καρτέλα του πελάτη κρατά τώρα ένα μέρος του προγραμματισμού της συσκευής "
                   "ως αλλαγές που δεν έχουν αποθηκευτεί. Μπορείτε να τις κρατήσετε ή να τις "
                   "απορρίψετε.");
inline const QString BatchEarlierEditsToo =
    QStringLiteral("Η απόρριψη αναιρεί και τις αλλαγές που δεν είχαν αποθηκευτεί πριν από τη "
                   "λήψη.");
inline const QString BatchAreaLine = QStringLiteral("  • %1");
// The buttons of that box; the first is the default and Escape.
inline const QString BatchClose = QStringLiteral("Κλείσιμο");
inline const QString BatchKeepChanges = QStringLiteral("Διατήρηση αλλαγών");
inline const QString BatchDiscardChanges = QStringLiteral("Απόρριψη αλλαγών");
inline const QString BatchSendRest = QStringLiteral("Αποστολή των υπολοίπων");
inline const QString BatchSendAllAgain = QStringLiteral("Αποστολή όλων ξανά");
inline const QString BatchGetRest = QStringLiteral("Λήψη των υπολοίπων");
inline const QString BatchGetAgain = QStringLiteral("Λήψη όλων ξανά");

// A Send whose read-back differs: what is in the device now. %1 the areas written before.
inline const QString VerifyThisPageWritten =
    QStringLiteral("Η σελίδα γράφτηκε στη συσκευή, με την παραπάνω διαφορά.");
inline const QString VerifyPagesWritten =
    QStringLiteral("Γράφτηκαν ήδη στη συσκευή: %1, και αυτή η σελίδα με την παραπάνω διαφορά.");
// A differing byte that the page shows in a field (a byte after the end of a text, a
// choice code the list does not have): %1 the field, %2 the address.
inline const QString ByteOfField = QStringLiteral("%1 (byte στη διεύθυνση 0x%2)");
// A differing byte that no field of the page uses: %1 the address, %2 the field before it.
inline const QString ByteAfterField =
    QStringLiteral("byte στη διεύθυνση 0x%1, που δεν ανήκει σε πεδίο της σελίδας (μετά το «%2»)");
inline const QString ByteOfNoField =
    QStringLiteral("byte στη διεύθυνση 0x%1, που δεν ανήκει σε πεδίο της σελίδας");

// Save and the exports, in the status bar.
inline const QString ChangesSaved = QStringLiteral("Οι αλλαγές αποθηκεύτηκαν");
inline const QString NothingToSave = QStringLiteral("Δεν υπήρχαν αλλαγές για αποθήκευση");
inline const QString FileSavedAs = QStringLiteral("Αποθηκεύτηκε: %1");

// Discarding the card's unsaved changes (File menu and toolbar).
inline const QString mnuDiscardChanges = QStringLiteral("Απόρριψη αλλαγών");
inline const QString tlbDiscardChanges = QStringLiteral("Απόρριψη αλλαγών");
inline const QString tlbDiscardChangesHint =
    QStringLiteral("Επαναφορά της καρτέλας του πελάτη σε ό,τι αποθηκεύτηκε τελευταία φορά");
inline const QString DiscardChangesCaption = QStringLiteral("Απόρριψη αλλαγών");
// %1 the client.
inline const QString DiscardChangesQuestion =
    QStringLiteral("Να απορριφθούν όλες οι αλλαγές της καρτέλας του πελάτη «%1» που δεν έχουν "
                   "αποθηκευτεί; Η καρτέλα θα επιστρέψει σε ό,τι αποθηκεύτηκε τελευταία φορά.");
inline const QString ChangesDiscarded = QStringLiteral("Οι αλλαγές απορρίφθηκαν");
inline const QString NothingToDiscard = QStringLiteral("Δεν υπάρχουν αλλαγές για απόρριψη");
// A client without a name: %1 its number in the card file.
inline const QString ClientNumber = QStringLiteral("αρ. %1");

} // namespace zarvo::str
