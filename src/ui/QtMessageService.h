#pragma once

#include "base/MessageService.h"

namespace zarvo::ui {

// The on-screen message boxes.
class QtMessageService : public MessageService {
public:
    BoxAnswer Show(const BoxRequest& request) override;
};

} // namespace zarvo::ui
