// In-memory stand-in for the Windows profile functions and the files around the password file, following the
// rules the store relies on: section and key names are case-insensitive, anything missing gives the default,
// the result is cut to bufferSize-1 bytes, a write creates or replaces the entry and keeps the rest. Each
// step can be made to fail as a fault in its middle would leave it, and what a power cut would leave of a
// file is kept apart from what the program sees: written bytes reach the disk only when flushed.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "password/logic/PasswordStore.h"

class MemoryProfile : public Profile {
public:
    enum class Step { CreateFileBeside, CopyContent, Write, Flush, CopySecurity, Replace };

    std::string ReadString(const std::string& section, const std::string& key, const std::string& def,
                           std::size_t bufferSize, const std::string& file) override {
        if (bufferSize == 0) {
            return {};
        }
        std::string result = def;
        if (auto found = files_.find(file); found != files_.end()) {
            const std::vector<std::string> lines = Lines(found->second.text);
            if (const std::optional<std::size_t> at = FindKey(lines, section, key)) {
                result = lines[*at].substr(lines[*at].find('=') + 1);
            }
        }
        return result.substr(0, bufferSize - 1);
    }

    // Rewrites the file in place, as WritePrivateProfileStringA does: until flushed, a power cut leaves it
    // empty.
    ProfileWrite WriteString(const std::string& section, const std::string& key, const std::string& value,
                             const std::string& file) override {
        if (foldersInPlace.count(file)) return ProfileWrite::FolderInPlace;
        File& written = files_[file];
        written.onDisk.clear();
        const std::string text = WithEntry(written.text, section, key, tornWrites ? Half(value) : value);
        if (const auto failure = Failing(Step::Write)) {
            written.text = Half(text);
            return *failure;
        }
        written.text = text;
        return ProfileWrite::Written;
    }

    bool FileExists(const std::string& file) override { return files_.count(file) > 0; }

    NewFile CreateFileBeside(const std::string& file) override {
        ++writeAttempts;
        if (const auto failure = Failing(Step::CreateFileBeside)) return {*failure, {}};
        std::string name;
        for (int n = 0; name.empty() || files_.count(name) || foldersInPlace.count(name); ++n) {
            name = file + "." + std::to_string(n) + ".tmp";
        }
        files_[name];
        return {ProfileWrite::Written, name};
    }

    ProfileWrite CopyContent(const std::string& from, const std::string& to) override {
        File& target = files_.at(to);
        target.onDisk.clear();
        target.text = files_.at(from).text;
        if (const auto failure = Failing(Step::CopyContent)) {
            target.text = Half(target.text);
            return *failure;
        }
        return ProfileWrite::Written;
    }

    ProfileWrite Flush(const std::string& file) override {
        if (const auto failure = Failing(Step::Flush)) return *failure;
        File& flushed = files_.at(file);
        flushed.onDisk = flushed.text;
        return ProfileWrite::Written;
    }

    ProfileWrite CopySecurity(const std::string& from, const std::string& to) override {
        if (const auto failure = Failing(Step::CopySecurity)) return *failure;
        files_.at(to).security = files_.at(from).security;
        return ProfileWrite::Written;
    }

    // A rename: what the file holds on the disk goes with it.
    ProfileWrite Replace(const std::string& replacement, const std::string& file) override {
        if (foldersInPlace.count(file)) return ProfileWrite::FolderInPlace;
        if (const auto failure = Failing(Step::Replace)) return *failure;
        files_[file] = files_.at(replacement);
        files_.erase(replacement);
        return ProfileWrite::Written;
    }

    void Remove(const std::string& file) override { files_.erase(file); }

    // A file as it was before the test, on the disk, with the access rights it was given.
    void Put(const std::string& file, const std::string& text, const std::string& security = "folder's") {
        files_[file] = File{text, text, security};
    }

    // The file as the program sees it, or "" when there is none.
    std::string FileText(const std::string& file) const {
        auto found = files_.find(file);
        return found == files_.end() ? "" : found->second.text;
    }

    // What a power cut now would leave of the file; nothing when it would not be there.
    std::optional<std::string> TextAfterPowerCut(const std::string& file) const {
        auto found = files_.find(file);
        if (found == files_.end()) return std::nullopt;
        return found->second.onDisk;
    }

    std::string Security(const std::string& file) const { return files_.at(file).security; }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& [name, file] : files_) names.push_back(name);
        return names;
    }

    // These steps fail, each with its outcome.
    std::map<Step, ProfileWrite> failing;
    // Writes report success and store half the value, as a fault no call reports.
    bool tornWrites = false;
    // Writes the store began.
    int writeAttempts = 0;
    // A folder stands in the place of these files.
    std::set<std::string> foldersInPlace;

private:
    struct File {
        std::string text;
        std::string onDisk;  // a new file is empty on the disk
        std::string security = "folder's";
    };

    std::optional<ProfileWrite> Failing(Step step) const {
        auto found = failing.find(step);
        if (found == failing.end()) return std::nullopt;
        return found->second;
    }

    static std::string Half(const std::string& text) { return text.substr(0, text.size() / 2); }

    static bool SameName(const std::string& a, const std::string& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
            return std::tolower(x) == std::tolower(y);
        });
    }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    static bool IsSection(const std::string& line) { return line.size() >= 2 && line.front() == '['; }

    // The first section of the name, from its heading to the next heading.
    static std::optional<std::pair<std::size_t, std::size_t>> FindSection(
        const std::vector<std::string>& lines, const std::string& section) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (IsSection(lines[i]) && SameName(lines[i].substr(1, lines[i].find(']') - 1), section)) {
                std::size_t end = i + 1;
                while (end < lines.size() && !IsSection(lines[end])) ++end;
                return std::pair{i, end};
            }
        }
        return std::nullopt;
    }

    static std::optional<std::size_t> FindKey(const std::vector<std::string>& lines,
                                              const std::string& section, const std::string& key) {
        const auto found = FindSection(lines, section);
        if (!found) return std::nullopt;
        for (std::size_t i = found->first + 1; i < found->second; ++i) {
            const std::size_t equals = lines[i].find('=');
            if (equals != std::string::npos && SameName(lines[i].substr(0, equals), key)) return i;
        }
        return std::nullopt;
    }

    // The text with the entry set; the existing spelling of section and key stays, as in a real file.
    static std::string WithEntry(const std::string& text, const std::string& section, const std::string& key,
                                 const std::string& value) {
        std::vector<std::string> lines = Lines(text);
        if (const std::optional<std::size_t> at = FindKey(lines, section, key)) {
            lines[*at] = lines[*at].substr(0, lines[*at].find('=') + 1) + value;
        } else if (const auto found = FindSection(lines, section)) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(found->second), key + "=" + value);
        } else {
            lines.push_back("[" + section + "]");
            lines.push_back(key + "=" + value);
        }
        std::string result;
        for (const std::string& line : lines) result += line + "\n";
        return result;
    }

    // File names are compared exactly: the store always builds the same path, so a mismatch is a fault.
    std::map<std::string, File> files_;
};
