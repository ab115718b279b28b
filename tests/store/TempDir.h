/*
 * Owns one uniquely named directory; copying is deleted so two objects never remove the same path.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "vornet-test-XXXXXX").string();
        path = mkdtemp(templ.data());
    }
    ~TempDir() {
        // With an error_code, a failed removal is reported here instead of thrown from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};
