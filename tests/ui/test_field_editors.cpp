// The shared editor behaviours, driven by key events as a user types them.

#include "support/ScriptedMessageService.h"
#include "ui/FieldEditors.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace zarvo;

namespace {
// A window with the editor under test and a second editor to move the focus to.
struct Form {
    Form() {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The window active and the focus on the other editor.
    bool Activate() {
        // Focus events only arrive in an active window. The result also fails the test if the
        // other editor could not take the focus.
        const bool active = QTest::qWaitForWindowActive(&window);
        other->setFocus(Qt::OtherFocusReason);
        return active && other->hasFocus();
    }
    // Gives the editor the focus from the other editor, as a Tab does.
    void Enter(const QString& text) {
        // The text is set while the editor is not focused, and then the focus comes in by Tab.
        // Editors that note their text on entry therefore see the start text.
        other->setFocus(Qt::TabFocusReason);
        edit->setText(text);
        edit->setFocus(Qt::TabFocusReason);
    }
    QWidget window;
    QLineEdit* edit;
    QLineEdit* other;
    // Shared with a FixedLengthCodeEditor, which fills it with the editor's text on entry.
    // codeEditorLeaving checks this right after Enter.
    std::shared_ptr<ui::EntryText> entry = std::make_shared<ui::EntryText>();
};

void Type(QLineEdit* edit, const QString& keys) {
    for (QChar c : keys) {
        // A \b in the row data stands for the Backspace key, so it is sent as that key and not as
        // text.
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            // Key events that carry the character, as a keyboard of any layout sends them.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            // Press and release are sent straight to the editor, so the keys arrive without going
            // through the focus.
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
        }
    }
}
} // namespace

class TestFieldEditors : public QObject {
    Q_OBJECT
private slots:
    void portEditorTyping_data();
    void portEditorTyping();
    void clipboardGuard_data();
    void clipboardGuard();
    void phoneKeyFilter_data();
    void phoneKeyFilter();
    void codeEditorLeaving_data();
    void codeEditorLeaving();
    void codeEditorKeys();
    void cp1253Refused_data();
    void cp1253Refused();
};

void TestFieldEditors::portEditorTyping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed"); // \b is backspace
    QTest::addColumn<QString>("result");
    // The last 0 would make 70000, above 65535, so that key is refused rather than the value being
    // clamped.
    QTest::newRow("70000 is refused at its last digit") << ""
                                                        << "70000"
                                                        << "7000";
    QTest::newRow("65535 is taken") << ""
                                    << "65535"
                                    << "65535";
    // The cursor is after 123, so the 4 is added and the x is refused.
    QTest::newRow("a letter is refused") << "123"
                                         << "4x"
                                         << "1234";
    QTest::newRow("emptying is allowed") << "12"
                                         << "\b\b"
                                         << "";
    // The sixth key is refused, leaving five digits.
    QTest::newRow("at most five characters") << ""
                                             << "123456"
                                             << "12345";
}

void TestFieldEditors::portEditorTyping() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    Form f;
    QVERIFY(f.Activate());
    new ui::PortEditor(f.edit);
    f.Enter(start);
    // end(false) puts the cursor after the start text without selecting it, so the typed keys are
    // added to it.
    f.edit->end(false);
    Type(f.edit, typed);
    QTEST(f.edit->text(), "result");
}

void TestFieldEditors::clipboardGuard_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result"); // the editor starts with "55", all selected
    QTest::addColumn<QString>("clipboardAfter");
    QTest::newRow("Ctrl+V of 1234 pastes") << "1234" << int(Qt::Key_V) << "1234"
                                           << "1234";
    // The whole clipboard is checked: 12a is not a port, so none of it is pasted and the text
    // stays 55.
    QTest::newRow("Ctrl+V of 12a pastes nothing") << "12a" << int(Qt::Key_V) << "55"
                                                  << "12a";
    QTest::newRow("Ctrl+V of 70000 pastes nothing") << "70000" << int(Qt::Key_V) << "55"
                                                    << "70000";
    // Both the text and the clipboard stay as they were, so the cut neither removes 55 nor copies
    // it.
    QTest::newRow("Ctrl+X cuts nothing") << "9" << int(Qt::Key_X) << "55"
                                         << "9";
    QTest::newRow("Ctrl+Z undoes nothing") << "9" << int(Qt::Key_Z) << "55"
                                           << "9";
    // Copy goes through: the clipboard takes the selected 55.
    QTest::newRow("Ctrl+C copies") << "9" << int(Qt::Key_C) << "55"
                                   << "55";
}

void TestFieldEditors::clipboardGuard() {
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    Form f;
    QVERIFY(f.Activate());
    new ui::PortEditor(f.edit);
    new ui::ClipboardGuard(f.edit);
    // Here the focus comes first and the text after, so 55 is in place and all selected when the
    // shortcut is sent.
    f.edit->setFocus(Qt::TabFocusReason);
    f.edit->setText(QStringLiteral("55"));
    f.edit->selectAll();
    QApplication::clipboard()->setText(clipboard);
    QTest::keyClick(f.edit, Qt::Key(key), Qt::ControlModifier);
    QTEST(f.edit->text(), "result");
    QTEST(QApplication::clipboard()->text(), "clipboardAfter");
}

