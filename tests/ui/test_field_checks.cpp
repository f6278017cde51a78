// What each kind of field takes, typed key by key into a real editor: what is
// refused stays out, says why beside the field, and nothing else is changed.

#include "base/strings/Strings.h"
#include "support/ScriptedMessageService.h"
#include "ui/FieldChecks.h"
#include "ui/FieldEditors.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace zarvo;

namespace {

// The kinds of field the rows test. Each row stores the value as an int, and Rule(rule) turns it
// back, so the order here only has to agree with itself.
enum class Rule { DevicePhone, DialPhone, ContactPhone, Port, Address, Apn, SimText };

// Puts the rule on the editor as the pages do, and returns its hint.
QString Apply(Rule rule, QLineEdit* edit) {
    // Every case but Port sets a validator owned by the editor and builds the hint that the page
    // shows. ExplainRefusals below then binds that hint to the editor, and typing checks that the
    // tooltip equals it.
    QString hint;
    switch (rule) {
    case Rule::DevicePhone:
        edit->setValidator(new ui::PhoneValidator({.leadingPlus = true}, 20, edit));
        hint = str::hintDevicePhone.arg(20);
        break;
    case Rule::DialPhone:
        edit->setValidator(new ui::PhoneValidator({}, 20, edit));
        hint = str::hintDialPhone.arg(20);
        break;
    case Rule::ContactPhone:
        edit->setValidator(new ui::PhoneValidator(
            {.leadingPlus = true, .spacing = true, .pause = false}, 0, edit));
        hint = str::hintContactPhone.arg(64);
        break;
    // The port editor attaches itself to the editor and puts its own hint there. So the tooltip is
    // returned as the hint, and ExplainRefusals is not called for this case.
    case Rule::Port:
        new ui::PortEditor(edit);
        return edit->toolTip();
    case Rule::Address:
        edit->setValidator(new ui::AddressValidator(32, edit));
        hint = str::hintAddress.arg(32);
        break;
    case Rule::Apn:
        edit->setValidator(new ui::AsciiValidator(29, QStringLiteral(".-_"), edit));
        hint = str::hintApn.arg(29);
        break;
    case Rule::SimText:
        edit->setValidator(new ui::AsciiValidator(19, {}, edit));
        hint = str::hintSimPassword.arg(19);
        break;
    }
    // Puts the hint on the editor: typing checks that it becomes the tooltip and that it pops up
    // when a key is refused.
    ui::ExplainRefusals(edit, hint);
    return hint;
}

// Types key by key with events that carry the character, as a keyboard of any
// layout sends them (QTest::keyClicks carries Latin-1 only).
void Type(QWidget* field, const QString& keys) {
    // Each character goes as one click with Qt::Key_unknown and the character as the event's text.
    // This way Greek reaches the validator just as Latin does.
    for (const QChar c : keys) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A window with the editor under test and a second one to move the focus to.
struct Form {
    Form() {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // Shown and made active, so that moving the focus between edit and other gives real
        // focus-in and focus-out events to whatever watches the editor.
        window.show();
        QApplication::setActiveWindow(&window);
    }
    QWidget window;
    QLineEdit* edit;
    QLineEdit* other;
};

} // namespace

class TestFieldChecks : public QObject {
    Q_OBJECT
private slots:
    // Hides any hint popped up by a refused key, so that the next row's check of
    // QToolTip::isVisible() starts with nothing showing.
    void cleanup() { QToolTip::hideText(); }

