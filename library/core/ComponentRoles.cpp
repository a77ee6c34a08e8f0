/*
 * Defines the role objects, each starting with no class and no condition so that it matches
 * nothing, and the test that decides whether a component fills a role.
 */
#include "core/ComponentRoles.h"

#include "core/IComponent.h"

ComponentRole ComponentRoles::dialog;
ComponentRole ComponentRoles::frame;
ComponentRole ComponentRoles::splash;
ComponentRole ComponentRoles::textComponent;
ComponentRole ComponentRoles::textField;
ComponentRole ComponentRoles::actionOnFocusLoss;
ComponentRole ComponentRoles::list;
ComponentRole ComponentRoles::listView;
ComponentRole ComponentRoles::leafActionTree;
ComponentRole ComponentRoles::choice;
ComponentRole ComponentRoles::radioButton;
ComponentRole ComponentRoles::toolBar;

// A null component or a role without a class fails at once; the condition is called only when one
// is set, after the class check has passed.
bool ComponentRole::matches(const IComponent* component) const {
    return component && runtimeClass && component->IsKindOf(runtimeClass) &&
           (!condition || condition(component));
}