void TestFieldEditors::phoneKeyFilter_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("digits and comma pass") << "210,555"
                                           << "210,555";
    // Trace: 2, 1, 0 and 9 pass. The a, the blank, +, - and # are dropped, giving 2109.
    QTest::newRow("letters, spaces and signs are dropped") << "2a1 0+-#9"
                                                           << "2109";
    QTest::newRow("Greek letters are dropped") << QStringLiteral("6α9") << "69";
    QTest::newRow("backspace passes") << "123\b"
                                      << "12";
}

void TestFieldEditors::phoneKeyFilter() {
    QFETCH(QString, typed);
    Form f;
    // No Activate here: Type sends the events straight to the editor, so the filter sees them
    // without an active window.
    new ui::PhoneKeyFilter(f.edit);
    Type(f.edit, typed);
    QTEST(f.edit->text(), "result");
}

void TestFieldEditors::codeEditorLeaving_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed"); // after selecting all
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("rejected");
    // Selecting all and typing 567 leaves three digits, fewer than the 4 required. So leaving the
    // field puts back 1234 and shows the box.
    QTest::newRow("three digits restore the old code") << "1234"
                                                       << "567"
                                                       << "1234" << true;
    // One backspace over the selection empties the field, and an empty code counts as unfinished
    // too.
    QTest::newRow("empty restores the old code") << "1234"
                                                 << "\b"
                                                 << "1234" << true;
    QTest::newRow("four new digits leave silently") << "1234"
                                                    << "9876"
                                                    << "9876" << false;
    // Retyping the same four digits is a whole code, so nothing is put back.
    QTest::newRow("the same four digits leave silently") << "1234"
                                                         << "1234"
                                                         << "1234" << false;
}

void TestFieldEditors::codeEditorLeaving() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    test::ScriptedMessageService boxes;
    Form f;
    QVERIFY(f.Activate());
    QStringList restored;
    // The options are: a code of 4 characters, the caption and text of the error box, and a
    // callback that records each code it puts back.
    new ui::FixedLengthCodeEditor(f.edit, f.entry,
                                  {4, QStringLiteral("Caption"), QStringLiteral("Text"),
                                   [&restored](const QString& code) { restored << code; }});
    f.Enter(start);
    QCOMPARE(f.entry->text, start);
    f.edit->selectAll();
    Type(f.edit, typed);
    f.other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTEST(f.edit->text(), "result");
    QCOMPARE(boxes.shown.size(), rejected ? 1 : 0);
    // The callback runs once, with the code held on entry, and only in the rows where the box is
    // shown.
    QCOMPARE(restored, rejected ? QStringList{start} : QStringList{});
    if (rejected) {
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Caption"));
        QCOMPARE(boxes.shown[0].text, QStringLiteral("Text"));
        QCOMPARE(boxes.shown[0].icon, BoxIcon::Error);
        QCOMPARE(boxes.shown[0].buttons, BoxButtons::Ok);
        QTRY_VERIFY(f.edit->hasFocus());
    } else {
        // A whole code lets the Tab move the focus on.
        QVERIFY(f.other->hasFocus());
    }
}

void TestFieldEditors::codeEditorKeys() {
    test::ScriptedMessageService boxes;
    Form f;
    new ui::FixedLengthCodeEditor(f.edit, f.entry, {4, {}, {}, {}});
    // Trace: 1 and 2 pass, and the letters, the blank and the dash are dropped. Then 3 passes, the
    // backspace removes it, and 4 follows, giving 124.
    Type(f.edit, QStringLiteral("1a 2Β-3\b4"));
    QCOMPARE(f.edit->text(), QStringLiteral("124"));
}

void TestFieldEditors::cp1253Refused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // Cp1253 is the Windows Greek code page. Greek and Latin letters both have a place in it, so
    // the whole string goes in.
    QTest::newRow("Greek and Latin are taken")
        << QStringLiteral("Οδός Main 5") << QStringLiteral("Οδός Main 5");
    // Ж has no place in that code page, so it alone is refused.
    QTest::newRow("Cyrillic is refused") << QStringLiteral("abЖc") << QStringLiteral("abc");
    QTest::newRow("CJK is refused") << QStringLiteral("1中2") << QStringLiteral("12");
}

void TestFieldEditors::cp1253Refused() {
    QFETCH(QString, typed);
    Form f;
    QVERIFY(f.Activate());
    f.edit->setValidator(new ui::Cp1253Validator(f.edit));
    Type(f.edit, typed);
    QTEST(f.edit->text(), "result");
    // A paste of refused text pastes nothing.
    f.edit->setFocus();
    // The clipboard holds only Cyrillic, none of which the code page has, so the paste must leave
    // the typed text as it was.
    QApplication::clipboard()->setText(QStringLiteral("Жук"));
    const QString before = f.edit->text();
    f.edit->paste();
    QCOMPARE(f.edit->text(), before);
}

QTEST_MAIN(TestFieldEditors)
#include "test_field_editors.moc"
