#pragma once
// Stands in for the on-screen boxes: records every box and answers from a script.

#include "base/MessageService.h"

#include <QList>

#include <deque>

namespace zarvo::test {

class ScriptedMessageService : public MessageService {
public:
    ScriptedMessageService() {
        SetMessageService(this);
        Installed() = this;
    }
    // Leaves a newer service in place: a fixture made before the old one is gone
    // (after a failed init(), which skips cleanup()) keeps its boxes.
    ~ScriptedMessageService() override {
        if (Installed() == this) {
            SetMessageService(nullptr);
            Installed() = nullptr;
        }
    }

    // Answers to give, in order; when none are queued the box gets its first button
    // (OK or Yes).
    void Answer(BoxAnswer answer) { answers_.push_back(answer); }

    BoxAnswer Show(const BoxRequest& request) override {
        shown.append(request);
        if (!answers_.empty()) {
            const BoxAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return request.buttons == BoxButtons::YesNo || request.buttons == BoxButtons::YesNoCancel
                   ? BoxAnswer::Yes
                   : BoxAnswer::Ok;
    }

    QStringList Captions() const {
        QStringList c;
        for (const BoxRequest& r : shown) {
            c << r.caption;
        }
        return c;
    }

    QList<BoxRequest> shown;

private:
    static ScriptedMessageService*& Installed() {
        static ScriptedMessageService* installed = nullptr;
        return installed;
    }

    std::deque<BoxAnswer> answers_;
};

} // namespace zarvo::test
