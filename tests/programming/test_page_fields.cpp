// The field checks on the pages themselves: typed key by key into the client
// card, the phone grid, the callback and the GPRS pages, what is refused stays
// out, what is shown is what the card keeps, and nothing changes behind a mask.

#include "dbui/PageSession.h"

#include "base/strings/Strings.h"
#include "pages/programming/CallbackPage.h"
#include "pages/programming/GprsPage.h"
#include "pages/programming/PhonesGridModel.h"
#include "pages/programming/PhonesPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace zarvo;
using db::TableId;

namespace {

// Key events that carry the character, as a keyboard of any layout sends them.
void Type(QWidget* field, const QString& keys) {
    for (const QChar c : keys) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Brings the tab or sheet that holds `w` to the front.
void Reveal(QWidget* w) {
    for (; w->parentWidget(); w = w->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            stack->setCurrentWidget(w);
        }
    }
}

} // namespace

class TestPageFields : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CardFile> card_;
    std::unique_ptr<test::PageSession> s_;
    std::unique_ptr<programming::PhonesPage> phones_;
    std::unique_ptr<programming::CallbackPage> callback_;
    std::unique_ptr<programming::GprsPage> gprs_;

    db::DataModule& Module() { return s_->core.module; }

    QWidget* Page(const QString& name) {
        if (name == QLatin1String("card")) {
            return s_->page.get();
        }
        if (name == QLatin1String("callback")) {
            return callback_.get();
        }
        return gprs_.get();
    }

    // Shows the page, active, and puts the focus into its editor `name`.
    QLineEdit* Enter(const QString& page, const QString& name) {
        QWidget* p = Page(page);
        p->show();
        QApplication::setActiveWindow(p);
        if (!QTest::qWaitForWindowActive(p)) {
            return nullptr;
        }
        auto* edit = p->findChild<QLineEdit*>(name);
        if (!edit) {
            return nullptr;
        }
        Reveal(edit);
        edit->setFocus(Qt::TabFocusReason);
        return edit->hasFocus() ? edit : nullptr;
    }

