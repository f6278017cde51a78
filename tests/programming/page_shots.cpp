// Shows the inputs/outputs page (a filled-in terminal working as an output) or the
// GPRS page (station 1, key masked) of a sample client for a few seconds, so a
// screenshot can be taken: page_shots io|gprs SECONDS
#include "CardFileFixture.h"

#include "app/MainWindow.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/ui/CardFileBoxes.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/InputsOutputsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace zarvo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The first argument chooses the page. Any value other than "gprs" shows the inputs/outputs
    // page.
    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("io");
    // The second argument is the display time in seconds, and it is 5 when missing.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    test::CardFile card;
    db::CardFileBoxes user;
    // The data module works on the fixture's card file. The factory defaults for new clients are
    // read from the fixture's settings file.
    db::DataModule data(card.Setup(), user);
    db::ClientRecords records(data, db::ReadFactoryDefaults(IniFile(card.SettingsFile())));
    // Opening the card file and adding one client must both succeed, otherwise the program exits
    // with 1.
    if (!data.Open() || !records.InsertClient()) {
        return 1;
    }
    // Every value is written to row 0 of the given table, with the field name taken as Latin-1.
    auto set = [&data](db::TableId t, const char* field, const QVariant& v) {
        data.SetField(t, 0, QLatin1String(field), v);
    };
    set(db::TableId::IO1, "IO_TYPE", QStringLiteral("ΕΞΟΔΟΣ"));
    set(db::TableId::IO1, "OUT_ACTIVATION_WAY", QStringLiteral("ΜΗΝΥΜΑ SMS & ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ"));
    set(db::TableId::IO1, "OUT_LEVEL", QStringLiteral("HI"));
    set(db::TableId::IO1, "OUT_PULSE_DURATION", 5);
    set(db::TableId::IO1, "OUT_ACTIVATION_CONFIRM_TYPE", QStringLiteral("ΜΗΝΥΜΑ SMS"));
    set(db::TableId::IO1, "OUT_DEACTIVATION_CONFIRM_TYPE", QStringLiteral("ΑΝΑΠΑΝΤΗΤΗ ΚΛΗΣΗ"));
    set(db::TableId::IO1, "SMS_OUT_ACTIVATION", QStringLiteral("ΑΝΟΙΞΕ ΠΟΡΤΑ"));
    set(db::TableId::IO1, "SMS_OUT_DEACTIVATION", QStringLiteral("ΚΛΕΙΣΕ ΠΟΡΤΑ"));
    set(db::TableId::IO1, "SMS_OUT_ACTIVATION_CONFIRM", QStringLiteral("Η ΠΟΡΤΑ ΑΝΟΙΞΕ"));
    set(db::TableId::IO1, "SMS_OUT_DEACTIVATION_CONFIRM", QStringLiteral("Η ΠΟΡΤΑ ΕΚΛΕΙΣΕ"));
    set(db::TableId::GPRS, "STATION1_IP1", QStringLiteral("receiver.example.lan"));
    set(db::TableId::GPRS, "STATION1_IP1_PORT", QStringLiteral("5001"));
    set(db::TableId::GPRS, "STATION1_IP1_ENCRYPTION", true);
    set(db::TableId::GPRS, "STATION1_IP2", QStringLiteral("192.168.10.20"));
    set(db::TableId::GPRS, "STATION1_IP2_PORT", QStringLiteral("5002"));
    set(db::TableId::GPRS, "STATION1_TEST_MINUTES", 30);
    set(db::TableId::GPRS, "STATION1_CLIENT_CODE", QStringLiteral("A1234"));
    set(db::TableId::GPRS, "STATION1_TGG_CODE", QStringLiteral("21"));
    // The values are saved before the main window is created over the same data module.
    data.Save();

    // The window reads the same settings file and works on this data module.
    MainWindow window{IniFile(card.SettingsFile()), &data};
    window.resize(1100, 800);
    window.show();
    // The page is chosen after show(), on a window already sized 1100 by 800.
    window.ShowPage(page == QLatin1String("gprs") ? MainWindow::GPRS : MainWindow::IOs);
    // The event loop quits after the given number of seconds, which closes the window.
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
