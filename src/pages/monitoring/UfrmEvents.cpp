/*
 * Builds the events page: a titled frame whose bottom panel holds print, delete, pause and get
 * buttons, each given an object name, and then sets the title caption.
 */
#include "pages/monitoring/UfrmEvents.h"

#include "base/strings/Strings.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QPushButton>

namespace zarvo::pages {

TfrmEvents::TfrmEvents(QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmEvents"), QStringLiteral("pnlEventsTitle"), parent) {
    ui::TimesBottomPanel* bottom = AddTimesBottom();
    btnPrintEvents = bottom->AddButton(QStringLiteral("btnPrintEvents"), str::btnPrintEvents);
    btnDelete = bottom->AddButton(QStringLiteral("btnDelete"), str::btnDelete);
    btnPauseEvents = bottom->AddButton(QStringLiteral("btnPauseEvents"), str::btnPauseEvents);
    btnGetEvents = bottom->AddButton(QStringLiteral("btnGetEvents"), str::btnGet);
    // Setting the caption here means the page shows its title from construction, before any later
    // InitPage call.
    InitPage();
}

void TfrmEvents::InitPage() {
    Title()->SetCaption(str::pnlEventsTitle);
}

} // namespace zarvo::pages