    void typing_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused"); // some key was refused, and the hint shown
        const int phone = int(Rule::DevicePhone);
        // Trace: 2 and 1 are taken. The letter O, then a, b and c are refused. The + is refused
        // because it is not first. Then 3 and 0 follow, giving 21630.
        QTest::newRow("phone: letters and an inner + are refused") << phone << "21O6abc+30"
                                                                   << "21630" << true;
        QTest::newRow("phone: a leading + and a pause are taken") << phone << "+302101234567,5"
                                                                  << "+302101234567,5" << false;
        QTest::newRow("phone: Greek omicron for zero is refused")
            << phone << QStringLiteral("21Ο6") << "216" << true;
        // Twenty-one digits: the twenty-first is refused by length, so refused is true even though
        // every key was a digit.
        QTest::newRow("phone: at most 20 characters") << phone << "123456789012345678901"
                                                      << "12345678901234567890" << true;
        QTest::newRow("dialled phone: no +") << int(Rule::DialPhone) << "+6971,2"
                                             << "6971,2" << true;
        QTest::newRow("client's phone: spacing as people write it")
            << int(Rule::ContactPhone) << "+30 (210) 612-3456"
            << "+30 (210) 612-3456" << false;
        QTest::newRow("client's phone: letters are refused")
            << int(Rule::ContactPhone) << "210 ΤΗΛ 5"
            << "210  5" << true;
        const int port = int(Rule::Port);
        QTest::newRow("port: letters are refused") << port << "abc99"
                                                   << "99" << true;
        // The last 0 would make 70000, which is above 65535. That key is refused, and the text
        // stays 7000 rather than being clamped.
        QTest::newRow("port: 70000 is refused, not made 65535") << port << "70000"
                                                                << "7000" << true;
        QTest::newRow("port: 65535 is taken") << port << "65535"
                                              << "65535" << false;
        QTest::newRow("port: a sign is refused") << port << "-1"
                                                 << "1" << true;
        const int address = int(Rule::Address);
        QTest::newRow("address: 300 is no IPv4 number") << address << "192.168.1.300"
                                                        << "192.168.1.30" << true;
        QTest::newRow("address: a whole IPv4 address") << address << "10.0.0.254"
                                                       << "10.0.0.254" << false;
        // The dot after 4 would start a fifth number, so it is refused. The 5 that follows then
        // joins the 4, giving 1.2.3.45.
        QTest::newRow("address: a fifth number is refused") << address << "1.2.3.4.5"
                                                            << "1.2.3.45" << true;
        QTest::newRow("address: a host name") << address << "alarm-center.example.gr"
                                              << "alarm-center.example.gr" << false;
        // Trace: the blank is refused, and so is the second of the two dots. The Greek letters are
        // refused, and so is the dot after them, as it would make another "..". That leaves
        // myhost.gr.
        QTest::newRow("address: blanks, Greek and .. are refused")
            << address << QStringLiteral("my host..κέντρο.gr") << "myhost.gr" << true;
        // Thirty-three letters: only the last one is refused, by length.
        QTest::newRow("address: at most 32 characters")
            << address << QString(33, QLatin1Char('a')) << QString(32, QLatin1Char('a')) << true;
        QTest::newRow("APN: what the network reads") << int(Rule::Apn) << "internet.vodafone.gr"
                                                     << "internet.vodafone.gr" << false;
        QTest::newRow("APN: blanks and Greek are refused")
            << int(Rule::Apn) << QStringLiteral("my apnα") << "myapn" << true;
        QTest::newRow("SIM password: case kept as typed") << int(Rule::SimText) << "PassWord_1!"
                                                          << "PassWord_1!" << false;
        QTest::newRow("SIM password: Greek is refused")
            << int(Rule::SimText) << QStringLiteral("abγ1") << "ab1" << true;
    }

    void typing() {
        QFETCH(int, rule);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        Form f;
        const QString hint = Apply(Rule(rule), f.edit);
        QVERIFY(!hint.isEmpty());
        QCOMPARE(f.edit->toolTip(), hint);
        // inputRejected is emitted for each key the validator turns away. The row's refused flag
        // must match whether it fired at least once.
        QSignalSpy rejected(f.edit, &QLineEdit::inputRejected);
        f.edit->setFocus();
        Type(f.edit, typed);
        QCOMPARE(f.edit->text(), shown);
        QCOMPARE(!rejected.isEmpty(), refused);
        // The popup must be up with exactly this editor's hint in the rows that refused a key, and
        // must not show that hint in the others.
        QCOMPARE(QToolTip::isVisible() && QToolTip::text() == hint, refused);
    }

