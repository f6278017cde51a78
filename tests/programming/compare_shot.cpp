// Shows the compare window over a sample client whose simulated device differs in
// three fields (hidden fields shown), for a few seconds, so a screenshot can be
// taken: compare_shot SECONDS
#include "ProgrammingSimRig.h"

#include "app/CompareWindow.h"
#include "app/SendAll.h"
#include "pages/programming/CardProgramming.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

using namespace zarvo;
using test::Part;
using namespace zarvo::programming;
using namespace zarvo::device;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The run time comes from the first argument and defaults to 5 seconds. atoi gives 0 for text
    // that is not a number, and the window then closes as soon as the event loop starts.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    test::SimulatedDevice device;
    test::ProgrammingSimRig rig;
    if (!rig.Start(device)) {
        return 1;
    }
    Programming card;
    // These values go into the rig's window through ApplyToCard below, covering every area, and
    // are then saved. The client's card therefore holds them before the device is filled.
    card.phones[0] = {QStringLiteral("2101234567"), true, {true, false, false, false}};
    card.phones[6] = {QStringLiteral("6971112223"), false, {false, true, false, false}};
    card.ios[1].sms[SmsOutDeactivation] = QStringLiteral("ΚΛΕΙΣΕ ΠΟΡΤΑ");
    card.stations[1].ip1 = QStringLiteral("receiver.example.lan");
    card.stations[1].encryptionKey = QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36");
    card.codes = {QStringLiteral("1234"), QStringLiteral("1111"), QStringLiteral("0000"), false};
    QString error;
    if (!ApplyToCard(*rig.window, card, kAllAreas, error) || !rig.session.module.Save()) {
        return 1;
    }
    // The device copy starts from what the card holds after one encode-and-decode pass. Only the
    // three edits that follow make it differ from the card, rather than anything the encoding
    // itself changes.
    Programming other = DecodeAll([&] {
        ProgrammingImage image;
        EncodeAll(ReadCard(rig.session.module), image);
        return image;
    }());
    other.phones[6].phone = QStringLiteral("6970000000");
    other.ios[1].sms[SmsOutDeactivation] = QStringLiteral("ΣΒΗΣΕ");
    other.stations[1].encryptionKey = QStringLiteral("0102030405060708090A0B0C0D0E0F10");
    ProgrammingImage image;
    EncodeAll(other, image);
    // Each area's bytes are written at the start address of its transfer plan, straight into the
    // simulated device's memory rather than over the link.
    for (Area a : kAllAreas) {
        device.device.Memory().Write(PlanOf(a).start, image[static_cast<std::size_t>(a)]);
    }
    rig.window->resize(1100, 800);
    // The hidden-fields box is ticked before RunCompare, so the comparison is built with those
    // fields showing.
    Part<QCheckBox>(*rig.window, "chkShowHiddenFields")->setChecked(true);
    CompareWindow* compare = RunCompare(*rig.window);
    // A null window from RunCompare ends the program with status 1 and nothing is shown.
    if (!compare) {
        return 1;
    }
    // Ticking the first listed difference puts a checked row in the screenshot.
    compare->lstDifferences->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
