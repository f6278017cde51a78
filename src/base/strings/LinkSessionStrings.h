#pragma once
// The link's session: its loss, the handshake's attempts and what to check when
// the device does not answer, the remembered port, the public address.

#include <QString>

namespace zarvo::str {

// The line of a session went away (USB converter pulled out, GPRS connection dropped).
inline const QString LinkLostCaption = QStringLiteral("Απώλεια σύνδεσης");
inline const QString LinkLostText = QStringLiteral("Η σύνδεση με το Zarvo G διακόπηκε.");
inline const QString LinkLostUsbDetails = QStringLiteral(
    "Η θύρα USB δεν είναι πια διαθέσιμη. Ελέγξτε ότι το καλώδιο και ο μετατροπέας USB είναι "
    "στη θέση τους και ότι η συσκευή έχει τροφοδοσία, και πατήστε «Σύνδεση».");
inline const QString LinkLostGprsDetails = QStringLiteral(
    "Η συσκευή έκλεισε τη σύνδεση GPRS. Ελέγξτε την τροφοδοσία και το σήμα της συσκευής, και "
    "πατήστε «Σύνδεση» για να στείλετε ξανά το SMS.");

// The handshake's progress text while it waits. %1 the attempt, %2 the attempts.
inline const QString HandshakeAttempt =
    QStringLiteral("Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2. «Ακύρωση» για διακοπή.");
inline const QString HandshakeRetryNoReply = QStringLiteral(
    "Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2, καμία απάντηση. «Ακύρωση» για διακοπή.");
inline const QString HandshakeRetryBadReply =
    QStringLiteral("Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2, λανθασμένη απάντηση. "
                   "«Ακύρωση» για διακοπή.");

// Under "Δεν υπάρχει επικοινωνία με το Zarvo G." when the handshake got no answer.
// %1 the port.
inline const QString NoReplyUsbAdvice =
    QStringLiteral("Ελέγξτε:\n"
                   "• το καλώδιο USB και τον μετατροπέα, και ότι είναι καλά συνδεδεμένα,\n"
                   "• ότι η συσκευή έχει τροφοδοσία,\n"
                   "• ότι η θύρα %1 είναι αυτή της συσκευής (σελίδα «Ρυθμίσεις σύνδεσης», "
                   "«Ανανέωση θυρών»).");
inline const QString NoReplyGprsAdvice =
    QStringLiteral("Ελέγξτε:\n"
                   "• ότι η συσκευή έχει τροφοδοσία και σήμα GPRS,\n"
                   "• ότι η συσκευή που συνδέθηκε είναι αυτή του πελάτη.");

// The port the settings remember is not among the ports now. %1 the port.
inline const QString PortMissingEntry = QStringLiteral("%1  (δεν βρέθηκε)");
inline const QString PortMissingNote =
    QStringLiteral("Η θύρα %1 που χρησιμοποιήθηκε την τελευταία φορά δεν βρέθηκε. Συνδέστε τη "
                   "συσκευή και πατήστε «Ανανέωση θυρών», ή επιλέξτε άλλη θύρα.");

// GPRS: the public address could not be found.
inline const QString NoPublicAddressCaption = QStringLiteral("Δημόσια διεύθυνση IP");
inline const QString NoPublicAddressText =
    QStringLiteral("Δεν βρέθηκε η δημόσια διεύθυνση IP του υπολογιστή.");
inline const QString NoPublicAddressDetails = QStringLiteral(
    "Καμία υπηρεσία εύρεσης διεύθυνσης δεν απάντησε (ελέγξτε τη σύνδεση στο διαδίκτυο). "
    "Αν γνωρίζετε τη διεύθυνση, γράψτε τη στο παράθυρο του SMS που ακολουθεί.");
inline const QString lblSMSAddress = QStringLiteral("Δημόσια διεύθυνση IP:");
inline const QString btnSMSCancel = QStringLiteral("Άκυρο");

} // namespace zarvo::str
