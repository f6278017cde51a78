/*
 * Holds the fixed table of known Contact ID event codes, each with its Greek and English text and
 * parameter kind, and serves it in two ways. EventCodes hands out the whole table in order.
 * FindEventCode maps a four-digit text to its entry through a 10000-slot index built on the first
 * lookup. The index stores positions into the table, so the two agree. A code absent from the
 * table, or a text that is not exactly four decimal digits, yields nullptr.
 */
#include "pages/monitoring/core/EventCodes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace zarvo::monitoring {

namespace {

// In the order installers know them from the panel's manual.
constexpr std::array<EventCode, kEventCodeCount> kCodes = {{
    {"3401", "ΟΠΛΙΣΗ", "ARMING", kCodeKind},
    {"3441", "ΠΕΡΙΜΕΤΡΙΚΗ ΟΠΛΙΣΗ", "PERIMETER ARMING", kNoKind},
    {"3409", "ΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ", "ARMING BY KEYSWITCH ZONE", kZoneKind},
    {"3408", "QUICK ARM", "QUICK ARM", kNoKind},
    {"3407", "ΑΠΟΜΑΚΡΥΣΜΕΝΗ ΟΠΛΙΣΗ", "REMOTE ARMING", kNoKind},
    {"1401", "ΑΦΟΠΛΙΣΗ", "DISARMING", kCodeKind},
    {"1409", "ΑΦΟΠΛΙΣΗ ΑΠΟ ΖΩΝΗ ΚΛΕΙΔΙ", "DISARMING BY KEYSWITCH ZONE", kZoneKind},
    {"1121", "ΑΠΕΙΛΗ", "DURESS", kCodeKind},
    {"1407", "ΑΠΟΜΑΚΡΥΣΜΕΝΗ ΑΦΟΠΛΙΣΗ", "REMOTE DISARMING", kNoKind},
    {"3404", "ΚΑΘΥΣΤΕΡΗΣΗ ΟΠΛΙΣΗΣ", "LATE ARMING", kNoKind},
    {"1404", "ΠΡΟΩΡΗ ΑΦΟΠΛΙΣΗ", "EARLY DISARMING", kNoKind},
    {"3403", "ΑΥΤΟΜΑΤΗ ΟΠΛΙΣΗ", "AUTOMATIC ARMING", kNoKind},
    {"1403", "ΑΥΤΟΜΑΤΗ ΑΦΟΠΛΙΣΗ", "AUTOMATIC DISARMING", kNoKind},
    {"1570", "BYPASS ΖΩΝΗΣ", "ZONE BYPASS", kZoneKind},
    {"1110", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ ΠΥΡΑΝΙΧΝΕΥΣΗΣ", "FIRE ZONE ALARM", kZoneKind},
    {"1130", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΖΩΝΗ", "ZONE ALARM", kZoneKind},
    {"3130", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΖΩΝΗ", "ZONE RESTORE", kZoneKind},
    {"1137", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ TAMPER ΑΝΙΧΝΕΥΤΗ", "DETECTOR TAMPER ALARM", kZoneKind},
    {"3137", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ TAMPER ΑΝΙΧΝΕΥΤΗ", "DETECTOR TAMPER RESTORE", kZoneKind},
    {"1373", "ΒΛΑΒΗ ΖΩΝΗΣ ΠΥΡΑΝΙΧΝΕΥΣΗΣ", "FIRE ZONE TROUBLE", kZoneKind},
    {"1120", "ΛΗΣΤΕΙΑ", "PANIC", kKeypadKind},
    {"1100", "ΙΑΤΡΙΚΗ ΒΟΗΘΕΙΑ", "MEDICAL EMERGENCY", kKeypadKind},
    {"1115", "ΦΩΤΙΑ", "FIRE", kKeypadKind},
    {"1321", "ΒΛΑΒΗ ΣΕΙΡΗΝΑΣ", "SIREN TROUBLE", kNoKind},
    {"3321", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΒΛΑΒΗ ΣΕΙΡΗΝΑΣ", "SIREN TROUBLE RESTORE", kNoKind},
    {"1333", "ΑΠΩΛΕΙΑ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "PERIPHERAL LOSS", kPeripheralKind},
    {"3333", "ΕΠΑΝΑΦΟΡΑ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "PERIPHERAL RESTORE", kPeripheralKind},
    {"1351", "ΒΛΑΒΗ ΤΗΛΕΦΩΝΙΚΗΣ ΓΡΑΜΜΗΣ", "TELEPHONE LINE FAULT", kNoKind},
    {"3351", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΒΛΑΒΗ ΤΗΛΕΦΩΝΙΚΗΣ ΓΡΑΜΜΗΣ", "TELEPHONE LINE FAULT RESTORE", kNoKind},
    {"1354", "ΑΠΟΤΥΧΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΚΩΔΙΚΟΠΟΙΗΤΗ", "DIALER COMMUNICATION FAILURE", kNoKind},
    {"1301", "ΔΙΑΚΟΠΗ 220V", "220V POWER LOSS", kNoKind},
    {"3301", "ΕΠΑΝΑΦΟΡΑ 220V", "220V POWER RESTORE", kNoKind},
    {"1302", "ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ [L.B.]", "LOW BATTERY [L.B.]", kNoKind},
    {"3302", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ", "LOW BATTERY RESTORE", kNoKind},
    {"1372", "ΚΑΜΜΕΝΕΣ ΑΣΦΑΛΕΙΕΣ", "BLOWN FUSES", kNoKind},
    {"3372", "ΑΠΟΚΑΤΑΣΤΑΣΗ ΑΣΦΑΛΕΙΩΝ", "FUSES RESTORED", kNoKind},
    {"1602", "ΚΩΔΙΚΟΣ TEST", "TEST CODE", kNoKind},
    {"1412", "ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΣ ΜΕΣΩ D.L.", "PROGRAMMING VIA D.L.", kNoKind},
    {"1627", "ΕΝΑΡΞΗ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ ΠΙΝΑΚΑ", "PANEL PROGRAMMING START", kNoKind},
    {"1628", "ΛΗΞΗ ΠΡΟΓΡΑΜΜΑΤΙΣΜΟΥ ΠΙΝΑΚΑ", "PANEL PROGRAMMING END", kNoKind},
    {"1621", "ΔΙΑΓΡΑΦΗ ΣΥΜΒΑΝΤΩΝ", "EVENTS DELETED", kNoKind},
    {"3570", "ΕΠΑΝΑΦΟΡΑ BYPASS ΖΩΝΗΣ", "ZONE BYPASS RESTORE", kZoneKind},
    {"3373", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΒΛΑΒΗ ΖΩΝΗΣ ΠΥΡΑΝΙΧΝΕΥΣΗΣ", "FIRE ZONE TROUBLE RESTORE", kZoneKind},
    {"1406", "ΑΚΥΡΩΣΗ ΣΥΝΑΓΕΡΜΟΥ", "ALARM CANCEL", kCodeKind},
    {"1415", "ΔΙΑΚΟΠΗ ΤΗΛΕΦΩΝΗΤΗ", "DIALER ABORT", kCodeKind},
    {"1410", "ΑΠΟΜΑΚΡΥΣΜΕΝΗ ΠΡΟΣΒΑΣΗ", "REMOTE ACCESS", kNoKind},
    {"1607", "ΕΝΑΡΞΗ ΔΟΚΙΜΩΝ", "TEST MODE START", kNoKind},
    {"3607", "ΛΗΞΗ ΔΟΚΙΜΩΝ", "TEST MODE END", kNoKind},
    {"1575", "ΠΑΡΑΚΑΜΨΗ ΖΩΝΗΣ", "ZONE SKIP", kZoneKind},
    {"1574", "GROUP BYPASS", "GROUP BYPASS", kNoKind},
    {"1356", "ΑΠΩΛΕΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΚΕΝΤΡΙΚΟΥ ΣΤΑΘΜΟΥ", "CENTRAL STATION COMMUNICATION LOSS",
     kNoKind},
    {"1138", "ΕΠΕΡΧΟΜΕΝΟΣ ΣΥΝΑΓΕΡΜΟΣ", "NEAR ALARM", kZoneKind},
    {"1300", "ΑΠΩΛΕΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΜΕΤΑΞΥ GPRS ΚΑΙ ΠΙΝΑΚΑ", "GPRS-PANEL COMMUNICATION LOSS",
     kNoKind},
    {"1692", "ΑΠΩΛΕΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΜΕΣΩ GPRS", "GPRS COMMUNICATION LOSS", kNoKind},
    {"1693", "ΑΠΩΛΕΙΑ ΕΠΙΚΟΙΝΩΝΙΑΣ ΜΕΣΩ LAN", "LAN COMMUNICATION LOSS", kNoKind},
    {"3692", "ΑΠΟΚΑΤΑΣΤΑΣΗ ΕΠΙΚΟΙΝΩΝΙΑΣ ΜΕΣΩ GPRS", "GPRS COMMUNICATION RESTORED", kNoKind},
    {"3693", "ΑΠΟΚΑΤΑΣΤΑΣΗ ΕΠΙΚΟΙΝΩΝΙΑΣ ΜΕΣΩ LAN", "LAN COMMUNICATION RESTORED", kNoKind},
    {"1305", "ΕΠΑΝΑΦΟΡΑ ΚΩΔΙΚΩΝ", "CODES RESET", kNoKind},
    {"1341", "TAMPER ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "WIRELESS RECEIVER TAMPER", kNoKind},
    {"3341", "ΕΠΑΝΑΦΟΡΑ TAMPER ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "WIRELESS RECEIVER TAMPER RESTORE", kNoKind},
    {"1383", "TAMPER ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL TAMPER", kNoKind},
    {"3383", "ΕΠΑΝΑΦΟΡΑ TAMPER ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL TAMPER RESTORE",
     kNoKind},
    {"1384", "ΧΑΜΗΛΗ ΜΠΑΤΑΡΙΑ ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL LOW BATTERY", kNoKind},
    {"3384", "ΕΠΑΝΑΦΟΡΑ ΜΠΑΤΑΡΙΑΣ ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL BATTERY RESTORE",
     kNoKind},
    {"1344", "ΠΑΡΕΜΒΟΛΗ ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "WIRELESS RECEIVER JAMMING", kNoKind},
    {"3344", "ΕΠΑΝΑΦΟΡΑ ΠΑΡΕΜΒΟΛΗΣ ΑΣΥΡΜΑΤΟΥ ΔΕΚΤΗ", "WIRELESS RECEIVER JAMMING RESTORE", kNoKind},
    {"1381", "ΑΠΩΛΕΙΑ ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL LOSS", kNoKind},
    {"3381", "ΕΠΑΝΑΦΟΡΑ ΑΣΥΡΜΑΤΟΥ ΠΕΡΙΦΕΡΕΙΑΚΟΥ", "WIRELESS PERIPHERAL RESTORE", kNoKind},
    {"1132", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΕΣΩΤΕΡΙΚΗ ΖΩΝΗ", "INTERIOR ZONE ALARM", kZoneKind},
    {"1131", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΠΕΡΙΜΕΤΡΙΚΗ ΖΩΝΗ", "PERIMETER ZONE ALARM", kZoneKind},
    {"1122", "ΣΙΩΠΗΡΟΣ ΣΥΝΑΓΕΡΜΟΣ", "SILENT ALARM", kZoneKind},
    {"1133", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ 24ΩΡΗ ΖΩΝΗ", "24-HOUR ZONE ALARM", kZoneKind},
    {"1139", "ΣΥΝΑΓΕΡΜΟΣ ΑΠΟ ΕΠΙΒΕΒΑΙΩΣΗ ΕΙΣΒΟΛΕΑ", "INTRUDER VERIFIED ALARM", kZoneKind},
    {"3132", "ΕΠΑΝΑΦΟΡΑ ΕΣΩΤΕΡΙΚΗΣ ΖΩΝΗΣ", "INTERIOR ZONE RESTORE", kZoneKind},
    {"3131", "ΕΠΑΝΑΦΟΡΑ ΠΕΡΙΜΕΤΡΙΚΗΣ ΖΩΝΗΣ", "PERIMETER ZONE RESTORE", kZoneKind},
    {"3122", "ΕΠΑΝΑΦΟΡΑ ΑΠΟ ΣΙΩΠΗΡΟ ΣΥΝΑΓΕΡΜΟ", "SILENT ALARM RESTORE", kZoneKind},
    {"3133", "ΕΠΑΝΑΦΟΡΑ 24ΩΡΗΣ ΖΩΝΗΣ", "24-HOUR ZONE RESTORE", kZoneKind},
    {"3110", "ΕΠΑΝΑΦΟΡΑ ΖΩΝΗΣ ΠΥΡΑΝΙΧΝΕΥΣΗΣ", "FIRE ZONE RESTORE", kZoneKind},
    {"3139", "ΕΠΑΝΑΦΟΡΑ ΕΠΙΒΕΒΑΙΩΣΗΣ ΕΙΣΒΟΛΕΑ", "INTRUDER VERIFICATION RESTORE", kZoneKind},
    {"1114", "ΘΕΡΜΑΝΣΗ", "HEAT", kZoneKind},
    {"1151", "ΔΙΑΡΟΗ ΑΕΡΙΟΥ", "GAS LEAK", kZoneKind},
    {"1152", "ΨΥΞΗ", "REFRIGERATION", kZoneKind},
    {"1153", "ΑΠΩΛΕΙΑ ΘΕΡΜΑΝΣΗΣ", "LOSS OF HEAT", kZoneKind},
    {"1113", "ΡΟΗ ΝΕΡΟΥ", "WATER FLOW", kZoneKind},
    {"1157", "ΧΑΜΗΛΗ ΣΤΑΘΜΗ ΦΙΑΛΗΣ ΑΕΡΙΟΥ", "LOW GAS BOTTLE LEVEL", kZoneKind},
    {"1158", "ΥΨΗΛΗ ΘΕΡΜΟΚΡΑΣΙΑ", "HIGH TEMPERATURE", kZoneKind},
    {"1159", "ΧΑΜΗΛΗ ΘΕΡΜΟΚΡΑΣΙΑ", "LOW TEMPERATURE", kZoneKind},
    {"1161", "ΑΠΩΛΕΙΑ ΡΟΗΣ ΑΕΡΑ", "LOSS OF AIR FLOW", kZoneKind},
    {"1422", "ΑΝΑΦΟΡΑ ΠΡΟΣΒΑΣΗΣ ΑΠΟ ΧΡΗΣΤΗ", "USER ACCESS REPORT", kZoneKind},
}};

} // namespace

// The span views the static table, so it stays valid for the whole run and keeps the table's
// order, which the index positions also refer to.
std::span<const EventCode> EventCodes() {
    return kCodes;
}

// A lookup is one array access after the text is checked. The static index is initialised only
// once, on the first call, and is reused by every later call.
const EventCode* FindEventCode(std::string_view code) {
    // Decoding a full log looks up hundreds of codes: index them by number once.
    static const std::array<std::int16_t, 10000> index = [] {
        // There is one slot for each number from 0000 to 9999. int16_t is wide enough for the
        // table's 89 positions.
        std::array<std::int16_t, 10000> t{};
        // -1 marks a number with no entry, and it is the only negative value a slot can hold.
        t.fill(-1);
        for (std::size_t i = 0; i < kCodes.size(); ++i) {
            // Every table code is all digits, so stoi gives its number directly: "1130" becomes
            // 1130, and slot 1130 receives 15, that entry's position. If two entries shared a
            // code, the later position would overwrite the earlier one.
            t[static_cast<std::size_t>(std::stoi(std::string(kCodes[i].code)))] =
                static_cast<std::int16_t>(i);
        }
        return t;
    }();
    // Only texts of exactly four characters are looked up, so "113" or "11300" return nullptr
    // before any parsing, and the number built below can never pass 9999.
    if (code.size() != 4) {
        return nullptr;
    }
    std::size_t number = 0;
    for (char c : code) {
        // Any character outside '0' to '9', such as a space or a sign, rejects the whole text.
        if (c < '0' || c > '9') {
            return nullptr;
        }
        // The number is built digit by digit: "0130" gives 0, 1, 13, 130, so a leading zero is
        // accepted and the lookup uses slot 130.
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    // The slot holds either -1 or a table position, because the fill above writes nothing else.
    const std::int16_t at = index[number];
    // For example, "1130" finds position 15 and returns the address of the ZONE ALARM entry, which
    // lives in the static table.
    return at < 0 ? nullptr : &kCodes[static_cast<std::size_t>(at)];
}

} // namespace zarvo::monitoring
