/*
 * Makes a unique folder under the system's temporary directory with mkdtemp, builds paths to files
 * inside it, writes and reads whole files as raw bytes, and deletes the folder with everything in
 * it when the object is destroyed. Copying is deleted, so exactly one object owns and removes each
 * folder.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents at the end of a test.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace tolvan::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvan-test-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, which is why the pattern is a mutable string
        // and its data() is passed.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any later read.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

private:
    std::string path_;
};

}  // namespace tolvan::testing
