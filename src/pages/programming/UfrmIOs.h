/*
 * Declares the inputs/outputs page: a ProgrammingPage exposing its Get and Send buttons.
 */
#pragma once

#include "pages/programming/ProgrammingPage.h"

namespace zarvo::pages {

class TfrmIOs : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmIOs(QWidget* parent = nullptr);

    QPushButton* const btnGetIOs;
    QPushButton* const btnSendIOs;
};

} // namespace zarvo::pages
