#pragma once

#include "pages/programming/ProgrammingPage.h"

namespace zarvo::pages {

class TfrmCallback : public ProgrammingPage {
    Q_OBJECT
public:
    explicit TfrmCallback(QWidget* parent = nullptr);

    QPushButton* const btnGetCallback;
    QPushButton* const btnSendCallback;
};

} // namespace zarvo::pages
