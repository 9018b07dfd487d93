// `cpack -G DEB`: the Debian package's control data, and a clean install and
// removal with dpkg. dpkg works on a copy of the system's package database and
// installs into a temporary root, so the system is never changed; the
// dependencies are still checked against what the system has installed.

#include <gtest/gtest.h>

#include <filesystem>

#include "package_support.h"

namespace fs = std::filesystem;

namespace {

// The package, built once for all tests into a folder of its own.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        packageFolder_ = new TempFolder;
        package_ = BuildPackage(*packageFolder_);
    }
    static void TearDownTestSuite()
    {
        delete packageFolder_;
        packageFolder_ = nullptr;
    }

    static std::string BuildPackage(const TempFolder& folder);

    static TempFolder* packageFolder_;
    static std::string package_;
};

TempFolder* DebianPackage::packageFolder_ = nullptr;
std::string DebianPackage::package_;

// Builds the package into `folder`; its path, or "" after a failure.
std::string DebianPackage::BuildPackage(const TempFolder& folder)
{
    const CommandResult cpack = RunCapturing("cpack -G DEB --config " + Quoted(std::string(PICTRIN_BUILD_DIR) +
                                                                     "/CPackConfig.cmake") +
                                    " -B " + Quoted(folder.path()));
    EXPECT_EQ(cpack.status, 0) << cpack.output << cpack.errors;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".deb")
            return entry.path().string();
    }
    return "";
}

// Why dpkg cannot be used here, or "" when it can.
std::string WhyDpkgIsUnusable()
{
    if (RunCapturing("command -v dpkg && command -v dpkg-query").status != 0)
        return "dpkg is not installed";
    if (!fs::is_regular_file("/var/lib/dpkg/status"))
        return "there is no dpkg database at /var/lib/dpkg/status";
    return "";
}

// dpkg with its database in `admin` and its files under `root`.
std::string Dpkg(const std::string& admin, const std::string& root)
{
    return "dpkg --admindir=" + Quoted(admin) + " --instdir=" + Quoted(root) + " --force-not-root --log=/dev/null ";
}

TEST_F(DebianPackage, ControlDataListsTheDependencies)
{
    ASSERT_NE(package_, "");
    const std::string& package = package_;

    const CommandResult fields = RunCapturing("dpkg-deb --field " + Quoted(package) + " Package Version Depends");
    ASSERT_EQ(fields.status, 0) << fields.errors;
    EXPECT_NE(fields.output.find("Package: pictrin\n"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find("Version: 1.01\n"), std::string::npos) << fields.output;
    const std::string depends = fields.output.substr(fields.output.find("Depends:"));
    for (const char* dependency : {"libqt6widgets6", "libjpeg62-turbo", "fonts-ipafont-gothic", "qt6-translations-l10n"})
        EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " missing from " << depends;

    const CommandResult contents = RunCapturing("dpkg-deb --contents " + Quoted(package));
    for (const char* file : {"./usr/bin/pictrin", "./usr/bin/pictrin-tool",
                             "./usr/share/applications/org.pictrin.Pictrin.desktop",
                             "./usr/share/icons/hicolor/scalable/apps/pictrin.svg",
                             "./usr/share/metainfo/org.pictrin.Pictrin.metainfo.xml"})
        EXPECT_NE(contents.output.find(file), std::string::npos) << file;
}

TEST_F(DebianPackage, InstallsStartsFromItsMenuEntryAndUninstallsCleanly)
{
    const std::string unusable = WhyDpkgIsUnusable();
    if (!unusable.empty())
        GTEST_SKIP() << "dpkg cannot be used in this environment (" << unusable << "); package not installed";
    ASSERT_NE(package_, "");
    const std::string& package = package_;
    TempFolder folder;
    const std::string admin = folder.File("admin");
    const std::string root = folder.File("root");
    for (const char* sub : {"updates", "info", "triggers"})
        fs::create_directories(admin + "/" + sub);
    fs::create_directories(root);
    fs::copy_file("/var/lib/dpkg/status", admin + "/status");

    const CommandResult install = RunCapturing(Dpkg(admin, root) + "--install " + Quoted(package));
    ASSERT_EQ(install.status, 0) << install.output << install.errors;
    EXPECT_EQ(RunCapturing("dpkg-query --admindir=" + Quoted(admin) + " --show --showformat='${Status}' pictrin").output,
              "install ok installed");

    // The menu entry's command, run as the desktop would run it, starts the
    // installed program and keeps it running until it is stopped.
    const std::string entry = ReadWholeFile(root + "/usr/share/applications/org.pictrin.Pictrin.desktop");
    std::string exec = DesktopEntryValue(entry, "Exec");
    ASSERT_NE(exec.find(" %f"), std::string::npos) << exec;
    exec.erase(exec.find(" %f"), 3);  // started from the menu with no file
    const CommandResult started = RunCapturing("cd " + Quoted(folder.path()) + " && PATH=" + Quoted(root + "/usr/bin") +
                                      ":$PATH QT_QPA_PLATFORM=offscreen timeout 3 " + exec);
    EXPECT_EQ(started.status, 124) << "still running when stopped; " << started.errors;

    const CommandResult remove = RunCapturing(Dpkg(admin, root) + "--remove pictrin");
    ASSERT_EQ(remove.status, 0) << remove.output << remove.errors;
    EXPECT_EQ(FilesUnder(root), std::vector<std::string>{}) << "every installed file removed";
    EXPECT_NE(RunCapturing("dpkg-query --admindir=" + Quoted(admin) + " --show --showformat='${Status}' pictrin").output,
              "install ok installed");
}

}  // namespace
