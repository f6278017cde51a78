#pragma once
// What a Send all or Get all says while it runs and when it ends, the confirmations
// of Save and of the exports, and the discarding of a card's unsaved changes.

#include "base/strings/Text.h"

namespace zarvo::str {

// Send all and Get all: the step under way ("Βήμα 4 από 11: Ρυθμίσεις GPRS – 2ος Σταθμός").
inline const Text BatchStep{u"Βήμα %1 από %2: %3", u"Step %1 of %2: %3"};
inline const Text BatchSendName{u"Αποστολή όλων", u"Send All"};
inline const Text BatchGetName{u"Λήψη όλων", u"Get All"};
// The end line in the status bar: %1 the action, %2 done, %3 all.
inline const Text BatchCompleted{u"%1: ολοκληρώθηκε, %2 από %3", u"%1: completed, %2 of %3"};
inline const Text BatchStopped{u"%1: διακόπηκε, %2 από %3", u"%1: stopped, %2 of %3"};
inline const Text BatchDiscarded{
    u"%1: διακόπηκε, οι αλλαγές που δεν είχαν αποθηκευτεί απορρίφθηκαν",
    u"%1: stopped, the unsaved changes were discarded"};

// Get all on a card file opened read-only: nothing could take the device's values.
inline const Text GetAllReadOnly{
    u"Το αρχείο πελατών άνοιξε μόνο για ανάγνωση, οπότε οι τιμές της συσκευής δεν μπορούν να "
    "γραφτούν στην καρτέλα και η λήψη όλων δεν ξεκίνησε. Ελέγξτε ότι το αρχείο και ο φάκελός του "
    "επιτρέπουν την εγγραφή και ότι υπάρχει ελεύθερος χώρος, και ξεκινήστε ξανά το πρόγραμμα.",
    u"The card file was opened read-only, so the device's values cannot be written to the card and "
    u"Get All did not start. Check that the file and its folder allow writing and that there is "
    u"free space, and start the program again."};

// The box at the end of a run that stopped early.
// %1 the step that failed, %2 all steps, %3 the area.
inline const Text BatchSendStoppedAt{u"Η αποστολή όλων σταμάτησε στο βήμα %1 από %2 (%3).",
                                     u"Send All stopped at step %1 of %2 (%3)."};
inline const Text BatchGetStoppedAt{u"Η λήψη όλων σταμάτησε στο βήμα %1 από %2 (%3).",
                                    u"Get All stopped at step %1 of %2 (%3)."};
// %1 the areas, one a line.
inline const Text BatchWritten{u"Γράφτηκαν στη συσκευή:\n%1", u"Written to the device:\n%1"};
inline const Text BatchNotWritten{u"Δεν γράφτηκαν:\n%1", u"Not written:\n%1"};
inline const Text BatchNothingWritten{u"Τίποτα δεν γράφτηκε στη συσκευή.",
                                      u"Nothing was written to the device."};
inline const Text BatchRead{u"Λήφθηκαν:\n%1", u"Received:\n%1"};
inline const Text BatchNotRead{u"Δεν λήφθηκαν:\n%1", u"Not received:\n%1"};
inline const Text BatchNothingRead{u"Τίποτα δεν λήφθηκε: η καρτέλα του πελάτη δεν άλλαξε.",
                                   u"Nothing was received: the client's card did not change."};
inline const Text BatchPartInCard{
    u"Η καρτέλα του πελάτη κρατά τώρα ένα μέρος του προγραμματισμού της συσκευής "
    "ως αλλαγές που δεν έχουν αποθηκευτεί. Μπορείτε να τις κρατήσετε ή να τις "
    "απορρίψετε.",
    u"The client's card now holds part of the device's programming as unsaved changes. You can "
    u"keep them or discard them."};
inline const Text BatchEarlierEditsToo{
    u"Η απόρριψη αναιρεί και τις αλλαγές που δεν είχαν αποθηκευτεί πριν από τη "
    "λήψη.",
    u"Discarding also undoes the changes that had not been saved before receiving."};
inline const Text BatchAreaLine{u"  • %1", u""};
// The buttons of that box; the first is the default and Escape.
inline const Text BatchClose{u"Κλείσιμο", u"Close"};
inline const Text BatchKeepChanges{u"Διατήρηση αλλαγών", u"Keep Changes"};
inline const Text BatchDiscardChanges{u"Απόρριψη αλλαγών", u"Discard Changes"};
inline const Text BatchSendRest{u"Αποστολή των υπολοίπων", u"Send the Rest"};
inline const Text BatchSendAllAgain{u"Αποστολή όλων ξανά", u"Send All Again"};
inline const Text BatchGetRest{u"Λήψη των υπολοίπων", u"Get the Rest"};
inline const Text BatchGetAgain{u"Λήψη όλων ξανά", u"Get All Again"};

// A Send whose read-back differs: what is in the device now. %1 the areas written before.
inline const Text VerifyThisPageWritten{
    u"Η σελίδα γράφτηκε στη συσκευή, με την παραπάνω διαφορά.",
    u"The page was written to the device, with the difference above."};
inline const Text VerifyPagesWritten{
    u"Γράφτηκαν ήδη στη συσκευή: %1, και αυτή η σελίδα με την παραπάνω διαφορά.",
    u"Already written to the device: %1, and this page with the difference above."};
// A differing byte that the page shows in a field (a byte after the end of a text, a
// choice code the list does not have): %1 the field, %2 the address.
inline const Text ByteOfField{u"%1 (byte στη διεύθυνση 0x%2)", u"%1 (byte at address 0x%2)"};
// A differing byte that no field of the page uses: %1 the address, %2 the field before it.
inline const Text ByteAfterField{
    u"byte στη διεύθυνση 0x%1, που δεν ανήκει σε πεδίο της σελίδας (μετά το «%2»)",
    u"byte at address 0x%1, which belongs to no field of the page (after \"%2\")"};
inline const Text ByteOfNoField{u"byte στη διεύθυνση 0x%1, που δεν ανήκει σε πεδίο της σελίδας",
                                u"byte at address 0x%1, which belongs to no field of the page"};

// Save and the exports, in the status bar.
inline const Text ChangesSaved{u"Οι αλλαγές αποθηκεύτηκαν", u"Changes saved"};
inline const Text NothingToSave{u"Δεν υπήρχαν αλλαγές για αποθήκευση",
                                u"There were no changes to save"};
inline const Text FileSavedAs{u"Αποθηκεύτηκε: %1", u"Saved: %1"};

// Discarding the card's unsaved changes (File menu and toolbar).
inline const Text mnuDiscardChanges{u"Απόρριψη αλλαγών", u"Discard Changes"};
inline const Text tlbDiscardChanges{u"Απόρριψη αλλαγών", u"Discard Changes"};
inline const Text tlbDiscardChangesHint{
    u"Επαναφορά της καρτέλας του πελάτη σε ό,τι αποθηκεύτηκε τελευταία φορά",
    u"Return the client's card to what was last saved"};
inline const Text DiscardChangesCaption{u"Απόρριψη αλλαγών", u"Discard Changes"};
// %1 the client.
inline const Text DiscardChangesQuestion{
    u"Να απορριφθούν όλες οι αλλαγές της καρτέλας του πελάτη «%1» που δεν έχουν "
    "αποθηκευτεί; Η καρτέλα θα επιστρέψει σε ό,τι αποθηκεύτηκε τελευταία φορά.",
    u"Discard all the unsaved changes to the card of client \"%1\"? The card will return to what "
    u"was last saved."};
inline const Text ChangesDiscarded{u"Οι αλλαγές απορρίφθηκαν", u"Changes discarded"};
inline const Text NothingToDiscard{u"Δεν υπάρχουν αλλαγές για απόρριψη",
                                   u"There are no changes to discard"};
// A client without a name: %1 its number in the card file.
inline const Text ClientNumber{u"αρ. %1", u"no. %1"};

} // namespace zarvo::str
