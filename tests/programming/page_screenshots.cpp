// Shows the phones, access codes and callback pages filled in for one client
// and saves a screenshot of each: page_screenshots OUTPUT_DIR (run on a display).

#include "ProgrammingRig.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

using namespace zarvo;
using zarvo::db::TableId;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Screenshots go to the directory named by the first argument, or to the current directory
    // when none is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    test::CardFile card;
    test::ProgrammingRig rig(card);
    if (!rig.Start()) {
        return 1;
    }
    test::Session& s = rig.core;
    // Five rows, each a number and its note. The loop below writes them to phone rows 0 to 4.
    const char* phones[][2] = {{"2103456789", "Γραφείο"},
                               {"6944123456", "Ιδιοκτήτης"},
                               {"6977654321", "Φύλακας"},
                               {"2310987654", "Κέντρο λήψης"},
                               {"112", "Έκτακτη ανάγκη"}};
    for (int r = 0; r < 5; ++r) {
        s.Set(TableId::Phones, r, "PHONE", QString::fromUtf8(phones[r][0]));
        s.Set(TableId::Phones, r, "NOTES", QString::fromUtf8(phones[r][1]));
        // The line-fault check is on for the even rows 0, 2 and 4. IO1 is on for every row and IO3
        // for row 1 only, so the grid shows both ticked and clear boxes.
        s.Set(TableId::Phones, r, "LINE_FAULT", r % 2 == 0);
        s.Set(TableId::Phones, r, "IO1", true);
        s.Set(TableId::Phones, r, "IO3", r == 1);
    }
    s.Set(TableId::Codes, 0, "ACCESS_CODE", QStringLiteral("4821"));
    s.Set(TableId::Codes, 0, "ZARVO_G_CODE", QStringLiteral("7305"));
    s.Set(TableId::Codes, 0, "SMS_SEND_CODE", QStringLiteral("1960"));
    s.Set(TableId::Codes, 0, "SMS_SEND_CODE_ENABLE", true);
    s.Set(TableId::Callback, 0, "IP_1", QStringLiteral("kentro.zarvo.example"));
    s.Set(TableId::Callback, 0, "IP_1_PORT", QStringLiteral("8080"));
    s.Set(TableId::Callback, 0, "IP_1_PHONE_1", QStringLiteral("2103456789"));
    s.Set(TableId::Callback, 0, "IP_1_PHONE_2", QStringLiteral("6944123456"));
    s.Set(TableId::Callback, 0, "IP_2", QStringLiteral("192.0.2.17"));
    s.Set(TableId::Callback, 0, "IP_2_PORT", QStringLiteral("5001"));
    s.Set(TableId::Callback, 0, "IP_2_PHONE_1", QStringLiteral("2310987654"));
    // The edits are saved before any page is shown.
    s.module.Save();
    // Each page is paired with the file name it is saved under in the output directory.
    const QList<QPair<QWidget*, const char*>> shots{{&rig.phones, "phones-page.png"},
                                                    {&rig.codes, "codes-page.png"},
                                                    {&rig.callback, "callback-page.png"}};
    for (const auto& [page, file] : shots) {
        page->resize(1000, 620);
        page->show();
        // Without a display the page is never exposed. The wait then times out and the program
        // returns 1, and pages not yet grabbed are not saved.
        if (!QTest::qWaitForWindowExposed(page)) {
            return 1;
        }
        // A further 300 ms lets the page finish painting before it is grabbed.
        QTest::qWait(300);
        page->grab().save(QDir(out).filePath(QString::fromLatin1(file)));
        // The page is hidden again, so only one page is on screen at a time.
        page->hide();
    }
    return 0;
}
