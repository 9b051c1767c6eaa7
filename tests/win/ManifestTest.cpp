#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/win/ProductExe.h"

namespace {

// Dormora.exe's manifest, as Windows reads it when the program starts.
std::string ProductManifest() {
    const HMODULE exe = LoadLibraryExW(ProductExe().c_str(), nullptr,
                                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!exe) return {};
    std::string text;
    if (const HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        if (const HGLOBAL loaded = LoadResource(exe, found)) {
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(exe, found));
        }
    }
    FreeLibrary(exe);
    return text;
}

// A value of the first element that has the attribute.
std::string Attribute(const std::string& xml, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t start = xml.find(key);
    if (start == std::string::npos) return "<missing>";
    const size_t value = start + key.size();
    return xml.substr(value, xml.find('"', value) - value);
}

TEST(ManifestTest, RunsAsInvokerAndNamesNoOtherProcessor) {
    const std::string manifest = ProductManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << ProductExe().string();
    // Without an execution level Windows virtualizes a 32-bit program's writes to the protected folders: its
    // password file would land in the user's VirtualStore instead of the root folder of drive C.
    EXPECT_EQ(Attribute(manifest, "level"), "asInvoker");
    // Windows refuses to start a program whose own identity names another processor.
    const std::string processor = Attribute(manifest, "processorArchitecture");
    EXPECT_TRUE(processor == "*" || processor == (sizeof(void*) == 8 ? "amd64" : "x86")) << processor;
}

}  // namespace
