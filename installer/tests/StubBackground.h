// A background window whose steps a test chooses. Steps without a choice
// run for real, except the installation (step 4), which stands in by posting
// next step at once: a test of the sequence must not install anything.
#pragma once

#include "BackgroundWindow.h"

#include <functional>
#include <vector>

class StubBackground : public BackgroundWindow {
public:
    std::vector<int> started;                 // every step started, in order
    std::function<IDialog*(int step)> onStep; // a page for a step, or null

protected:
    IDialog* startStep(int step) override {
        started.push_back(step);
        if (onStep)
            if (IDialog* page = onStep(step)) return page;
        if (step == 4) {
            postNextStep();
            return nullptr;
        }
        return BackgroundWindow::startStep(step);
    }
};
