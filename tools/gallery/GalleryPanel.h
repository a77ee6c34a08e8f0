// The content of the control gallery: every button, label, bar, progress,
// text and tree component, picture, light and tool bar of the library in
// several states and layouts, in framed sections, with tool tips. The
// pointer target is the control the gallery rests the pointer on to show a
// tip.
#pragma once

class IComponent;
class Panel;

struct Gallery {
    Panel* panel;          // the whole content; owned by whoever adds it
    IComponent* focused;   // the button that shows the focus rectangle
    IComponent* tipTarget; // a control with a tool tip
};

Gallery BuildGallery();
