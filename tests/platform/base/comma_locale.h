#pragma once

// Switches the process to a decimal-comma locale for one test, as a player's device may be: the C
// locale (strtod, printf) when a German locale is installed or can be compiled into a temporary folder,
// and the C++ global locale always, with a numpunct whose point is ','. Both are restored on scope exit.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

namespace Pelloran::Platform::TestSupport {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previousCpp_(std::locale()) {
        if (const char* current = std::setlocale(LC_ALL, nullptr)) previousC_ = current;
        cLocale_ = TryInstalled();
        if (cLocale_.empty()) cLocale_ = TryCompiled();
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
        // std::locale::global of an unnamed locale leaves the C locale alone, so set it again last.
        if (!cLocale_.empty()) std::setlocale(LC_ALL, cLocale_.c_str());
    }
    ~CommaDecimalLocale() {
        std::locale::global(previousCpp_);
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Whether the C locale uses a decimal comma too; when not, only the C++ locale was switched.
    bool HasCLocale() const { return !cLocale_.empty(); }

private:
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    static bool SetsComma(const char* name) {
        if (std::setlocale(LC_ALL, name) == nullptr) return false;
        const std::lconv* conv = std::localeconv();
        return conv != nullptr && conv->decimal_point != nullptr && std::string(conv->decimal_point) == ",";
    }

    static std::string TryInstalled() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (SetsComma(name)) return name;
        }
        return {};
    }

    // Builds de_DE.UTF-8 from the system's locale sources into a test folder and points LOCPATH there.
    static std::string TryCompiled() {
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return {};
        const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "pelloran-locales";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string target = (dir / "de_DE.UTF-8").string();
        if (!std::filesystem::exists(target)) {
            const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 && !std::filesystem::exists(target)) return {};
        }
        setenv("LOCPATH", dir.c_str(), 1);
        return SetsComma("de_DE.UTF-8") ? "de_DE.UTF-8" : std::string();
    }

    std::locale previousCpp_;
    std::string previousC_ = "C";
    std::string cLocale_;
};

} // namespace Pelloran::Platform::TestSupport
