// Classes of later modules that the core treats by rule: a dialog keeps mouse
// events to itself, a text field turns Enter into an action, and so on. The
// core cannot name those classes, so each module puts its run-time class
// record into the matching role when the library loads:
//
//   static const bool dialogRole =
//       (ComponentRoles::dialog.runtimeClass = RUNTIME_CLASS(IDialog), true);
//
// This works because the library is one DLL: every module's initialisers have
// run before a program creates its first component. A role without a class
// matches no component, so its rule stays off until the class exists. A
// condition narrows a role to objects with a setting.
#pragma once

#include "framework/CObject.h"

class IComponent;

struct VELMAR_API ComponentRole {
    const CRuntimeClass* runtimeClass = nullptr;    // the class; null while absent
    bool (*condition)(const IComponent*) = nullptr; // a further test; null: none

    // Whether the component is of the class and passes the condition.
    bool matches(const IComponent* component) const;
};

struct VELMAR_API ComponentRoles {
    // Keeps mouse events from its parent; menu commands become evAction; a
    // first container (with frame and splash).
    static ComponentRole dialog;
    // A first container; inside a container its create(parent) must create it
    // as a child window of parent together with its own children.
    static ComponentRole frame;
    // A first container.
    static ComponentRole splash;
    // EN_CHANGE becomes evTextChanged.
    static ComponentRole textComponent;
    // The Enter key becomes evAction.
    static ComponentRole textField;
    // Focus loss becomes evAction (a text field set to report it).
    static ComponentRole actionOnFocusLoss;
    // Selection change becomes evListSelect, a left double click evAction.
    static ComponentRole list;
    // NM_DBLCLK becomes evAction.
    static ComponentRole listView;
    // NM_DBLCLK on a selected item without children becomes evAction (a tree
    // set to treat that as an action).
    static ComponentRole leafActionTree;
    // Selection change, edit change and drop-down notifications.
    static ComponentRole choice;
    // BN_CLICKED becomes evAction.
    static ComponentRole radioButton;
    // All its radio buttons form one group.
    static ComponentRole toolBar;
};
