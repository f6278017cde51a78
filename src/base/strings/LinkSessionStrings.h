#pragma once
// The link's session: its loss, the handshake's attempts and what to check when
// the device does not answer, the remembered port, the public address.

#include "base/strings/Text.h"

namespace zarvo::str {

// The line of a session went away (USB converter pulled out, GPRS connection dropped).
inline const Text LinkLostCaption{u"Απώλεια σύνδεσης", u"Connection Lost"};
inline const Text LinkLostText{u"Η σύνδεση με το Zarvo G διακόπηκε.",
                               u"The connection to the Zarvo G was lost."};
inline const Text LinkLostUsbDetails{
    u"Η θύρα USB δεν είναι πια διαθέσιμη. Ελέγξτε ότι το καλώδιο και ο μετατροπέας USB είναι "
    "στη θέση τους και ότι η συσκευή έχει τροφοδοσία, και πατήστε «Σύνδεση».",
    u"The USB port is no longer available. Check that the cable and the USB converter are in place "
    u"and that the device has power, then click \"Connect\"."};
inline const Text LinkLostGprsDetails{
    u"Η συσκευή έκλεισε τη σύνδεση GPRS. Ελέγξτε την τροφοδοσία και το σήμα της συσκευής, και "
    "πατήστε «Σύνδεση» για να στείλετε ξανά το SMS.",
    u"The device closed the GPRS connection. Check the power and the signal of the device, then "
    u"click \"Connect\" to send the SMS again."};

// The handshake's progress text while it waits. %1 the attempt, %2 the attempts.
inline const Text HandshakeAttempt{
    u"Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2. «Ακύρωση» για διακοπή.",
    u"Exchanging codes... Attempt %1 of %2. \"Cancel\" to stop."};
inline const Text HandshakeRetryNoReply{
    u"Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2, καμία απάντηση. «Ακύρωση» για διακοπή.",
    u"Exchanging codes... Attempt %1 of %2, no reply. \"Cancel\" to stop."};
inline const Text HandshakeRetryBadReply{
    u"Γίνεται ανταλλαγή κωδικών... Προσπάθεια %1 από %2, λανθασμένη απάντηση. "
    "«Ακύρωση» για διακοπή.",
    u"Exchanging codes... Attempt %1 of %2, wrong reply. \"Cancel\" to stop."};

// Under "Δεν υπάρχει επικοινωνία με το Zarvo G." when the handshake got no answer.
// %1 the port.
inline const Text NoReplyUsbAdvice{
    u"Ελέγξτε:\n"
    "• το καλώδιο USB και τον μετατροπέα, και ότι είναι καλά συνδεδεμένα,\n"
    "• ότι η συσκευή έχει τροφοδοσία,\n"
    "• ότι η θύρα %1 είναι αυτή της συσκευής (σελίδα «Ρυθμίσεις σύνδεσης», "
    "«Ανανέωση θυρών»).",
    u"Check:\n"
    u"• the USB cable and the converter, and that they are firmly connected,\n"
    u"• that the device has power,\n"
    u"• that port %1 is the device's port (page \"Connection Settings\", \"Refresh Ports\")."};
inline const Text NoReplyGprsAdvice{u"Ελέγξτε:\n"
                                    "• ότι η συσκευή έχει τροφοδοσία και σήμα GPRS,\n"
                                    "• ότι η συσκευή που συνδέθηκε είναι αυτή του πελάτη.",
                                    u"Check:\n"
                                    u"• that the device has power and GPRS signal,\n"
                                    u"• that the device that connected is the client's."};

// The port the settings remember is not among the ports now. %1 the port.
inline const Text PortMissingEntry{u"%1  (δεν βρέθηκε)", u"%1  (not found)"};
inline const Text PortMissingNote{
    u"Η θύρα %1 που χρησιμοποιήθηκε την τελευταία φορά δεν βρέθηκε. Συνδέστε τη "
    "συσκευή και πατήστε «Ανανέωση θυρών», ή επιλέξτε άλλη θύρα.",
    u"The port %1 used last time was not found. Connect the device and click \"Refresh Ports\", or "
    u"choose another port."};

// GPRS: the public address could not be found.
inline const Text NoPublicAddressCaption{u"Δημόσια διεύθυνση IP", u"Public IP Address"};
inline const Text NoPublicAddressText{u"Δεν βρέθηκε η δημόσια διεύθυνση IP του υπολογιστή.",
                                      u"The public IP address of the computer was not found."};
inline const Text NoPublicAddressDetails{
    u"Καμία υπηρεσία εύρεσης διεύθυνσης δεν απάντησε (ελέγξτε τη σύνδεση στο διαδίκτυο). "
    "Αν γνωρίζετε τη διεύθυνση, γράψτε τη στο παράθυρο του SMS που ακολουθεί.",
    u"No address lookup service answered (check the Internet connection). If you know the address, "
    u"type it in the SMS window that follows."};
inline const Text lblSMSAddress{u"Δημόσια διεύθυνση IP:", u"Public IP address:"};
inline const Text btnSMSCancel{u"Άκυρο", u"Cancel"};

} // namespace zarvo::str
