// The setting of the component tests: a script, a folder of product and map
// files in the temporary folder (the scripts reach it as
// "<temp>ostrand-components\"), a receiver of diagnostics and an empty
// command list and map tree in the process state.
#pragma once

#include "DiagnosticReceiver.h"
#include "MemoryTree.h"
#include "OstrandApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Catalogue text with "@" standing for the ESC that starts a map line.
std::string WithEscapes(std::string text);

class ComponentFixture : public testing::Test {
protected:
    ComponentFixture();
    ~ComponentFixture() override;

    // Loads script text, and forgets what an earlier script made.
    void Script(const std::string& text);
    // A file of size bytes in the folder; name may hold one subfolder.
    void AddFile(const std::string& name, size_t size);
    void AddFile(const std::string& name, const std::string& bytes);
    // The map catalogue "maps.cat" in the folder, with "@" for ESC.
    void AddCatalogue(const std::string& text);
    // The full path of name in the folder.
    std::string PathOf(const std::string& name) const;
    // The diagnostic lines since the last call, without the program's name.
    std::vector<std::string> Diagnostics();
    // Loads a script of a "COMPONENTS" list and the sections after it, builds
    // a new m_tree of it and answers its picture.
    std::string Built(const std::string& list, const std::string& sections = "");

    OstrandApp m_app;
    DiagnosticReceiver m_receiver;
    std::unique_ptr<MemoryTree> m_tree;
    std::unique_ptr<ComponentItems> m_items;

private:
    std::string m_folder;               // with its backslash
    std::vector<std::string> m_files;   // created, removed at the end
    std::vector<std::string> m_folders; // created, removed at the end
};
