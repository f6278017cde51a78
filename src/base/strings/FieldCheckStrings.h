#pragma once
// Texts of the field checks (what a field takes, said where it refuses input)
// and of the find dialog's result columns.

#include <QString>

namespace zarvo::str {

// The find dialog's extra columns, to tell namesakes apart.
inline const QString colFindTown = QStringLiteral("Πόλη");
inline const QString colFindAddress = QStringLiteral("Διεύθυνση");
inline const QString colFindPhone = QStringLiteral("Τηλέφωνο");
inline const QString edtFindClientHint = QStringLiteral(
    "Πληκτρολογήστε την αρχή του πεδίου, με ή χωρίς τόνους. Τα βέλη επιλέγουν γραμμή, "
    "το Enter μεταβαίνει στον πελάτη, το Esc κλείνει χωρίς αλλαγή.");

// What a field takes: its tool tip, and shown beside it when input is refused.
// %1 is the field's length where there is one.
inline const QString hintNumberRange = QStringLiteral("Αριθμός από %1 έως %2.");
inline const QString hintPort = QStringLiteral("Πόρτα: μόνο ψηφία, αριθμός από 0 έως 65535.");
inline const QString hintDevicePhone =
    QStringLiteral("Τηλέφωνο: ψηφία 0-9, κόμμα για παύση και + μόνο ως πρώτος χαρακτήρας, "
                   "έως %1 χαρακτήρες.");
inline const QString hintDialPhone =
    QStringLiteral("Τηλέφωνο: ψηφία 0-9 και κόμμα για παύση, έως %1 χαρακτήρες.");
inline const QString hintContactPhone =
    QStringLiteral("Τηλέφωνο: ψηφία 0-9, κενά, - / ( ) . και + ως πρώτος χαρακτήρας, "
                   "έως %1 χαρακτήρες.");
inline const QString hintAddress =
    QStringLiteral("Διεύθυνση IP (τέσσερις αριθμοί 0-255 με τελείες, π.χ. 192.168.1.10) ή "
                   "όνομα με λατινικά γράμματα, ψηφία, - και τελείες, έως %1 χαρακτήρες.");
inline const QString hintApn =
    QStringLiteral("APN: λατινικά γράμματα, ψηφία, τελεία, - και _, έως %1 χαρακτήρες.");
inline const QString hintSimText =
    QStringLiteral("Λατινικά γράμματα, ψηφία και σύμβολα (όχι ελληνικά), έως %1 χαρακτήρες.");
inline const QString hintSimPassword =
    QStringLiteral("Λατινικά γράμματα, ψηφία και σύμβολα (όχι ελληνικά), έως %1 χαρακτήρες. "
                   "Η συσκευή παίρνει τον κωδικό όπως πληκτρολογείται, με τα κεφαλαία και "
                   "τα πεζά του.");
inline const QString hintDeviceText =
    QStringLiteral("Ελληνικά ή λατινικά γράμματα, ψηφία και σύμβολα, έως %1 χαρακτήρες.");
inline const QString hintDigitCode = QStringLiteral("Ακριβώς %1 ψηφία 0-9.");
inline const QString hintEncryptionKey =
    QStringLiteral("32 δεκαεξαδικά ψηφία: 0-9 και A-F (γράφονται κεφαλαία).");
// An unfinished value put back on leaving the field: typed, restored, the hint.
inline const QString IncompleteValue =
    QStringLiteral("Η τιμή «%1» δεν είναι πλήρης και δεν κρατήθηκε· το πεδίο έχει ξανά "
                   "«%2».\n%3");

} // namespace zarvo::str
