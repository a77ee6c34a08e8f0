// A borderless pop-up that shows one component, typically a picture,
// centred on the screen while a program starts. It creates and shows its
// window in its constructor and closes it with the container.
//
//   ISplash splash("splash.bmp");
//   ... start up ...
#pragma once

#include "core/IContainer.h"

class VELMAR_API ISplash : public IContainer {
    DECLARE_DYNAMIC(ISplash)
public:
    // Shows the component (none when null).
    explicit ISplash(IComponent* component = nullptr);
    // Shows the picture of the bitmap file.
    explicit ISplash(const char* picturePath);

    // A bump edge around the client area over the button face.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void open(IComponent* component);
};
