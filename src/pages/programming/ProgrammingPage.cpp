/*
 * Base frame for the programming pages. The constructor adds the times bottom bar with Get placed
 * before Send and sets the title. InitPage applies the captions again. TimeOutMs turns the spin
 * box's seconds into milliseconds, for example 5 into 5000. Attempts reads the retry count.
 */
#include "pages/programming/ProgrammingPage.h"

#include "base/strings/Strings.h"
#include "ui/TimesBottomPanel.h"
#include "ui/TitlePanel.h"

#include <QPushButton>
#include <QSpinBox>

namespace zarvo::programming {

ProgrammingPage::ProgrammingPage(const QString& frameName, const QString& titleName,
                                 const QString& caption, const QString& getName,
                                 const QString& sendName, QWidget* parent)
    : ui::PageFrame(frameName, titleName, parent), caption_(caption) {
    ui::TimesBottomPanel* bottom = AddTimesBottom();
    get_ = bottom->AddButton(getName, str::btnGet);
    send_ = bottom->AddButton(sendName, str::btnSend);
    Title()->SetCaption(caption_);
}

// Sets the same texts as the constructor, so calling it again refreshes the title and buttons from
// the strings.
void ProgrammingPage::InitPage() {
    Title()->SetCaption(caption_);
    get_->setText(str::btnGet);
    send_->setText(str::btnSend);
}

int ProgrammingPage::TimeOutMs() const {
    return Bottom()->spnTimeOut->value() * 1000;
}

int ProgrammingPage::Attempts() const {
    return Bottom()->spnRetrials->value();
}

} // namespace zarvo::programming