private slots:
    void init() {
        card_ = std::make_unique<test::CardFile>();
        s_ = std::make_unique<test::PageSession>(*card_);
        QVERIFY(s_->Start(
            {{QStringLiteral("Παπαδόπουλος"), QStringLiteral("Νίκος"), QStringLiteral("Αθήνα")}}));
        ui::PageContext context;
        context.card = &Module();
        phones_ = std::make_unique<programming::PhonesPage>(context);
        callback_ = std::make_unique<programming::CallbackPage>(context);
        gprs_ = std::make_unique<programming::GprsPage>(context);
        phones_->InitPage();
        callback_->InitPage();
        gprs_->InitPage();
        s_->core.boxes.shown.clear();
    }
    void cleanup() {
        gprs_.reset();
        callback_.reset();
        phones_.reset();
        s_.reset();
        card_.reset();
    }

    void typedIntoThePage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // and kept by the card on leaving
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("field");
        const int clients = int(TableId::Clients);
        QTest::newRow("card: port with letters") << "card"
                                                 << "edtConnectionPort"
                                                 << "abc99"
                                                 << "99" << clients << "PORT";
        QTest::newRow("card: port above 65535") << "card"
                                                << "edtConnectionPort"
                                                << "70000"
                                                << "7000" << clients << "PORT";
        QTest::newRow("card: GPRS phone as the connection page dials it")
            << "card"
            << "edtClientGPRSPhone"
            << "+30 6971x"
            << "306971" << clients << "GPRS_PHONE";
        QTest::newRow("card: home phone as people write it")
            << "card"
            << "edtlHomePhone"
            << "+30 210-61a2"
            << "+30 210-612" << clients << "HOME_PHONE";
        const int gprs = int(TableId::GPRS);
        QTest::newRow("GPRS: station address 192.168.1.300")
            << "gprs"
            << "edtStation1_IP1"
            << "192.168.1.300"
            << "192.168.1.30" << gprs << "STATION1_IP1";
        QTest::newRow("GPRS: station port 70000") << "gprs"
                                                  << "edtStation2SecondaryIPPort"
                                                  << "70000"
                                                  << "7000" << gprs << "STATION2_IP2_PORT";
        QTest::newRow("GPRS: SIM password keeps its case behind the mask")
            << "gprs"
            << "edtPassword"
            << "PassWord9"
            << "PassWord9" << gprs << "SIM_PASSWORD";
        QTest::newRow("GPRS: APN without blanks or Greek")
            << "gprs"
            << "edtAPN" << QStringLiteral("my.apn γ") << "my.apn" << gprs << "SIM_APN";
        const int callback = int(TableId::Callback);
        QTest::newRow("callback: address 10.0.0.300") << "callback"
                                                      << "edtIPAddress1"
                                                      << "10.0.0.300"
                                                      << "10.0.0.30" << callback << "IP_1";
        QTest::newRow("callback: phone without + or letters")
            << "callback"
            << "edtIP2PhoneNo3"
            << "+2106a,1"
            << "2106,1" << callback << "IP_2_PHONE_3";
    }

    void typedIntoThePage() {
        QFETCH(QString, page);
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, table);
        QFETCH(QString, field);
        QLineEdit* edit = Enter(page, editor);
        QVERIFY(edit);
        QVERIFY(!edit->toolTip().isEmpty()); // what the field takes is said
        Type(edit, typed);
        QCOMPARE(edit->text(), shown);
        edit->clearFocus(); // leaving it: the card takes the text
        QCoreApplication::processEvents();
        const int row = TableId(table) == TableId::Clients ? Module().CurrentRow() : 0;
        QCOMPARE(Module().Field(TableId(table), row, field).toString(), shown);
        QCOMPARE(edit->text(), shown);
        QVERIFY(s_->core.boxes.shown.isEmpty());
    }

    // The phone grid's number editor refuses what the device cannot dial.
    void phoneGrid() {
        phones_->show();
        QApplication::setActiveWindow(phones_.get());
        QVERIFY(QTest::qWaitForWindowActive(phones_.get()));
        QTableView* grid = phones_->grdPhones;
        const QModelIndex cell =
            grid->model()->index(0, phones_->grdPhonesBandedView->Column("PHONE"));
        QVERIFY(!grid->model()->data(cell, Qt::ToolTipRole).toString().isEmpty());
        grid->setFocus();
        grid->setCurrentIndex(cell); // opens the editor, as every change of cell does
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            grid->edit(cell);
        }
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(edit);
        Type(edit, QStringLiteral("21O6abc+30"));
        QCOMPARE(edit->text(), QStringLiteral("21630"));
        QTest::keyClick(edit, Qt::Key_Return); // the grid commits after the key
        QTRY_COMPARE(Module().Field(TableId::Phones, 0, QStringLiteral("PHONE")).toString(),
                     QStringLiteral("21630"));
    }

    // An unfinished address never reaches the card, not even through a Save while
    // the focus is still in it; leaving puts back what the field held and says so.
    void unfinishedAddress() {
        QLineEdit* edit = Enter(QStringLiteral("gprs"), QStringLiteral("edtStation1_IP1"));
        QVERIFY(edit);
        Type(edit, QStringLiteral("10.1.1.1"));
        edit->clearFocus();
        QCoreApplication::processEvents();
        QVERIFY(Enter(QStringLiteral("gprs"), QStringLiteral("edtStation1_IP1")));
        edit->selectAll();
        Type(edit, QStringLiteral("192.168"));
        emit Module().PostRequested(); // what Save and every move do first
        const QString field = QStringLiteral("STATION1_IP1");
        QCOMPARE(Module().Field(TableId::GPRS, 0, field).toString(), QStringLiteral("10.1.1.1"));
        edit->clearFocus();
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QStringLiteral("10.1.1.1"));
        QCOMPARE(Module().Field(TableId::GPRS, 0, field).toString(), QStringLiteral("10.1.1.1"));
        QCOMPARE(s_->core.boxes.Captions(), QStringList{str::lblIPAddress});
    }
};

QTEST_MAIN(TestPageFields)
#include "test_page_fields.moc"
