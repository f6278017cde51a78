#include "app/DiscardChanges.h"

#include "app/MainWindow.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "link/core/LinkEngine.h"

#include <QAbstractItemModel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlTableModel>
#include <QToolBar>
#include <QToolButton>

namespace zarvo {

namespace {
// Two lines of caption, so that the toolbar keeps its width.
constexpr int kButtonWidth = 64;

// The action that follows `after` in `actions`, or none (append).
QAction* Following(const QList<QAction*>& actions, const QAction* after) {
    const qsizetype at = actions.indexOf(const_cast<QAction*>(after));
    return at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
}
} // namespace

QString ClientName(const db::DataModule& data) {
    const int row = data.CurrentRow();
    const auto field = [&](const char* name) {
        return data.Field(db::TableId::Clients, row, QString::fromLatin1(name))
            .toString()
            .trimmed();
    };
    const QString name = (field("LAST_NAME") + QLatin1Char(' ') + field("FIRST_NAME")).trimmed();
    return name.isEmpty() ? str::ClientNumber.arg(data.CurrentClientId()) : name;
}

CardChanges::CardChanges(MainWindow& window) : QObject(&window), window_(window) {
    Build();
    // Not while an exchange holds the link: the rollback would pull the card from under it.
    const auto enabled = [this](const LinkState& state) {
        return data_ && data_->InTransaction() && !state.active;
    };
    window_.Commands().Add(menuItem_, enabled);
    window_.Commands().Add(button_, enabled);
}

void CardChanges::Build() {
    // Beside Save, wherever the window put it.
    const auto* saveButton = window_.findChild<QToolButton*>(QStringLiteral("tlbSave"));
    QAction* saveItem = window_.findChild<QAction*>(QStringLiteral("mnuSave"));
    auto* action = new QAction(str::mnuDiscardChanges, &window_);
    action->setObjectName(QStringLiteral("mnuDiscardChanges"));
    if (auto* file = window_.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))) {
        file->insertAction(Following(file->actions(), saveItem), action);
        // The File menu is the one place that asks the card when it is opened.
        connect(file, &QMenu::aboutToShow, this, &CardChanges::Refresh);
    }
    auto* bar = window_.findChild<QToolBar*>(QStringLiteral("tlbMain"));
    auto* button = new QToolButton(bar);
    button->setObjectName(QStringLiteral("tlbDiscardChanges"));
    button->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    button->setIconSize(saveButton->iconSize());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(kButtonWidth, saveButton->height());
    button->setFont(saveButton->font());
    button->setText(QString(str::tlbDiscardChanges).replace(QLatin1Char(' '), QLatin1Char('\n')));
    button->setAccessibleName(str::tlbDiscardChanges);
    button->setToolTip(str::tlbDiscardChangesHint);
    if (bar) {
        QAction* save = nullptr;
        for (QAction* a : bar->actions()) {
            if (bar->widgetForAction(a) == saveButton) {
                save = a;
            }
        }
        bar->insertWidget(Following(bar->actions(), save), button);
    }
    menuItem_ = action;
    button_ = button;
    connect(action, &QAction::triggered, this, &CardChanges::Discard);
    connect(button, &QToolButton::clicked, this, &CardChanges::Discard);
}

void CardChanges::AttachData(db::DataModule* data) {
    data_ = data;
    if (!data) {
        return;
    }
    // An edit of any row (a typed value, a Get, a restore) opens the transaction;
    // a save, a rollback or a move to another client ends it.
    for (int t = 0; t < db::kClientTableCount; ++t) {
        if (QAbstractItemModel* model = data->Table(static_cast<db::TableId>(t))) {
            connect(model, &QAbstractItemModel::dataChanged, this, &CardChanges::Refresh);
        }
    }
    connect(data, &db::DataModule::TablesReopened, this, &CardChanges::Refresh);
    connect(data, &db::DataModule::Saved, this, &CardChanges::Refresh);
    connect(data, &db::DataModule::CurrentClientChanged, this, &CardChanges::Refresh);
    connect(data, &db::DataModule::HistoryChanged, this, &CardChanges::Refresh);
    Refresh();
}

void CardChanges::Refresh() {
    window_.Commands().Refresh();
}

void CardChanges::Discard() {
    if (!data_ || window_.Link().Active()) {
        return;
    }
    // What an editor still holds counts as a change too.
    data_->PostAll();
    if (!data_->InTransaction()) {
        window_.ShowInfo(str::NothingToDiscard);
        Refresh();
        return;
    }
    if (AskQuestion(str::DiscardChangesCaption, str::DiscardChangesQuestion.arg(ClientName(*data_)),
                    BoxButtons::YesNo, &window_) != BoxAnswer::Yes) {
        return;
    }
    data_->Rollback();
    window_.ShowInfo(str::ChangesDiscarded);
    Refresh();
}

} // namespace zarvo
