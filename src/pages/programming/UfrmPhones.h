/*
 * Declares a phones page: a ProgrammingPage exposing its Get and Send buttons.
 */
#pragma once

#include "pages/programming/ProgrammingPage.h"

namespace zarvo::pages {

class TfrmPhones : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmPhones(QWidget* parent = nullptr);

    QPushButton* const btnGetPhones;
    QPushButton* const btnSendPhones;
};

} // namespace zarvo::pages
