// The window's commands and their enabled rules: every change of the link's
// state reaches each of them, and a command added late starts as the state says.
#include "app/ToolbarActions.h"
#include "link/core/DeviceSession.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace zarvo;

// Tests CommandsIn, which maps each link::LinkState to the enabled flags, and ToolbarActions,
// which keeps each registered widget or action enabled as its rule says for the current state.
class TestToolbarActions : public QObject {
    Q_OBJECT

private slots:
    void sessionStatesGiveTheCommands_data() {
        QTest::addColumn<int>("session");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<bool>("commands");
        using S = link::LinkState;
        // Only Idle permits connecting, and only Connected enables the commands; every other state
        // disables both.
        QTest::newRow("idle") << int(S::Idle) << true << false;
        QTest::newRow("opening") << int(S::Opening) << false << false;
        QTest::newRow("listening") << int(S::Listening) << false << false;
        QTest::newRow("handshaking") << int(S::Handshaking) << false << false;
        QTest::newRow("connected") << int(S::Connected) << false << true;
        QTest::newRow("busy") << int(S::Busy) << false << false;
        QTest::newRow("closing") << int(S::Closing) << false << false;
    }
    void sessionStatesGiveTheCommands() {
        QFETCH(int, session);
        QFETCH(bool, connect);
        QFETCH(bool, commands);
        const LinkState state = CommandsIn(static_cast<link::LinkState>(session));
        QCOMPARE(state.connect, connect);
        QCOMPARE(state.commands, commands);
        // In every row linkUp is expected to equal commands.
        QCOMPARE(state.linkUp, commands);
    }

    void rulesFollowTheState_data() {
        QTest::addColumn<bool>("linkUp");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("sendAll");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("idle") << false << false << false << false;
        QTest::newRow("connected") << true << false << true << false;
        QTest::newRow("exchange under way") << true << true << true << true;
        // Activity while the link is down enables cancel but not send, the state of a connection
        // attempt.
        QTest::newRow("connecting") << false << true << false << true;
    }
    void rulesFollowTheState() {
        QFETCH(bool, linkUp);
        QFETCH(bool, active);
        QFETCH(bool, sendAll);
        QFETCH(bool, cancel);
        ToolbarActions commands;
        QPushButton send;
        QAction cancelKey;
        commands.Add(&send, [](const LinkState& s) { return s.linkUp; });
        commands.Add(&cancelKey, [](const LinkState& s) { return s.active; });
        LinkState state;
        state.linkUp = linkUp;
        commands.Follow(state);
        // SetActive comes after Follow, so the check below proves that setting the activity leaves
        // the rest of the followed state as it was.
        commands.SetActive(active);
        QCOMPARE(send.isEnabled(), sendAll);
        QCOMPARE(cancelKey.isEnabled(), cancel);
        QCOMPARE(commands.State().linkUp, linkUp); // the activity keeps the rest of the state
    }

    void aLateCommandStartsAsTheStateSays() {
        ToolbarActions commands;
        LinkState state;
        // The state is set before the button exists, and a QPushButton starts enabled, so a
        // disabled button proves Add applies the rule at once.
        state.connect = false;
        commands.Follow(state);
        QPushButton connect;
        commands.Add(&connect, [](const LinkState& s) { return s.connect; });
        QVERIFY(!connect.isEnabled());
    }

    void refreshRereadsWhatARuleAsksBesidesTheState() {
        ToolbarActions commands;
        bool pending = false;
        QAction discard;
        // The rule reads pending, which lies outside LinkState; changing it alone updates nothing
        // until Refresh reevaluates every rule.
        commands.Add(&discard, [&pending](const LinkState& s) { return pending && !s.active; });
        QVERIFY(!discard.isEnabled());
        pending = true;
        commands.Refresh();
        QVERIFY(discard.isEnabled());
        // SetActive also reevaluates, so the same rule now sees active and turns the action off.
        commands.SetActive(true);
        QVERIFY(!discard.isEnabled());
    }

    void aCommandGoneIsLeftAlone() {
        ToolbarActions commands;
        auto gone = std::make_unique<QPushButton>();
        QPushButton kept;
        commands.Add(gone.get(), [](const LinkState& s) { return s.linkUp; });
        commands.Add(&kept, [](const LinkState& s) { return s.linkUp; });
        // The button is freed after Add; Follow must pass over it and still enable the button that
        // remains.
        gone.reset();
        LinkState state;
        state.linkUp = true;
        commands.Follow(state);
        QVERIFY(kept.isEnabled());
    }
};

QTEST_MAIN(TestToolbarActions)
#include "test_toolbar_actions.moc"