    // A paste is checked as a whole: a refused one changes nothing and says why.
    void pasteIsCheckedWhole_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::newRow("phone") << int(Rule::DevicePhone) << "2106 abc"
                               << "55";
        // 55 followed by 99999 would be seven digits. The paste is refused outright rather than
        // cut down to fit.
        QTest::newRow("port: too long, not cut") << int(Rule::Port) << "99999"
                                                 << "55";
        // 55999 is no more than 65535, so the three digits go in.
        QTest::newRow("port: digits that keep it a port") << int(Rule::Port) << "999"
                                                          << "55999";
        QTest::newRow("address") << int(Rule::Address) << "192.168.1.256"
                                 << "55";
        // Pasted after 55, the + would sit inside the number, which the device phone refuses.
        QTest::newRow("a + inside a phone") << int(Rule::DevicePhone) << "+3069"
                                            << "55";
        QTest::newRow("a good phone is pasted") << int(Rule::DevicePhone) << "3069,1"
                                                << "553069,1";
    }
    void pasteIsCheckedWhole() {
        QFETCH(int, rule);
        QFETCH(QString, clipboard);
        Form f;
        Apply(Rule(rule), f.edit);
        // The paste lands after "55" with nothing selected. So each row's shown value is either 55
        // unchanged or 55 followed by the whole clipboard.
        f.edit->setText(QStringLiteral("55"));
        f.edit->setFocus();
        f.edit->end(false);
        QApplication::clipboard()->setText(clipboard);
        f.edit->paste();
        QTEST(f.edit->text(), "shown");
    }

    // A spinner refuses what is out of range and says its range.
    void spinnerRange() {
        QWidget window;
        auto* spin = new QSpinBox(&window);
        spin->setRange(0, 65535);
        ui::ExplainRefusals(spin);
        window.show();
        const QString hint = str::hintNumberRange.arg(QStringLiteral("0"), QStringLiteral("65535"));
        QCOMPARE(spin->toolTip(), hint);
        spin->setFocus();
        // With all the text selected, the typed digits replace it. keyClicks is enough here
        // because every key is Latin-1.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("70000"));
        // The last 0 would make 70000, outside 0 to 65535, so it is refused and 7000 stays.
        QCOMPARE(spin->text(), QStringLiteral("7000"));
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
    }

    // Leaving an unfinished address puts back what the field held and says so;
    // a whole one leaves silently.
    void unfinishedAddressOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("told");
        QTest::newRow("three numbers") << "192.168.1"
                                       << "10.0.0.1" << true;
        QTest::newRow("a trailing dot") << "192.168."
                                        << "10.0.0.1" << true;
        QTest::newRow("a name ending in -") << "host-"
                                            << "10.0.0.1" << true;
        QTest::newRow("whole") << "192.168.1.2"
                               << "192.168.1.2" << false;
        QTest::newRow("emptied") << ""
                                 << "" << false;
    }
    void unfinishedAddressOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(bool, told);
        // Made before the form and installed when constructed, so any box the guard raises is
        // recorded and answered with OK. It is taken down again when the test returns.
        test::ScriptedMessageService boxes;
        Form f;
        // The guard only gets focus changes once the window is really active.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const QString hint = Apply(Rule::Address, f.edit);
        new ui::IncompleteInputGuard(f.edit, str::lblIPAddress);
        // Moving the focus away first makes the later setFocus a real entry into the editor, which
        // happens after its text is already in place.
        f.other->setFocus(Qt::TabFocusReason);
        f.edit->setText(QStringLiteral("10.0.0.1"));
        f.edit->setFocus(Qt::TabFocusReason); // takes "10.0.0.1" as the text on entry
        f.edit->selectAll();
        // Backspace over the selection empties the field, so it then holds only what the row
        // types. The emptied row types nothing and leaves the field empty.
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        Type(f.edit, typed);
        f.other->setFocus(Qt::TabFocusReason);
        // Lets any reaction the guard queued on losing the focus run before the text and the boxes
        // are checked.
        QCoreApplication::processEvents();
        QTEST(f.edit->text(), "shown");
        QCOMPARE(boxes.shown.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(boxes.shown[0].caption, str::lblIPAddress);
            QCOMPARE(boxes.shown[0].text,
                     str::IncompleteValue.arg(typed, QStringLiteral("10.0.0.1"), hint));
            // The focus must come back to the editor. QTRY_VERIFY polls, so it still passes when
            // that happens through later events.
            QTRY_VERIFY(f.edit->hasFocus());
        }
    }
};

QTEST_MAIN(TestFieldChecks)
#include "test_field_checks.moc"
