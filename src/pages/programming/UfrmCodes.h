/*
 * Declares the codes page: a ProgrammingPage exposing its Get and Send buttons.
 */
#pragma once

#include "pages/programming/ProgrammingPage.h"

namespace zarvo::pages {

class TfrmCodes : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmCodes(QWidget* parent = nullptr);

    QPushButton* const btnGetCodes;
    QPushButton* const btnSendCodes;
};

} // namespace zarvo::pages
