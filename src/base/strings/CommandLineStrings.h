/*
 * Gives the texts printed on the console: the usage and summary lines, one line for each option,
 * the mode the program runs in, the paths it uses and the errors in the command line. The two mode
 * texts restate the rule LocateFiles applies: a zarvog.ini beside the program makes it portable.
 */
#pragma once
// The command line: the help, the version and the errors, printed before any window.

#include "base/strings/Text.h"

namespace zarvo::str {

// %1 the program's name.
inline const Text HelpUsage{u"Χρήση: %1 [επιλογές]", u"Usage: %1 [options]"};
// This one-line summary follows the usage line.
inline const Text HelpSummary{u"Προγραμματισμός και παρακολούθηση του επικοινωνιακού Zarvo G.",
                              u"Programs and watches the Zarvo G communicator."};
inline const Text HelpOptionsTitle{u"Επιλογές:", u"Options:"};
inline const Text HelpOptionHelp{u"Εμφανίζει αυτή τη βοήθεια και τελειώνει.",
                                 u"Shows this help and exits."};
inline const Text HelpOptionVersion{u"Εμφανίζει την έκδοση και τελειώνει.",
                                    u"Shows the version and exits."};
// Beyond the mode, this text tells the user that every file lives in the program's folder.
inline const Text HelpPortableMode{
    u"Λειτουργία: φορητή, γιατί υπάρχει zarvog.ini δίπλα στο πρόγραμμα· όλα τα αρχεία "
    u"βρίσκονται στον φάκελό του.",
    u"Mode: portable, as a zarvog.ini lies beside the program; every file is in its folder."};
// Adds that the user's files are created at the first start.
inline const Text HelpInstalledMode{
    u"Λειτουργία: εγκατεστημένη· οι ρυθμίσεις και οι βάσεις δεδομένων είναι του χρήστη, "
    u"στους φακέλους XDG, και δημιουργούνται στην πρώτη εκκίνηση.",
    u"Mode: installed; the settings and the databases are the user's, in the XDG folders, "
    u"and are created at the first start."};
// %1 a path.
inline const Text HelpSettingsFile{u"Αρχείο ρυθμίσεων: %1", u"Settings file: %1"};
// The Greek text reads "users' database", while the English reads "client database".
inline const Text HelpClientDatabase{u"Βάση δεδομένων των χρηστών: %1", u"Client database: %1"};
inline const Text HelpEventDatabase{u"Βάση δεδομένων συμβάντων: %1", u"Event database: %1"};

// %1 what was written on the command line.
inline const Text UnknownOption{u"Άγνωστη επιλογή: %1", u"Unknown option: %1"};
// Refers to a plain argument rather than an option; UnknownOption covers the options.
inline const Text UnexpectedArgument{u"Απρόσμενο όρισμα: %1", u"Unexpected argument: %1"};
// This is the general error when the command line cannot be parsed at all.
inline const Text InvalidCommandLine{u"Λάθος στη γραμμή εντολών: %1",
                                     u"Error in the command line: %1"};

} // namespace zarvo::str
