// What the library's modules register while the DLL loads: the core's roles
// of the classes that exist, the tool tip factory and the message dialog
// maker. An entry left empty turns its rule off without any other sign.
#include "core/ComponentRoles.h"
#include "core/IDialog.h"
#include "core/IFrame.h"
#include "core/IToolTipRelay.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistrationTest, EveryRoleOfAnExistingClassIsFilled) {
    struct Case {
        const char* label;
        const ComponentRole& role;
        const CRuntimeClass* expected;
    };
    const Case cases[] = {
        {"dialog", ComponentRoles::dialog, RUNTIME_CLASS(IDialog)},
        {"frame", ComponentRoles::frame, RUNTIME_CLASS(IFrame)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.role.runtimeClass, c.expected) << c.label;
}

TEST(RegistrationTest, ToolTipsAndMessageDialogsHaveTheirMakers) {
    EXPECT_NE(IToolTipRelay::factory, nullptr);
    EXPECT_NE(IDialog::messageDialogMaker, nullptr);
}

} // namespace
