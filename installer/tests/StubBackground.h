// A background window whose steps a test chooses. Steps without a choice
// run for real, except the skipped ones, which stand in by posting next step
// at once: the installation (step 4) always, since a test of the sequence
// must not install anything, and the wizard (step 3) when a test adds it.
#pragma once

#include "BackgroundWindow.h"

#include <functional>
#include <set>
#include <vector>

class StubBackground : public BackgroundWindow {
public:
    std::vector<int> started;                 // every step started, in order
    std::function<IDialog*(int step)> onStep; // a page for a step, or null
    std::set<int> skipped = {4};              // steps that only post next step

protected:
    IDialog* startStep(int step) override {
        started.push_back(step);
        if (onStep)
            if (IDialog* page = onStep(step)) return page;
        if (skipped.count(step)) {
            postNextStep();
            return nullptr;
        }
        return BackgroundWindow::startStep(step);
    }
};
