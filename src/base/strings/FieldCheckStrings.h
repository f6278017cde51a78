#pragma once
// Texts of the field checks (what a field takes, said where it refuses input)
// and of the find dialog's result columns.

#include "base/strings/Text.h"

namespace zarvo::str {

// The find dialog's extra columns, to tell namesakes apart.
inline const Text colFindTown{u"Πόλη", u"City"};
inline const Text colFindAddress{u"Διεύθυνση", u"Address"};
inline const Text colFindPhone{u"Τηλέφωνο", u"Phone"};
inline const Text edtFindClientHint{
    u"Πληκτρολογήστε την αρχή του πεδίου, με ή χωρίς τόνους. Τα βέλη επιλέγουν γραμμή, "
    "το Enter μεταβαίνει στον πελάτη, το Esc κλείνει χωρίς αλλαγή.",
    u"Type the beginning of the field, with or without accents. The arrow keys select a row, Enter "
    u"goes to the client, Esc closes without changes."};

// What a field takes: its tool tip, and shown beside it when input is refused.
// %1 is the field's length where there is one.
inline const Text hintNumberRange{u"Αριθμός από %1 έως %2.", u"A number from %1 to %2."};
inline const Text hintPort{u"Πόρτα: μόνο ψηφία, αριθμός από 0 έως 65535.",
                           u"Port: digits only, a number from 0 to 65535."};
inline const Text hintDevicePhone{
    u"Τηλέφωνο: ψηφία 0-9, κόμμα για παύση και + μόνο ως πρώτος χαρακτήρας, "
    "έως %1 χαρακτήρες.",
    u"Phone: digits 0-9, comma for a pause and + only as the first character, up to %1 "
    u"characters."};
inline const Text hintDialPhone{u"Τηλέφωνο: ψηφία 0-9 και κόμμα για παύση, έως %1 χαρακτήρες.",
                                u"Phone: digits 0-9 and comma for a pause, up to %1 characters."};
inline const Text hintContactPhone{
    u"Τηλέφωνο: ψηφία 0-9, κενά, - / ( ) . και + ως πρώτος χαρακτήρας, "
    "έως %1 χαρακτήρες.",
    u"Phone: digits 0-9, spaces, - / ( ) . and + as the first character, up to %1 characters."};
inline const Text hintAddress{
    u"Διεύθυνση IP (τέσσερις αριθμοί 0-255 με τελείες, π.χ. 192.168.1.10) ή "
    "όνομα με λατινικά γράμματα, ψηφία, - και τελείες, έως %1 χαρακτήρες.",
    u"IP address (four numbers 0-255 with dots, e.g. 192.168.1.10) or a name with Latin letters, "
    u"digits, - and dots, up to %1 characters."};
inline const Text hintApn{u"APN: λατινικά γράμματα, ψηφία, τελεία, - και _, έως %1 χαρακτήρες.",
                          u"APN: Latin letters, digits, dot, - and _, up to %1 characters."};
inline const Text hintSimText{
    u"Λατινικά γράμματα, ψηφία και σύμβολα (όχι ελληνικά), έως %1 χαρακτήρες.",
    u"Latin letters, digits and symbols (no Greek), up to %1 characters."};
inline const Text hintSimPassword{
    u"Λατινικά γράμματα, ψηφία και σύμβολα (όχι ελληνικά), έως %1 χαρακτήρες. "
    "Η συσκευή παίρνει τον κωδικό όπως πληκτρολογείται, με τα κεφαλαία και "
    "τα πεζά του.",
    u"Latin letters, digits and symbols (no Greek), up to %1 characters. The device takes the "
    u"password exactly as typed, upper and lower case included."};
inline const Text hintDeviceText{
    u"Ελληνικά ή λατινικά γράμματα, ψηφία και σύμβολα, έως %1 χαρακτήρες.",
    u"Greek or Latin letters, digits and symbols, up to %1 characters."};
inline const Text hintDigitCode{u"Ακριβώς %1 ψηφία 0-9.", u"Exactly %1 digits 0-9."};
inline const Text hintEncryptionKey{u"32 δεκαεξαδικά ψηφία: 0-9 και A-F (γράφονται κεφαλαία).",
                                    u"32 hexadecimal digits: 0-9 and A-F (written in capitals)."};
// An unfinished value put back on leaving the field: typed, restored, the hint.
inline const Text IncompleteValue{
    u"Η τιμή «%1» δεν είναι πλήρης και δεν κρατήθηκε· το πεδίο έχει ξανά "
    "«%2».\n%3",
    u"The value \"%1\" is not complete and was not kept; the field has \"%2\" again.\n%3"};

} // namespace zarvo::str
